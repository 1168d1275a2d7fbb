// SPDX-License-Identifier: GPL-3.0-or-later
// The page of numbers that surely won't come out: captions, the limit and the question that
// protects listed results.
#include "app/Main.h"

#include "controls/AlternateBtn.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"

QString FullWidthDigits(int number) {
    QString text;
    for (QChar c : QString::number(number))
        text += QChar(0xFF10 + c.digitValue());
    return text;
}

void TForm1::AlternateBtnTurnON(TAlternateBtn* sender) {
    const QString caption = FullWidthDigits(sender->Tag) + QStringLiteral("は出ない");
    sender->SetCaptionColor(Qt::red);
    sender->SetCaption(caption);
    UpdateAlternateLimit();
}

void TForm1::AlternateBtnTurnOFF(TAlternateBtn* sender) {
    const QString caption = FullWidthDigits(sender->Tag) + QStringLiteral("は出る");
    sender->SetCaptionColor(Qt::black);
    sender->SetCaption(caption);
    UpdateAlternateLimit();
}

void TForm1::UpdateAlternateLimit() {
    int count = 0;
    for (const TAlternateBtn* b : FAlternateBtns)
        if (!b->isHidden() && b->SWitch())
            ++count;
    const bool allowed = count < Game().ExclusionLimit();
    for (TAlternateBtn* b : FAlternateBtns)
        b->Alternate = allowed;
    UpdateStats();
}

void TForm1::AlternateBtnSwitchChangeQuery(TAlternateBtn*, bool& canChange) {
    if (NextResultRow <= 1) {
        canChange = true;
        return;
    }
    if (TDialogs::Instance().AskWarningYesNo(
            this, QStringLiteral(
                      "このまま実行すると計算結果がクリアーされますが、\r\n実行を続けますか？"))) {
        InitCalculateGrid();
        canChange = true;
    } else {
        canChange = false;
    }
}
