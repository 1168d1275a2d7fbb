// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/DrawLoop.h"
#include "common/TestGames.h"

#include "calc/ResultTable.h"

#include "CalcTestSupport.h"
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
                SelectWeighted(random, weights, GameWithLotoCols(7), combination);
            else
                SelectUniform(random, candidates, GameWithLotoCols(7), combination);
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
        const TDrawLoop draws(c.Candidates, {}, GameWithLotoCols(c.LotoCols), c.UsePastData,
                              table.Index());
        EXPECT_EQ(draws.CanDraw(), c.Expected) << c.LotoCols << " " << c.UsePastData;
    }
}

TShapeFilter Filter(std::initializer_list<std::pair<TShape, TShapeSpan>> ranges) {
    TShapeFilter filter;
    for (const auto& range : ranges)
        filter.SetRange(range.first, range.second);
    return filter;
}

// A filtered loop hands out the draws of the unfiltered loop from the same seed that pass the
// filter, in their order, each with the row that lists it; the others are dropped. 前回 is
// taken against the last past row.
TEST(DrawLoopTest, FilteredLoopHandsOutTheDrawsThatPassInTheirOrder) {
    const TPastRows pastRows = {{3, 12, 25, 31, 40, 41}, {1, 2, 3, 4, 5, 6}};
    const quint64 newest = NumberMask(pastRows.last());
    const TShapeFilter filters[] = {
        TShapeFilter(),
        Filter({{TShape::Sum, {110, 150}}, {TShape::Odd, {3, 3}}}),
        Filter({{TShape::Previous, {1, 6}}}),
        Filter({{TShape::Consecutive, {1, 5}}, {TShape::LastDigit, {2, 5}}}),
    };
    for (bool usePastData : {false, true}) {
        for (const TShapeFilter& filter : filters) {
            SCOPED_TRACE(testing::Message()
                         << "weighted " << usePastData << ", " << filter.Text().toStdString());
            const TCandidates candidates;
            TResultTable table;
            TDrawLoop plain(candidates, pastRows, TGame::Loto6(), usePastData, table.Index());
            plain.Seed(45296789);
            const TShapeMatcher matcher(filter, 43, newest);
            QVector<QVector<int>> expected;
            int dropped = 0;
            while (expected.size() < 60) {
                int combination[6];
                plain.Next(combination);
                if (matcher.Passes(combination, 6))
                    expected.append(QVector<int>(combination, combination + 6));
                else
                    ++dropped;
            }
            if (filter.IsActive())
                EXPECT_GT(dropped, 20);
            else
                EXPECT_EQ(dropped, 0);
            // Every fourth draw that passes is listed, in row i / 4 + 1.
            for (int i = 0; i < 60; i += 4)
                table.AddCombination(i / 4 + 1, expected[i].constData());

            TDrawLoop draws(candidates, pastRows, TGame::Loto6(), usePastData, table.Index());
            draws.SetFilter(filter);
            draws.Seed(45296789);
            EXPECT_TRUE(draws.CanDraw());
            for (int i = 0; i < 60; ++i) {
                int combination[6];
                const int row = draws.Next(combination);
                ASSERT_EQ(QVector<int>(combination, combination + 6), expected[i]) << i;
                EXPECT_EQ(row, i % 4 == 0 ? i / 4 + 1 : -1) << i;
            }
        }
    }
}

// With a filter the loop can draw only when some combination of the numbers the method reaches
// passes it: otherwise a draw would never end.
TEST(DrawLoopTest, CanDrawWithAFilterNeedsACombinationThatPasses) {
    const TResultTable table;
    const TPastRows noRows;
    const TPastRows newest = {{1, 3, 4, 7, 8, 9}};
    // 1 to 5 and 40: Mini Loto's uniform method reaches 1 to 5 only (sum 15), the weighted one
    // 40 too.
    const TCandidates fiveAnd40 = OnlyCandidates({1, 2, 3, 4, 5, 40});
    const TCandidates eight = OnlyCandidates({2, 5, 11, 17, 23, 29, 36, 41});
    const struct {
        const char* What;
        TCandidates Candidates;
        int LotoCols;
        bool UsePastData;
        TPastRows PastRows;
        TShapeFilter Filter;
        bool Expected;
    } cases[] = {
        {"no filter", eight, 7, false, noRows, TShapeFilter(), true},
        {"sum of eight", eight, 7, false, noRows, Filter({{TShape::Sum, {100, 110}}}), true},
        {"sum below eight", eight, 7, true, noRows, Filter({{TShape::Sum, {21, 60}}}), false},
        {"five odd of eight", eight, 7, false, noRows, Filter({{TShape::Odd, {5, 5}}}), true},
        {"three odd of eight", eight, 7, true, noRows, Filter({{TShape::Odd, {0, 3}}}), false},
        {"previous without rows", eight, 7, false, noRows, Filter({{TShape::Previous, {1, 6}}}),
         false},
        {"previous of no candidate", eight, 7, true, newest, Filter({{TShape::Previous, {1, 6}}}),
         false},
        {"previous", TCandidates(), 7, true, newest, Filter({{TShape::Previous, {6, 6}}}), true},
        {"uniform below 40", fiveAnd40, 6, false, noRows, Filter({{TShape::Sum, {50, 50}}}), false},
        {"weighted with 40", fiveAnd40, 6, true, noRows, Filter({{TShape::Sum, {50, 50}}}), true},
        {"too few candidates", OnlyCandidates({1, 2, 3, 4}), 6, true, noRows,
         Filter({{TShape::Sum, {10, 10}}}), false},
    };
    for (const auto& c : cases) {
        TDrawLoop draws(c.Candidates, c.PastRows, GameWithLotoCols(c.LotoCols), c.UsePastData,
                        table.Index());
        draws.SetFilter(c.Filter);
        EXPECT_EQ(draws.CanDraw(), c.Expected) << c.What;
    }
}

} // namespace
