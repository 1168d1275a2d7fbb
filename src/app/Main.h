// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DataFileLock.h"
#include "app/PageContext.h"
#include "game/Game.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QSessionManager;
class QPushButton;
class QTabWidget;
class QToolButton;
class TAlternateBtn;
class TCalculate;
class TCalculatePage;
class TDataFileLock;
class TDeferredPage;
class TExclusionPage;
class TGameSwitchButton;
class THelpWindow;
class TImportThread;
class TPage;
class TPastDataPage;
class TPreservateData;
class TResultTable;
class TStatsPage;
class TStoreReadAhead;
class TStringGrid;
struct TImportPlan;

// The top-left corner that centres a window of the given outer size on a screen; an edge whose
// screen extent is not larger than the window's goes to 0.
QPoint CentredOrigin(const QSize& screen, const QSize& window);

// The one window of コロビン: a toolbar, and a page control with four pages (TCalculatePage,
// TPastDataPage, TExclusionPage, TStatsPage). The window composes them: it owns the game shown,
// the store of the past draws and the data file's life (its place, its lock, reading it at the
// start, writing it, the end), switches the game, and routes the commands (print, export, copy,
// import, the prize check, help, close) to the page they act on. Everything the player does
// reaches it through its controls, its shortcuts and its context menus.
class TForm1 : public QWidget, private TPageContext {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The game shown, and its past-data table's column count (k + 1: 7 for Loto 6, 6 for Mini Loto,
    // 8 for Loto 7).
    const TGame& Game() const override { return *FGame; }
    int LotoCols() const { return FGame->LotoCols(); }
    // The store in use; null after the shut-down.
    TPreservateData* PreservateData() const { return FPreservateData.get(); }
    // The pages and what tests and benchmarks look at through them.
    TCalculatePage* CalculatePage() const { return FCalculatePage; }
    TPastDataPage* PastDataPage() const { return FPastDataPage; }
    TExclusionPage* ExclusionPage() const { return FExclusionPage; }
    TResultTable* ResultTable() const;
    int NextResultRow() const;
    TCalculate* CalculateThread() const;
    // From the start of a run to its end notification.
    bool IsCalculating() const;
    // The toggle buttons in the window's order (AlternateBtn1 .. AlternateBtn43).
    const QList<TAlternateBtn*>& AlternateButtons() const;

    // The path of the data file "Korobin.lst", decided when the window is made.
    QString DataFilePath() const override { return FDataFilePath; }
    // Takes the lock on the data file for the program's life. When another program holds it, that
    // program is asked to show its window and the answer is false: this program must end without
    // touching the file. With a file to import (the program was started with one), the other
    // program is asked to offer its draws instead; the player is told only when it cannot be
    // reached, or when there is no file.
    bool AcquireDataFile(const QString& fileToImport = QString());

    // Offers to add the draws of a result file, or of a data file other than the window's own, to
    // the past data, as the import command does (a file named on the command line, a file
    // dropped on the window).
    void ImportFile(const QString& path);
    // The same once the window is free for it: the start-up complete, no box open, no run.
    void ImportFileWhenIdle(const QString& path);

    // The system asks the program to end (a signal, the session's end): the window closes as for
    // the player. A box that is open is closed unanswered first, and a close that is waiting for
    // the player's answer (a failed save) ends without asking.
    void RequestEnd();

    // True when the program was asked to end (a signal, the session's end) while the start-up
    // waited for the player: the start-up stopped there, nothing was written, and the program
    // ends without showing its window.
    bool StartupAbandoned() const { return FStartup == TStartup::Abandoned; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // TPageContext
    TPreservateData& Store() const override { return *FPreservateData; }
    TCandidates Candidates() const override;
    TPastRows PastRows() const override;
    QVector<int> PastRowsInTable() const override;
    bool ResultsListed() const override;
    void ClearResults() override;
    void RunningChanged(bool running) override;
    void PastDataChanged() override;
    void UpdateStats();
    // The statistics page, made now if it was not made yet.
    TStatsPage* Stats() const;
    void SavePastData() override { AutoSave(); }
    bool EndRequested() const override { return FEndRequested; }

    // Start-up and shut-down.
    enum class TStartup { NotStarted, Running, Complete, Abandoned };
    void FormCreate();
    // Whether a box (or a menu) is open: the handler that opened it waits for it below the
    // current call.
    bool IsBoxOpen() const;
    // Closes every open box and menu unanswered.
    void CloseOpenBoxes();
    // Answers whether the window may close; false keeps it open (a failed save that the player
    // does not want to leave).
    bool FormClose();
    void CommitData(QSessionManager& manager);

    // The data file.
    QString DecideDataFilePath() const;
    void LoadDataFile();
    void OfferSavingLeftovers();
    // Writes the store to the data file; throws Exception when it cannot.
    void SaveDataFile();
    void AutoSave();

    // Pages.
    void CreatePages();
    void PageChanged(int index);
    TPage* CurrentPage() const;
    void LayOutPages();

    // Toolbar.
    void CreateToolBar();
    void CloseSpeedButtonClick();
    void PrintSpeedButtonClick();
    void HelpSpeedButtonClick();
    void Loto6AndMiniChangeClick();
    // The switch's menu: one entry a game, each with its shortcut.
    void CreateGameMenu();
    // Goes to the game: the tables stored and laid out again, the numbers switched back on, as a
    // click of the switch does. Nothing happens for the game shown.
    void ChangeGame(const TGame& next);

    // Commands beyond the toolbar and the pages: made once, each with its shortcut, and shown in
    // the tables' context menus.
    void CreateActions();
    void UpdateActions();
    void ShowGridMenu(TStringGrid* grid, const QPoint& position);
    void ImportActionExecute();
    void PasteActionExecute();
    void ExportActionExecute();
    void CopyActionExecute();
    void CheckActionExecute();
    void HistoryCheckActionExecute();
    void ImportPendingFiles();
    // Reads a result file or pasted text on the thread that make gives (handed the stored rows'
    // number sets of every game) while a box waits for it, then asks and adds. Nothing is added
    // when the player stops the reading or the program is asked to end meanwhile.
    void
    RunImport(const std::function<TImportThread*(QHash<const TGame*, QVector<quint64>>)>& make);
    // Asks whether to add the planned draws and adds the chosen ones to the store, the table and
    // the data file.
    void AddImport(const TImportPlan& plan);

    // The game shown.
    const TGame* FGame = &TGame::First();
    // The store in use, from the start-up to the shut-down.
    std::unique_ptr<TPreservateData> FPreservateData;
    QString FDataFilePath;
    TDataFileLock* FDataFileLock = nullptr;
    // The lock's outcome when the window was made, answered by the first AcquireDataFile().
    TDataFileLock::TOutcome FFirstLock = TDataFileLock::TOutcome::Locked;
    // The data file read while the window is built, taken by the start-up.
    std::unique_ptr<TStoreReadAhead> FReadAhead;
    // A data file that could not be read nor moved aside: it is never overwritten.
    bool FDataFileKept = false;
    bool FAutoSaveFailureShown = false;
    bool FCreated = false;
    bool FFirstPainted = false;
    TStartup FStartup = TStartup::NotStarted;
    // The program was asked to end while a box was open: the box was closed unanswered, and the
    // handler that opened it does nothing more; the close follows once the handler has returned
    // and asks no more questions.
    bool FEndRequested = false;
    // The close's own steps (storing, saving, the question after a failed save) are running.
    bool FClosing = false;
    bool FClosed = false;
    // The page in front, as the page control last told.
    TPage* FActivePage = nullptr;

    QWidget* ToolBar1 = nullptr;
    QToolButton* CloseSpeedButton = nullptr;
    QToolButton* PrintSpeedButton = nullptr;
    TGameSwitchButton* Loto6AndMiniChange = nullptr;
    // The games of the switch's menu and of Ctrl+1, Ctrl+2, …, in the order of the game table.
    QList<QAction*> FGameActions;
    QToolButton* HelpSpeedButton = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TCalculatePage* FCalculatePage = nullptr;
    TPastDataPage* FPastDataPage = nullptr;
    TExclusionPage* FExclusionPage = nullptr;
    // The statistics page (TStatsPage), made when it is first shown.
    TDeferredPage* FStatsPage = nullptr;
    // The statistics page has not seen the latest change of the past draws, the game or the
    // candidates.
    bool FStatsOutOfDate = false;
    // The pages in the page control's order.
    QList<TPage*> FPages;
    QAction* ImportAction = nullptr;
    QAction* PasteAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* CopyAction = nullptr;
    QAction* SelectAllAction = nullptr;
    QAction* CheckAction = nullptr;
    QAction* HistoryCheckAction = nullptr;
    QAction* FilterAction = nullptr;
    QAction* WheelAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* CloseAction = nullptr;
    QPointer<THelpWindow> FHelpWindow;
    // Files waiting for ImportFileWhenIdle, oldest first.
    QStringList FPendingImports;
};
