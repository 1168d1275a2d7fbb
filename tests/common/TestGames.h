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

// A game of the test's own in the game table for the life of the object: 8 of 1 to 40 with two
// bonus numbers, list "Tst", no file or window of the program knowing it.
class TInventedGame {
public:
    TInventedGame()
        : FGame({8,
                 40,
                 2,
                 100,
                 "Tst",
                 false,
                 QStringLiteral("TEST8"),
                 QStringLiteral("テスト８"),
                 false,
                 {{8, 0}, {7, 1}, {7, 0}, {6, 0}, {5, 0}, {4, 1}},
                 QStringLiteral("test8")}) {
        TGame::Register(FGame);
    }
    ~TInventedGame() { TGame::Unregister(FGame); }
    TInventedGame(const TInventedGame&) = delete;
    TInventedGame& operator=(const TInventedGame&) = delete;

    const TGame& Game() const { return FGame; }

private:
    TGame FGame;
};
