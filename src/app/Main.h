// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QSpinBox;
class QDragEnterEvent;
class QDropEvent;
class QSessionManager;
class QPushButton;
class QTabWidget;
class QToolButton;
class QFrame;
class TAlternateBtn;
class TCalculate;
class TDataFileLock;
class TDataGridModel;
class TGame;
class THelpWindow;
class TPreservateData;
class TResultTable;
class TStatsPage;
class TStringGrid;
class TImportThread;
struct TImportPlan;

// Program-wide state shared by the window's handlers.
// The result-table row that the next new combination goes to: listed combinations + 1.
extern qint32 NextResultRow;
// Row heights worked out at the last reset of the past-data table and of the result table.
extern qint32 DataRowHeight;
extern qint32 CalcRowHeight;
// The worker of the calculation in progress: set when a run starts, cleared by its end
// notification. A calculation is in progress exactly while it is set.
extern QPointer<TCalculate> CalculateThread;

// The top-left corner that centres a window of the given outer size on a screen; an edge whose
// screen extent is not larger than the window's goes to 0.
QPoint CentredOrigin(const QSize& screen, const QSize& window);

// A number in full-width digits ("０" to "９"), as the toggle buttons' captions show it.
QString FullWidthDigits(int number);

// The one window of コロビン: a toolbar and four pages (calculation, past data, exclusion, the
// numbers' statistics). Everything the player does reaches it through its controls, its
// shortcuts and its context menus; its handlers are its own.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The game mode: the past-data table's column count, 7 = Loto 6, 6 = Mini Loto.
    int LotoCols() const { return FGame->LotoCols(); }
    const TGame& Game() const;
    // The store in use; null after the shut-down.
    TPreservateData* PreservateData() const { return FPreservateData.get(); }
    TResultTable* ResultTable() const { return FResultTable; }
    // From the start of a run to its end notification.
    bool IsCalculating() const { return !CalculateThread.isNull(); }
    // The path of the data file "Korobin.lst", decided when the window is made.
    QString DataFilePath() const { return FDataFilePath; }
    // Takes the lock on the data file for the program's life. When another program holds it, that
    // program is asked to show its window and the answer is false: this program must end without
    // touching the file. With a file to import (the program was started with one), the other
    // program is asked to offer its draws instead; the player is told only when it cannot be
    // reached, or when there is no file.
    bool AcquireDataFile(const QString& fileToImport = QString());

    // The toggle buttons in the window's order (AlternateBtn1 .. AlternateBtn43).
    const QList<TAlternateBtn*>& AlternateButtons() const { return FAlternateBtns; }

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
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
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
    void PageChanged(int index);
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet2Hide();
    void TabSheet3Show();
    void TabSheet4Show();

    // Toolbar.
    void CloseSpeedButtonClick();
    void PrintSpeedButtonClick();
    void HelpSpeedButtonClick();
    void Loto6AndMiniChangeClick();

    // Tables.
    // A prize check was shown or removed: its summary, and room for its column.
    void CheckChanged();
    // While a check is shown the result table's columns, the 等級 column among them, share the
    // table's width, and its rows its height, so that every tier can be read; removing the check
    // gives the columns and rows back the sizes they had before.
    void FitResultGridToCheck();
    void InitCalculateGrid();
    void InitDataGrid();
    void StoreDataGrid();
    void LoadDataGrid();
    void StringGridTopLeftChanged(TStringGrid* sender);
    void DataStringGridKeyPress(QChar& key);

    // Calculation control.
    void CalculateBitBtnClick();
    void HaltBitBtnClick();
    void ClearBitBtnClick();
    void OnCalculateTerminate();
    // Controls that may not act while a calculation runs follow its state.
    void SetRunning(bool running);
    // Ends a calculation in progress (its end notification included) and waits until every
    // worker thread of the window has finished.
    void StopCalculation();
    void WaitForWorkers();

    // Commands beyond the toolbar and the pages: made once, each with its shortcut, and shown in
    // the tables' context menus.
    void CreateActions();
    void UpdateActions();
    void ShowGridMenu(TStringGrid* grid, const QPoint& position);
    void ImportActionExecute();
    void PasteActionExecute();
    void ExportActionExecute();
    void CopyActionExecute();
    void SelectAllActionExecute();
    void CheckActionExecute();
    void HistoryCheckActionExecute();
    void ImportPendingFiles();
    // Reads a result file or pasted text on the thread that make gives (handed the stored rows'
    // number sets of both games) while a box waits for it, then asks and adds. Nothing is added
    // when the player stops the reading or the program is asked to end meanwhile.
    void RunImport(const std::function<TImportThread*(QVector<quint64> loto6Rows,
                                                      QVector<quint64> miniLotoRows)>& make);
    // Asks whether to add the planned draws and adds the chosen ones to the store, the table and
    // the data file.
    void AddImport(const TImportPlan& plan);
    // The past-data table rebuilt from the store.
    void ReloadDataGrid();
    // Hands the statistics page the current game, candidates and past draws.
    void UpdateStats();
    // The rows of a table that the player's selection touches, in table order.
    QList<int> SelectedRows(const TStringGrid* grid) const;

    // Exclusion page.
    void AlternateBtnTurnON(TAlternateBtn* sender);
    void AlternateBtnTurnOFF(TAlternateBtn* sender);
    void AlternateBtnSwitchChangeQuery(TAlternateBtn* sender, bool& canChange);
    void UpdateAlternateLimit();

    void CreateControls();
    void CreateToolBar();
    void CreateCalculatePage();
    void CreateDataPage();
    void CreateExclusionPage();
    void CreateStatsPage();
    void LayOutPages();

    // Game mode: the past-data table's column count, 7 = Loto 6, 6 = Mini Loto.
    const TGame* FGame = &TGame::First();
    // The store in use, from the start-up to the shut-down.
    std::unique_ptr<TPreservateData> FPreservateData;
    QString FDataFilePath;
    TDataFileLock* FDataFileLock = nullptr;
    // A data file that could not be read nor moved aside: it is never overwritten.
    bool FDataFileKept = false;
    bool FAutoSaveFailureShown = false;
    bool FCreated = false;
    TStartup FStartup = TStartup::NotStarted;
    // The program was asked to end while a box was open: the box was closed unanswered, and the
    // handler that opened it does nothing more; the close follows once the handler has returned
    // and asks no more questions.
    bool FEndRequested = false;
    // The close's own steps (storing, saving, the question after a failed save) are running.
    bool FClosing = false;
    bool FClosed = false;
    int FActivePage = 0;

    QWidget* ToolBar1 = nullptr;
    QToolButton* CloseSpeedButton = nullptr;
    QToolButton* PrintSpeedButton = nullptr;
    QPushButton* Loto6AndMiniChange = nullptr;
    QToolButton* HelpSpeedButton = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    TStatsPage* StatsPage = nullptr;
    QFrame* Panel1 = nullptr;
    QCheckBox* UsedPastDataCheckBox = nullptr;
    QPushButton* CalculateBitBtn = nullptr;
    QPushButton* HaltBitBtn = nullptr;
    QPushButton* ClearBitBtn = nullptr;
    QLabel* RunCountLabel = nullptr;
    QSpinBox* RunCountSpinEdit = nullptr;
    // Below the result table while a prize check is shown: the count of each tier.
    QLabel* CheckSummaryLabel = nullptr;
    // The result table: its widget and its model.
    TStringGrid* CalculateStringGrid = nullptr;
    TResultTable* FResultTable = nullptr;
    // The past-data table: its widget and its model.
    TStringGrid* DataStringGrid = nullptr;
    TDataGridModel* FDataModel = nullptr;
    QList<TAlternateBtn*> FAlternateBtns;
    QAction* ImportAction = nullptr;
    QAction* PasteAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* CopyAction = nullptr;
    QAction* SelectAllAction = nullptr;
    QAction* CheckAction = nullptr;
    QAction* HistoryCheckAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* CloseAction = nullptr;
    QPointer<THelpWindow> FHelpWindow;
    // The result table's column widths and row heights before a check was shown.
    QVector<int> FUncheckedColWidths;
    QVector<int> FUncheckedRowHeights;
    // Files waiting for ImportFileWhenIdle, oldest first.
    QStringList FPendingImports;
};
