// SPDX-License-Identifier: GPL-3.0-or-later
// The page of numbers that surely won't come out: captions, the limit and the question that
// protects listed results.
#include "app/ExclusionPage.h"

#include "app/PageContext.h"
#include "controls/AlternateBtn.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"

namespace {

// Frame colours of the toggle buttons, by number mod 7.
QColor FrameColorOf(int number) {
    switch (number % 7) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(255, 136, 68);
    case 3:
        return QColor(0, 0, 255);
    case 4:
        return QColor(0, 128, 0);
    case 5:
        return QColor(255, 255, 0);
    case 6:
        return QColor(0, 0, 0);
    default:
        return QColor(128, 0, 128);
    }
}

} // namespace

QString FullWidthDigits(int number) {
    QString text;
    for (QChar c : QString::number(number))
        text += QChar(0xFF10 + c.digitValue());
    return text;
}

TExclusionPage::TExclusionPage(TPageContext& context, QWidget* parent)
    : TPage(parent), FContext(context) {
    setObjectName(QStringLiteral("TabSheet3"));
    for (int n = 1; n <= TGame::MaxNumber; ++n) {
        auto* b = new TAlternateBtn(this);
        b->setObjectName(QStringLiteral("AlternateBtn%1").arg(n));
        b->Tag = n;
        b->setGeometry(8 + 88 * ((n - 1) % 6), 24 + 32 * ((n - 1) / 6), 75, 25);
        b->Alternate = true;
        b->SetFrameColor(FrameColorOf(n));
        b->SetFrameDraw(true);
        b->SetCaption(FullWidthDigits(n) + QStringLiteral("は出る"));
        b->OnTurnON = [this](TAlternateBtn* s) { AlternateBtnTurnON(s); };
        b->OnTurnOFF = [this](TAlternateBtn* s) { AlternateBtnTurnOFF(s); };
        b->OnSwitchChangeQuery = [this](TAlternateBtn* s, bool& canChange) {
            AlternateBtnSwitchChangeQuery(s, canChange);
        };
        FAlternateBtns << b;
    }
}

TCandidates TExclusionPage::Candidates() const {
    TCandidates candidates;
    for (const TAlternateBtn* b : FAlternateBtns)
        candidates.SetState(b->Tag, !b->isHidden(), b->SWitch());
    return candidates;
}

void TExclusionPage::ShowGame(const TGame& game) {
    for (TAlternateBtn* b : FAlternateBtns) {
        b->setVisible(b->Tag <= game.Highest());
        b->SetFrameDraw(game.FramedButtons());
        b->SetSWitch(false);
    }
}

void TExclusionPage::SetButtonsEnabled(bool enabled) {
    for (TAlternateBtn* b : FAlternateBtns)
        b->setEnabled(enabled);
}

void TExclusionPage::AlternateBtnTurnON(TAlternateBtn* sender) {
    const QString caption = FullWidthDigits(sender->Tag) + QStringLiteral("は出ない");
    sender->SetCaptionColor(Qt::red);
    sender->SetCaption(caption);
    UpdateAlternateLimit();
}

void TExclusionPage::AlternateBtnTurnOFF(TAlternateBtn* sender) {
    const QString caption = FullWidthDigits(sender->Tag) + QStringLiteral("は出る");
    sender->SetCaptionColor(Qt::black);
    sender->SetCaption(caption);
    UpdateAlternateLimit();
}

void TExclusionPage::UpdateAlternateLimit() {
    int count = 0;
    for (const TAlternateBtn* b : FAlternateBtns)
        if (!b->isHidden() && b->SWitch())
            ++count;
    const bool allowed = count < FContext.Game().ExclusionLimit();
    for (TAlternateBtn* b : FAlternateBtns)
        b->Alternate = allowed;
    FContext.PastDataChanged();
}

void TExclusionPage::AlternateBtnSwitchChangeQuery(TAlternateBtn*, bool& canChange) {
    if (!FContext.ResultsListed()) {
        canChange = true;
        return;
    }
    if (TDialogs::Instance().AskWarningYesNo(
            this, QStringLiteral(
                      "このまま実行すると計算結果がクリアーされますが、\r\n実行を続けますか？"))) {
        FContext.ClearResults();
        canChange = true;
    } else {
        canChange = false;
    }
}
