// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheelui/WheelLines.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TGame;
class TNumberPicker;
class TStringGrid;
class TWheelGridModel;
class TWheelThread;
struct TWheelProgress;

// 「組合せ保証」: the player chooses numbers of a game (on a grid of buttons, or typed as text),
// a guarantee t and a time limit, and 作成 makes a wheel with a proven guarantee: whenever t of
// the drawn main numbers are among the chosen ones, some line holds at least t of them. The search
// runs on a TWheelThread with its progress shown; 中止 ends it with the best proven wheel so far.
// The dialog then shows the lines, their count and cost beside the full wheel's, the least count
// any wheel can have (the Schönheim bound), the chance that the guarantee's condition happens in
// one draw, and what the guarantee does not promise. The lines can be copied (Ctrl+C), exported
// as CSV (Ctrl+E), printed (Ctrl+P), checked against a draw (Ctrl+K) and against the past draws
// (Ctrl+Shift+K).
//
// The dialog is modal. However it ends (閉じる, Escape, its close button, or the window's end,
// which rejects open modal dialogs), a search in progress is stopped and waited for first: the
// search never waits for the UI thread, and it stops within milliseconds once its first wheel is
// made (a fraction of a second for the largest requests).
//
// The dialog is whole in itself: it reads nothing of the window and changes nothing of it, so a
// window opens it with what it knows and forgets it:
//
//   auto* dialog = new TWheelDialog(Game(), dataFilePath, numbers, this); // numbers may be {}
//   dialog->SetPastDraws(pastRows, tableRows); // optional: for the checks of the lines
//   dialog->setAttribute(Qt::WA_DeleteOnClose);
//   dialog->open();
//
// Its commands are its own actions with their shortcuts (Ctrl+C, Ctrl+E, Ctrl+P, Ctrl+K,
// Ctrl+Shift+K), on its own window, so they never meet the window's actions of the same keys.
// The lines are checked by the prize checks of the result table (TPrizeCheckDialog and the check
// against the past draws, the same tiers and marks) inside the dialog; they never go into the
// result table or the store.
class TWheelDialog final : public QDialog {
    Q_OBJECT
public:
    // game: the game whose numbers are chosen, from the game table (its k, highest number, prize
    // tiers and price). dataFilePath: the program's data file, which an export must never
    // replace. numbers: the numbers chosen when the dialog opens (the statistics page's
    // selection); numbers outside the game are left out.
    TWheelDialog(const TGame& game, QString dataFilePath, const QVector<int>& numbers = {},
                 QWidget* parent = nullptr);
    ~TWheelDialog() override;

    // The past draws (the complete rows of the past-data table, in order) and the row of the table
    // that shows each: the check against the past draws takes them all (it is disabled without
    // them), the prize check offers to take the newest.
    void SetPastDraws(TPastRows rows, QVector<int> tableRows);

    // The numbers chosen, in ascending order.
    QVector<int> Numbers() const;

    // Whether a search is in progress.
    bool IsSearching() const { return !FThread.isNull(); }
    // The lines of the wheel shown; none before the first wheel and during a search.
    const TWheelLines& Lines() const;

    // Stops a search in progress and waits for it before the dialog ends.
    void done(int result) override;

private:
    void CreateControls();
    QWidget* CreateChoiceSide();
    QWidget* CreateWheelSide();
    void CreateActions();

    void PickerChanged();
    void NumbersEdited(const QString& text);
    void ShowCount(const QVector<int>& numbers, bool readable);
    void ClearNumbers();

    void Make();
    void Stop();
    void SearchProgress(const TWheelProgress& progress);
    void SearchFinished();
    void StopSearch();
    void ShowWheel();
    void ClearWheel();
    void UpdateControls();
    void FitGrid();

    void Copy();
    void Export();
    void Print();
    void Check();
    void HistoryCheck();
    void ShowCheck(const TResultTable::TShownCheck& check);

    const TGame& FGame;
    const QString FDataFilePath;
    TPastRows FPastRows;
    QVector<int> FPastTableRows;
    QPointer<TWheelThread> FThread;
    // Counts the searches started and stopped; what an older one sends is dropped.
    quint64 FGeneration = 0;
    // The guarantee and the time limit of the search that made the lines shown.
    int FShownGuarantee = 0;
    int FShownV = 0;

    TNumberPicker* NumberPicker = nullptr;
    QLineEdit* NumbersEdit = nullptr;
    QLabel* NumbersCountLabel = nullptr;
    QPushButton* ClearNumbersButton = nullptr;
    QComboBox* GuaranteeComboBox = nullptr;
    QSpinBox* TimeLimitSpinBox = nullptr;
    QPushButton* MakeButton = nullptr;
    QPushButton* StopButton = nullptr;
    QProgressBar* SearchProgressBar = nullptr;
    QLabel* StatusLabel = nullptr;

    QLabel* CostLabel = nullptr;
    QLabel* FullWheelLabel = nullptr;
    QLabel* BoundLabel = nullptr;
    QLabel* ChanceLabel = nullptr;
    QLabel* LimitLabel = nullptr;
    TWheelGridModel* FModel = nullptr;
    TStringGrid* LinesGrid = nullptr;
    QLabel* CheckSummaryLabel = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CheckButton = nullptr;
    QPushButton* HistoryCheckButton = nullptr;
    QPushButton* CloseButton = nullptr;

    QAction* CopyAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* CheckAction = nullptr;
    QAction* HistoryCheckAction = nullptr;
};
