// SPDX-License-Identifier: GPL-3.0-or-later
// Starting, stopping, finishing and clearing a calculation.
#include "app/Main.h"

#include "calc/CalculateUnit.h"
#include "calc/Candidates.h"
#include "calc/Combinations.h"
#include "calc/ResultTable.h"
#include "controls/AlternateBtn.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"
#include "tables/StringGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

TCandidates CandidatesOf(const QList<TAlternateBtn*>& buttons) {
    TCandidates candidates;
    for (const TAlternateBtn* b : buttons)
        candidates.SetState(b->Tag, !b->isHidden(), b->SWitch());
    return candidates;
}

} // namespace

void TForm1::CalculateBitBtnClick() {
    if (IsCalculating())
        return;
    // A worker that has delivered its end may still be returning from its run: let it go first,
    // so that at most one worker thread exists.
    WaitForWorkers();
    const TCandidates candidates = CandidatesOf(FAlternateBtns);
    const qint64 possible = PossibleCombinations(candidates.Count(), LotoCols());
    if (possible < NextResultRow) {
        TDialogs::Instance().Beep();
        TDialogs::Instance().ShowMessage(
            this, QStringLiteral("出現する組合せ、すべてがすでに表示されています。"));
        return;
    }
    CalculateBitBtn->setEnabled(false);
    ClearBitBtn->setEnabled(false);
    HaltBitBtn->setEnabled(true);
    // A new run makes a prize check out of date.
    FResultTable->RemoveCheck();

    auto* worker =
        new TCalculate(CompletePastRows(*DataStringGrid), candidates, Game(), *FResultTable,
                       UsedPastDataCheckBox->isChecked(), NextResultRow, this);
    // Several runs a click, never more than the combinations not listed yet.
    worker->SetRunCount(RunCountSpinEdit->value(), possible - (NextResultRow - 1));
    CalculateThread = worker;
    SetRunning(true);
    // Posted like the run's rows and counts, to the table that takes them, so the end arrives
    // after them; the worker never waits for it. An end that arrives after a close has ended the
    // run's part in the window is dropped.
    connect(
        worker, &TCalculate::Terminated, FResultTable,
        [this, worker] {
            if (CalculateThread == worker)
                OnCalculateTerminate();
        },
        Qt::QueuedConnection);
    worker->SetFreeOnTerminate(true);
    worker->start();
}

void TForm1::HaltBitBtnClick() {
    if (CalculateThread)
        CalculateThread->requestInterruption();
}

void TForm1::OnCalculateTerminate() {
    const bool ranOut = CalculateThread && CalculateThread->RanOutOfCombinations();
    const int listed = CalculateThread ? CalculateThread->ListedCount() : 0;
    CalculateThread = nullptr;
    CalculateBitBtn->setEnabled(true);
    ClearBitBtn->setEnabled(true);
    HaltBitBtn->setEnabled(false);
    SetRunning(false);
    // One row for each run that listed a combination (one at most for a single run).
    while (!FResultTable->Cell(1, NextResultRow).isEmpty())
        ++NextResultRow;
    if (PageControl1->currentWidget() == TabSheet1 && CalculateBitBtn->isVisible())
        CalculateBitBtn->setFocus();
    // The box follows once this handler has returned: nothing of the run waits for it.
    if (ranOut) {
        QTimer::singleShot(0, this, [this, listed] {
            if (FEndRequested || FClosed)
                return;
            TDialogs::Instance().ShowMessage(
                this,
                QStringLiteral("出現する組合せが残り %1 通りだったので、%1 回だけ計算しました。"
                               "\nこれで、出現する組合せがすべて表示されています。")
                    .arg(listed));
        });
    }
}

void TForm1::ClearBitBtnClick() {
    InitCalculateGrid();
}

// For the length of a run the player cannot change the candidates, the game or the past-data
// table: the run would not see it, and its results would not fit what the window shows.
void TForm1::SetRunning(bool running) {
    Loto6AndMiniChange->setEnabled(!running);
    for (TAlternateBtn* b : FAlternateBtns)
        b->setEnabled(!running);
    DataStringGrid->SetEditable(!running);
    RunCountSpinEdit->setEnabled(!running);
    UpdateActions();
}

// No worker waits for the UI thread, so the wait is a draw at most. What the run handed over
// (its counts, a last row, its end) stays in the queue and is applied as usual if the window
// stays open.
void TForm1::StopCalculation() {
    if (CalculateThread)
        CalculateThread->requestInterruption();
    WaitForWorkers();
}

void TForm1::WaitForWorkers() {
    for (TCalculate* worker : findChildren<TCalculate*>(QString(), Qt::FindDirectChildrenOnly))
        worker->wait();
}
