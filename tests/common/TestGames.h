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

// A game of the test's own in the game table while it lives: it takes part in TGame::All(), the
// command line's names and everything else that reads the table, and leaves it when it goes.
class TRegisteredGame final {
public:
    explicit TRegisteredGame(TGame::TFacts facts) : FGame(std::move(facts)) {
        TGame::Register(FGame);
    }
    ~TRegisteredGame() { TGame::Unregister(FGame); }
    TRegisteredGame(const TRegisteredGame&) = delete;
    TRegisteredGame& operator=(const TRegisteredGame&) = delete;

    const TGame& Game() const { return FGame; }

private:
    TGame FGame;
};

// Seven numbers of 37, two bonus numbers, 300 yen a line, named "loto7" on the command line: a
// game of seven numbers a line, which the program's own table does not hold.
inline TGame::TFacts SevenOf37Facts() {
    TGame::TFacts facts;
    facts.Count = 7;
    facts.Highest = 37;
    facts.BonusCount = 2;
    facts.PriceYen = 300;
    facts.ListName = "Lt7";
    facts.Name = QStringLiteral("ロト７");
    facts.Tiers = {{7, 0}, {6, 1}, {6, 0}, {5, 0}, {4, 0}};
    facts.CommandName = QStringLiteral("loto7");
    return facts;
}
