// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between the games.
#include "app/Main.h"

#include "app/CalculatePage.h"
#include "app/ExclusionPage.h"
#include "app/PastDataPage.h"
#include "dialogs/Dialogs.h"

#include <QPushButton>

// The past draws are in the store already; the result table is emptied in the old game's
// layout, the game changes, every number is switched back on (the numbers beyond the new game's
// highest hidden), and both tables are laid out for the new game.
void TForm1::Loto6AndMiniChangeClick() {
    Guarded(this, [&] {
        AutoSave();
        FCalculatePage->InitCalculateGrid();
        const TGame& next = Game().Other();
        FGame = &next;
        Loto6AndMiniChange->setText(next.Caption());
        FExclusionPage->ShowGame(next);
        FPastDataPage->InitDataGrid();
        FCalculatePage->InitCalculateGrid();
        FCalculatePage->GameChanged();
        PastDataChanged();
    });
}
