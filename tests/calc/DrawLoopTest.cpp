// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/DrawLoop.h"

#include "calc/ResultTable.h"

#include <gtest/gtest.h>

namespace {

// Drawing one ahead must not change the draws: the loop gives the same combinations, in the
// same order, as the selection methods called one at a time from the same seed, and each with
// the row that lists it.
TEST(DrawLoopTest, GivesTheDrawsOfTheMethodInOrderWithTheirRows) {
    const TPastRows pastRows = {{3, 12, 25, 31, 40, 41}, {1, 2, 3, 4, 5, 6}};
    for (bool usePastData : {false, true}) {
        const TCandidates candidates;
        TResultTable table;
        TRandomSource random;
        SeedFromTimeOfDay(random, 45296789);
        const TWeightTable weights(candidates, pastRows);
        QVector<QVector<int>> expected;
        for (int i = 0; i < 50; ++i) {
            int combination[6];
            if (usePastData)
                SelectWeighted(random, weights, TGame::FromLotoCols(7), combination);
            else
                SelectUniform(random, candidates, TGame::FromLotoCols(7), combination);
            expected.append(QVector<int>(combination, combination + 6));
        }
        // Every third draw is listed, in row i / 3 + 1.
        for (int i = 0; i < 50; i += 3)
            table.AddCombination(i / 3 + 1, expected[i].constData());

        TDrawLoop draws(candidates, pastRows, TGame::Loto6(), usePastData, table.Index());
        draws.Seed(45296789);
        for (int i = 0; i < 50; ++i) {
            int combination[6];
            const int row = draws.Next(combination);
            ASSERT_EQ(QVector<int>(combination, combination + 6), expected[i]) << i;
            EXPECT_EQ(row, i % 3 == 0 ? i / 3 + 1 : -1) << i;
        }
    }
}

// A combination that the loop lists itself is found in its row from then on, in the loop's own
// copy of the index only.
TEST(DrawLoopTest, CombinationListedByTheLoopIsFoundInItsRow) {
    TCandidates six; // one combination only: every draw is 4 8 15 16 23 42
    for (int number = 1; number <= 43; ++number)
        six.SetState(number, true, !QVector<int>{4, 8, 15, 16, 23, 42}.contains(number));
    for (bool usePastData : {false, true}) {
        const TResultTable table;
        TDrawLoop draws(six, {}, TGame::Loto6(), usePastData, table.Index());
        draws.Seed(12345);
        int combination[6];
        ASSERT_EQ(draws.Next(combination), -1);
        draws.List(combination, 5);
        EXPECT_EQ(draws.Next(combination), 5);
        EXPECT_EQ(draws.Next(combination), 5);
        EXPECT_EQ(table.Index().Row(combination, 6), -1);
    }
}

TEST(DrawLoopTest, CanDrawNeedsKCandidatesTheMethodCanReach) {
    const TResultTable table;
    TCandidates five;
    for (int number = 6; number <= 43; ++number)
        five.SetState(number, true, true);
    TCandidates sixAboveMiniLoto = five;
    sixAboveMiniLoto.SetState(40, true, false);
    TCandidates fourInMiniLoto = sixAboveMiniLoto;
    fourInMiniLoto.SetState(5, true, true);
    const struct {
        TCandidates Candidates;
        int LotoCols;
        bool UsePastData;
        bool Expected;
    } cases[] = {
        {five, 7, false, false},
        {five, 7, true, false},
        {five, 6, false, true},
        {sixAboveMiniLoto, 7, false, true},
        {sixAboveMiniLoto, 7, true, true},
        // 40 is out of the uniform method's reach in Mini Loto.
        {fourInMiniLoto, 6, false, false},
        {fourInMiniLoto, 6, true, true},
    };
    for (const auto& c : cases) {
        const TDrawLoop draws(c.Candidates, {}, TGame::FromLotoCols(c.LotoCols), c.UsePastData,
                              table.Index());
        EXPECT_EQ(draws.CanDraw(), c.Expected) << c.LotoCols << " " << c.UsePastData;
    }
}

} // namespace
