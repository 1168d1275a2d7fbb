// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "controls/Page.h"

#include <QList>

class TAlternateBtn;
class TGame;
class TPageContext;

// The exclusion page, 「絶対でないと思える数字」 (TabSheet3): one toggle button for each number 1
// to 43 (AlternateBtn1 … AlternateBtn43, six to a row), with which the player switches off the
// numbers that will surely not come out. A button that is on leaves its number out of every run;
// its caption turns red and says so. At most the game's exclusion limit can be on, and a change
// while results are listed asks before it clears them.
class TExclusionPage : public TPage {
    Q_OBJECT
public:
    TExclusionPage(TPageContext& context, QWidget* parent = nullptr);

    // The buttons in the window's order.
    const QList<TAlternateBtn*>& AlternateButtons() const { return FAlternateBtns; }
    // The numbers that are candidates: visible and not switched on.
    TCandidates Candidates() const;
    // The game switch: the numbers beyond the game's highest are hidden, the coloured frames are
    // the game's own, and every number is switched back on.
    void ShowGame(const TGame& game);
    // During a run no number can be switched.
    void SetButtonsEnabled(bool enabled);

private:
    void AlternateBtnTurnON(TAlternateBtn* sender);
    void AlternateBtnTurnOFF(TAlternateBtn* sender);
    void AlternateBtnSwitchChangeQuery(TAlternateBtn* sender, bool& canChange);
    void UpdateAlternateLimit();

    TPageContext& FContext;
    QList<TAlternateBtn*> FAlternateBtns;
};

// A number in full-width digits ("０" to "９"), as the toggle buttons' captions show it.
QString FullWidthDigits(int number);
