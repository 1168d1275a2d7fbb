// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PrizeCheck.h"

#include "calc/ResultTable.h"
#include "game/Game.h"
#include "results/WinningDraw.h"

#include <QtAlgorithms>
#include <vector>

namespace {

// The fewest main numbers that win a prize without the bonus.
int FewestWinningMatches(const TGame& game) {
    for (int matches = 0; matches <= game.Count(); ++matches) {
        if (PrizeTierOf(game, matches, 0).IsPrize())
            return matches;
    }
    return game.Count() + 1;
}

void Count(TPrizeCheck& check, TCombinationCheck& outcome) {
    outcome.Checked = true;
    ++check.TierCounts[outcome.Tier.Number()];
    ++check.Checked;
}

} // namespace

quint64 NumberBits(const int* numbers, int count) {
    quint64 bits = 0;
    for (int i = 0; i < count; ++i) {
        if (numbers[i] >= 1 && numbers[i] < 64)
            bits |= quint64(1) << numbers[i];
    }
    return bits;
}

QVector<quint64> ListedCombinations(const TResultTable& table) {
    QVector<quint64> combinations(table.GridRowCount() - 1, 0);
    int numbers[TGame::MaxCount];
    for (int row = 1; row < table.GridRowCount(); ++row) {
        if (table.Combination(row, numbers))
            combinations[row - 1] = NumberBits(numbers, table.NumberCount());
    }
    return combinations;
}

QVector<TPastDraw> PastDrawsOf(const TPastRows& rows, const QVector<int>& tableRows) {
    QVector<TPastDraw> draws;
    draws.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        draws.append({tableRows.value(i, i + 1), NumberBits(rows[i].constData(), rows[i].size())});
    return draws;
}

TPrizeCheck CheckAgainstDraw(const TGame& game, const QVector<quint64>& combinations,
                             const TWinningDraw& draw) {
    const quint64 main = draw.MainBits();
    const quint64 bonus = draw.BonusBits();
    TPrizeCheck check;
    check.Rows.resize(combinations.size());
    for (int i = 0; i < combinations.size(); ++i) {
        const quint64 combination = combinations[i];
        if (combination == 0)
            continue;
        TCombinationCheck& outcome = check.Rows[i];
        const quint64 matched = combination & main;
        const quint64 bonusMatched = combination & bonus;
        outcome.Tier = PrizeTierOf(game, qPopulationCount(matched), qPopulationCount(bonusMatched));
        // The bonus numbers won it too where the tier asks for them.
        const bool bonusTier =
            outcome.Tier.IsPrize() && game.Tier(outcome.Tier.Number()).BonusMatches > 0;
        outcome.Matched = matched | (bonusTier ? bonusMatched : 0);
        Count(check, outcome);
    }
    return check;
}

// Bit-sliced counting: for each number, a bit list of the past draws that hold it (one bit per
// draw, 64 draws a word). Adding up the lists of a combination's numbers, bit by bit, in four
// bit planes gives the matches with 64 draws at once; the planes are then compared with each
// count better than the best so far. The lowest bit of a word is the earliest draw, so the first
// draw found with a count is the first row with it.
TPrizeCheck CheckAgainstPastDraws(const TGame& game, const QVector<quint64>& combinations,
                                  const QVector<TPastDraw>& pastDraws) {
    const int words = int((pastDraws.size() + 63) / 64);
    std::vector<quint64> holders(size_t(64) * size_t(words), 0);
    for (int d = 0; d < pastDraws.size(); ++d) {
        for (quint64 bits = pastDraws[d].Numbers; bits != 0; bits &= bits - 1)
            holders[size_t(qCountTrailingZeroBits(bits)) * words + d / 64] |= quint64(1)
                                                                              << (d % 64);
    }

    const int fewest = FewestWinningMatches(game);
    TPrizeCheck check;
    check.Rows.resize(combinations.size());
    for (int i = 0; i < combinations.size(); ++i) {
        const quint64 combination = combinations[i];
        if (combination == 0)
            continue;
        // Four bit planes count up to 15 numbers; a combination has at most TGame::MaxCount.
        static_assert(TGame::MaxCount <= 15, "four bit planes count the matches");
        const quint64* lists[TGame::MaxCount];
        int n = 0;
        for (quint64 bits = combination; bits != 0 && n < TGame::MaxCount; bits &= bits - 1)
            lists[n++] = holders.data() + size_t(qCountTrailingZeroBits(bits)) * words;

        int best = fewest - 1;
        int bestDraw = -1;
        for (int w = 0; w < words && best < n; ++w) {
            quint64 ones = 0, twos = 0, fours = 0, eights = 0;
            for (int j = 0; j < n; ++j) {
                const quint64 x = lists[j][w];
                const quint64 carry = ones & x;
                ones ^= x;
                const quint64 carry2 = twos & carry;
                twos ^= carry;
                const quint64 carry4 = fours & carry2;
                fours ^= carry2;
                eights ^= carry4;
            }
            // Bits past the last draw count no match; they must not pass for one.
            const int used = int(pastDraws.size()) - w * 64;
            const quint64 valid = used >= 64 ? ~quint64(0) : (quint64(1) << used) - 1;
            for (int matches = n; matches > best; --matches) {
                const quint64 equal =
                    valid & (matches & 1 ? ones : ~ones) & (matches & 2 ? twos : ~twos) &
                    (matches & 4 ? fours : ~fours) & (matches & 8 ? eights : ~eights);
                if (equal != 0) {
                    best = matches;
                    bestDraw = w * 64 + int(qCountTrailingZeroBits(equal));
                    break;
                }
            }
        }

        TCombinationCheck& outcome = check.Rows[i];
        if (bestDraw >= 0) {
            outcome.Tier = PrizeTierOf(game, best, 0);
            outcome.Matched = combination & pastDraws[bestDraw].Numbers;
            outcome.PastRow = pastDraws[bestDraw].Row;
        }
        Count(check, outcome);
    }
    return check;
}
