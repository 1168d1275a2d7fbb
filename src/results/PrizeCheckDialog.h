// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/WinningDraw.h"

#include <QDialog>
#include <QVector>

class QLineEdit;
class QPushButton;
class TGame;

// 「当せん確認」: the player types or pastes one draw's main numbers and its bonus number. A whole
// draw pasted into the first field ("2 8 10 13 27 30 / 39") needs no bonus of its own. One
// button takes the main numbers from the newest complete row of the past-data table, which holds
// no bonus: that is typed then.
//
// OK checks what was entered: bad input shows its message in the error box and the dialog stays
// open with nothing checked; good input closes it, and Draw() gives the draw.
class TPrizeCheckDialog final : public QDialog {
    Q_OBJECT
public:
    // newestPastDraw: the numbers of the newest complete row of the past-data table; empty when
    // there is none (the button is then disabled).
    TPrizeCheckDialog(const TGame& game, QVector<int> newestPastDraw, QWidget* parent = nullptr);

    // The draw entered; valid once the dialog has been accepted.
    const TWinningDraw& Draw() const { return FDraw; }

    void accept() override;

private:
    void UseNewestPastDraw();

    const TGame& FGame;
    QVector<int> FNewestPastDraw;
    QLineEdit* MainNumbersEdit;
    QLineEdit* BonusNumberEdit;
    QPushButton* NewestDrawButton;
    TWinningDraw FDraw;
};
