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
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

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
    const qint64 possible = PossibleCombinations(candidates.Count(), FLotoCols);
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
    connect(worker, &TCalculate::Terminated, this, &TForm1::OnCalculateTerminate,
            Qt::BlockingQueuedConnection);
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
    if (ranOut) {
        TDialogs::Instance().ShowMessage(
            this, QStringLiteral("出現する組合せが残り %1 通りだったので、%1 回だけ計算しました。"
                                 "\nこれで、出現する組合せがすべて表示されています。")
                      .arg(listed));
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

void TForm1::StopCalculation() {
    if (CalculateThread) {
        CalculateThread->requestInterruption();
        // The end notification needs the UI thread: keep delivering events until it has run.
        while (CalculateThread)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                            QEventLoop::ExcludeUserInputEvents);
    }
    WaitForWorkers();
}

void TForm1::WaitForWorkers() {
    for (TCalculate* worker : findChildren<TCalculate*>(QString(), Qt::FindDirectChildrenOnly))
        worker->wait();
}
