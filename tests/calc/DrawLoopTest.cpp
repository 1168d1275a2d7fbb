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
                SelectWeighted(random, weights, 7, combination);
            else
                SelectUniform(random, candidates, 7, combination);
            expected.append(QVector<int>(combination, combination + 6));
        }
        // Every third draw is listed, in row i / 3 + 1.
        for (int i = 0; i < 50; i += 3)
            table.AddCombination(i / 3 + 1, expected[i].constData());

        TDrawLoop draws(candidates, pastRows, 7, usePastData, table);
        draws.Seed(45296789);
        for (int i = 0; i < 50; ++i) {
            int combination[6];
            const int row = draws.Next(combination);
            ASSERT_EQ(QVector<int>(combination, combination + 6), expected[i]) << i;
            EXPECT_EQ(row, i % 3 == 0 ? i / 3 + 1 : -1) << i;
        }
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
        const TDrawLoop draws(c.Candidates, {}, c.LotoCols, c.UsePastData, table);
        EXPECT_EQ(draws.CanDraw(), c.Expected) << c.LotoCols << " " << c.UsePastData;
    }
}

} // namespace
