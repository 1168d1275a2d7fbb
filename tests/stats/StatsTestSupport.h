// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/Random.h"
#include "game/Game.h"

// count past draws of the game, each of distinct numbers, from the random source seeded with seed.
inline TPastRows RandomRows(int count, const TGame& game, quint32 seed) {
    TRandomSource random;
    random.RandomSeed = seed;
    TPastRows rows;
    for (int r = 0; r < count; ++r) {
        QVector<int> row;
        while (row.size() < game.Count()) {
            const int n = random.RandomInt(game.Highest()) + 1;
            if (!row.contains(n))
                row << n;
        }
        rows << row;
    }
    return rows;
}
