// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between Loto 6 and Mini Loto.
#include "app/Main.h"

#include "controls/AlternateBtn.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"

#include <QPushButton>

void TForm1::Loto6AndMiniChangeClick() {
    Guarded(this, [&] {
        StoreDataGrid();
        AutoSave();
        InitCalculateGrid();
        const TGame& next = Game().Other();
        FGame = &next;
        Loto6AndMiniChange->setText(next.Caption());
        // The numbers beyond the game's highest are hidden; the coloured frames are the game's
        // own.
        for (TAlternateBtn* b : FAlternateBtns) {
            b->setVisible(b->Tag <= next.Highest());
            b->SetFrameDraw(next.FramedButtons());
            b->SetSWitch(false);
        }
        InitDataGrid();
        InitCalculateGrid();
        UpdateStats();
    });
}
