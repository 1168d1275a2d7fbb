// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

// The game whose past-data table has lotoCols columns, for tests written by column counts:
// 7 is Loto 6, 6 Mini Loto.
inline const TGame& GameWithLotoCols(int lotoCols) {
    for (const TGame* game : TGame::All())
        if (game->LotoCols() == lotoCols)
            return *game;
    return TGame::First();
}
