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
        FLotoCols = next.LotoCols();
        Loto6AndMiniChange->setText(next.Caption());
        // The numbers beyond the game's highest are hidden; the coloured frames are Loto 6's.
        for (TAlternateBtn* b : FAlternateBtns) {
            if (next.IsLoto6())
                b->setVisible(true);
            else if (b->Tag > next.Highest())
                b->setVisible(false);
            b->SetFrameDraw(next.IsLoto6());
            b->SetSWitch(false);
        }
        InitDataGrid();
        InitCalculateGrid();
        UpdateStats();
    });
}
