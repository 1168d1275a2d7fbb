// The switch between Loto 6 and Mini Loto.
#include "app/Main.h"

#include "app/Dialogs.h"
#include "controls/AlternateBtn.h"

#include <QPushButton>

void TForm1::Loto6AndMiniChangeClick() {
    Guarded(this, [&] {
        StoreDataGrid();
        InitCalculateGrid();
        if (FLotoCols == 7) {
            FLotoCols = 6;
            Loto6AndMiniChange->setText(QStringLiteral("mini LOTO"));
            for (TAlternateBtn* b : FAlternateBtns) {
                if (AlternateBtnNumber(b) > 31)
                    b->setVisible(false);
                b->SetFrameDraw(false);
                b->SetSWitch(false);
            }
        } else if (FLotoCols == 6) {
            FLotoCols = 7;
            Loto6AndMiniChange->setText(QStringLiteral("LOTO6"));
            for (TAlternateBtn* b : FAlternateBtns) {
                b->setVisible(true);
                b->SetFrameDraw(true);
                b->SetSWitch(false);
            }
        }
        InitDataGrid();
        InitCalculateGrid();
    });
}
