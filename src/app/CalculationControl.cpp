// Starting, stopping, finishing and clearing a calculation.
#include "app/Main.h"

#include "app/Dialogs.h"
#include "calc/CalculateUnit.h"
#include "calc/Candidates.h"
#include "calc/Combinations.h"
#include "calc/ResultTable.h"
#include "controls/AlternateBtn.h"
#include "tables/StringGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

TCandidates CandidatesOf(const QList<TAlternateBtn*>& buttons) {
    TCandidates candidates;
    for (const TAlternateBtn* b : buttons)
        candidates.SetState(AlternateBtnNumber(b), !b->isHidden(), b->SWitch());
    return candidates;
}

} // namespace

void TForm1::CalculateBitBtnClick() {
    if (FRunning)
        return;
    // The previous worker has delivered its end and is finishing: let it go first, so that at
    // most one worker exists.
    WaitForCalculation();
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
    SetRunning(true);

    auto* worker = new TCalculate(CompletePastRows(*DataStringGrid), candidates, FLotoCols,
                                  FResultTable, UsedPastDataCheckBox->isChecked(), NextResultRow);
    CalculateThread = worker;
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
    CalculateBitBtn->setEnabled(true);
    ClearBitBtn->setEnabled(true);
    HaltBitBtn->setEnabled(false);
    SetRunning(false);
    if (!FResultTable->Cell(1, NextResultRow).isEmpty())
        ++NextResultRow;
    if (PageControl1->currentWidget() == TabSheet1 && CalculateBitBtn->isVisible())
        CalculateBitBtn->setFocus();
}

void TForm1::ClearBitBtnClick() {
    InitCalculateGrid();
}

// For the length of a run nothing may change the candidates, the game or the past-data table.
void TForm1::SetRunning(bool running) {
    FRunning = running;
    Loto6AndMiniChange->setEnabled(!running);
    for (TAlternateBtn* b : FAlternateBtns)
        b->setEnabled(!running);
    DataStringGrid->SetEditable(!running);
}
