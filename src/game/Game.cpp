// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

const TGame& TGame::Loto6() {
    static const TGame game(6, 43, "Lt6", "LOTO6", "ロト６");
    return game;
}

const TGame& TGame::MiniLoto() {
    static const TGame game(5, 31, "Min", "mini LOTO", "ミニロト");
    return game;
}

const TGame& TGame::FromLotoCols(int lotoCols) {
    return lotoCols == Loto6().LotoCols() ? Loto6() : MiniLoto();
}

const TGame& TGame::Other() const {
    return IsLoto6() ? MiniLoto() : Loto6();
}
