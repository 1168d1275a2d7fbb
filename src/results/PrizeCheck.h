// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "game/Prize.h"

#include <QVector>
#include <array>

class TGame;
class TResultTable;
struct TWinningDraw;

// The prize check: which tier each listed combination wins in a draw, or would have won at best
// in any of the past draws. Combinations and draws are bit sets (bit v set for the number v), so
// a comparison is one AND.

// The numbers as bits; numbers outside 1 to 63 are left out.
quint64 NumberBits(const int* numbers, int count);

// The combinations of the result table as bits, element r - 1 for row r; 0 for a row that lists
// no combination (it is not checked).
QVector<quint64> ListedCombinations(const TResultTable& table);

// A complete row of the past-data table: its row number and its numbers.
struct TPastDraw {
    int Row = 0;
    quint64 Numbers = 0;
};
// The past draws (the complete rows of the past-data table, in order) with the row of the table
// that shows each.
QVector<TPastDraw> PastDrawsOf(const TPastRows& rows, const QVector<int>& tableRows);

// The outcome for one combination: its tier, the numbers that won it (bits; in a draw check
// every number among the main numbers, and the bonus numbers among its numbers when the tier asks
// for bonus numbers: 2等, and Loto 7's 6等), and in a
// check against the past draws the row of the past-data table that gave the tier (0: none).
struct TCombinationCheck {
    // False for a row that lists no combination: nothing else is set.
    bool Checked = false;
    TPrizeTier Tier;
    quint64 Matched = 0;
    int PastRow = 0;
};

struct TPrizeCheck {
    // One outcome for each combination given, in their order; nothing for a 0.
    QVector<TCombinationCheck> Rows;
    // TierCounts[n]: combinations that won tier n (1 to the game's tier count); TierCounts[0]:
    // those that won nothing.
    std::array<int, TPrizeTier::MaxNumber + 1> TierCounts{};
    // Combinations checked (the non-zero ones).
    int Checked = 0;
};

// Every combination against one draw.
TPrizeCheck CheckAgainstDraw(const TGame& game, const QVector<quint64>& combinations,
                             const TWinningDraw& draw);

// Every combination against each past draw: the best tier it would ever have won, and the first
// row (in table order) where it did. The past-data table holds no bonus numbers, so the tiers that
// ask for them cannot be told: k - 1 main numbers count as the third tier, and Loto 7's three main
// numbers win nothing.
TPrizeCheck CheckAgainstPastDraws(const TGame& game, const QVector<quint64>& combinations,
                                  const QVector<TPastDraw>& pastDraws);
