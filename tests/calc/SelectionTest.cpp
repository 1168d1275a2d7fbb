// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Selection.h"
#include "common/TestGames.h"

#include "CalcTestSupport.h"
#include <QVector>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A random source whose answers the test chooses; it records every range asked for.
struct TScriptedRandom {
    std::function<int(int)> Answer;
    QVector<int> Asked;

    int RandomInt(int n) {
        Asked.append(n);
        return Answer(n);
    }
};

// A real random source that records the ranges asked for.
struct TRecordingRandom {
    TRandomSource Source;
    QVector<int> Asked;

    int RandomInt(int n) {
        Asked.append(n);
        return Source.RandomInt(n);
    }
};

QVector<int> Combination(const int* numbers, int count) {
    return QVector<int>(numbers, numbers + count);
}

int WeightOf(const TWeightTable& table, int number, bool drawWeight = false) {
    for (int i = 0; i < table.Size(); ++i) {
        if (table.Number(i) == number)
            return drawWeight ? table.DrawWeight(i) : table.Weight(i);
    }
    ADD_FAILURE() << "no entry for " << number;
    return -1;
}

TEST(CandidatesTest, CandidateMeansVisibleAndSwitchedOff) {
    TCandidates candidates = TCandidates::ForGame(GameWithLotoCols(6));
    EXPECT_EQ(candidates.Count(), 31);
    EXPECT_FALSE(candidates.IsCandidate(32));
    EXPECT_TRUE(candidates.IsCandidate(31));
    candidates.SetState(7, true, true);
    EXPECT_FALSE(candidates.IsCandidate(7));
    EXPECT_EQ(candidates.Count(), 30);
    candidates.SetState(32, true, false);
    EXPECT_TRUE(candidates.IsCandidate(32));
    EXPECT_EQ(TCandidates::ForGame(GameWithLotoCols(7)).Count(), 43);
}

TEST(WeightTableTest, NoPastRowsGivesEveryCandidate100) {
    const TWeightTable table(TCandidates(), {});
    ASSERT_EQ(table.Size(), 43);
    EXPECT_EQ(table.PastRowCount(), 0);
    EXPECT_EQ(table.Floor(), 100);
    for (int i = 0; i < table.Size(); ++i) {
        EXPECT_EQ(table.Number(i), i + 1);
        EXPECT_EQ(table.Weight(i), 100);
        EXPECT_EQ(table.DrawWeight(i), 100);
    }
}

TEST(WeightTableTest, OneRowLeavesAllCandidatesEquallyLikely) {
    const TWeightTable table(TCandidates(), {{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(table.PastRowCount(), 1);
    EXPECT_EQ(WeightOf(table, 3), 0);
    EXPECT_EQ(WeightOf(table, 7), 100);
    EXPECT_EQ(table.Floor(), 100);
    for (int i = 0; i < table.Size(); ++i)
        EXPECT_EQ(table.DrawWeight(i), 100) << table.Number(i);
}

TEST(WeightTableTest, ThreeRowsRaiseTheAlwaysDrawnToTheFloor) {
    // 1 in all three rows, 2 and 3 in two, 4 to 14 in one, the rest in none.
    const TPastRows rows = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 10, 11, 12, 13, 14}};
    const TWeightTable table(TCandidates(), rows);
    EXPECT_EQ(table.PastRowCount(), 3);
    const struct {
        int Number;
        int Occurrences;
        int Weight;
        int DrawWeight;
    } cases[] = {{1, 3, 0, 33},  {2, 2, 33, 33},  {3, 2, 33, 33},
                 {4, 1, 66, 66}, {14, 1, 66, 66}, {15, 0, 100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.Occurrences(c.Number - 1), c.Occurrences) << c.Number;
        EXPECT_EQ(WeightOf(table, c.Number), c.Weight) << c.Number;
        EXPECT_EQ(WeightOf(table, c.Number, true), c.DrawWeight) << c.Number;
    }
    EXPECT_EQ(table.Floor(), 33);

    // The first draw asks for the sum of the draw weights: 3 * 33 + 11 * 66 + 29 * 100, and
    // r = 1 to 33 chooses number 1 through its raised weight, r = 34 number 2.
    for (const auto& pick : {std::make_pair(0, 1), std::make_pair(32, 1), std::make_pair(33, 2)}) {
        TScriptedRandom random;
        random.Answer = [&](int n) { return random.Asked.size() == 1 ? pick.first : n - 1; };
        int combination[6];
        SelectWeighted(random, table, GameWithLotoCols(7), combination);
        EXPECT_EQ(random.Asked.first(), 3725);
        EXPECT_EQ(combination[0], pick.second) << "r = " << pick.first + 1;
    }
}

TEST(WeightTableTest, SwitchedOnNumbersAreLeftOutButTheirRowsStillCount) {
    TCandidates candidates;
    candidates.SetState(2, true, true);
    candidates.SetState(3, true, true);
    // Row 1 holds only the switched-on 2 and 3 and numbers that are candidates once; row 2
    // holds 1. P is 2 either way.
    const TWeightTable table(candidates, {{2, 3, 4, 5, 6, 7}, {1, 8, 9, 10, 11, 12}});
    EXPECT_EQ(table.Size(), 41);
    EXPECT_EQ(table.PastRowCount(), 2);
    EXPECT_EQ(table.Number(1), 4);
    EXPECT_EQ(WeightOf(table, 1), 50);
    EXPECT_EQ(WeightOf(table, 4), 50);
    EXPECT_EQ(WeightOf(table, 13), 100);
}

TEST(WeightTableTest, NoPositiveWeightDrawsTheOnlyCombinationWithoutOverflow) {
    // Exactly the six candidates, each in every past row: every weight is 0 and there is no
    // positive weight to raise them to.
    const TCandidates candidates = OnlyCandidates({1, 2, 3, 4, 5, 6});
    const TWeightTable table(candidates, {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}});
    EXPECT_EQ(table.Floor(), 1);
    TScriptedRandom random;
    random.Answer = [](int n) { return n / 2; };
    int combination[6];
    SelectWeighted(random, table, GameWithLotoCols(7), combination);
    EXPECT_EQ(Combination(combination, 6), (QVector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(random.Asked, (QVector<int>{6, 5, 4, 3, 2, 1}));
}

TEST(SelectWeightedTest, RunningTotalsDecideTheEntry) {
    // Numbers 2 and 10 to 14 and 20 to 25 each occur in one of two rows: weight 50; every
    // other number 100. Running totals start 100 (number 1), 150 (2), 250 (3).
    const TWeightTable table(TCandidates(), {{2, 10, 11, 12, 13, 14}, {20, 21, 22, 23, 24, 25}});
    const struct {
        int R;
        int Number;
        int Weight;
    } cases[] = {{1, 1, 100},   {100, 1, 100}, {101, 2, 50}, {150, 2, 50},
                 {151, 3, 100}, {250, 3, 100}, {251, 4, 100}};
    for (const auto& c : cases) {
        // r for the first position; every later position takes the last entry (r = total),
        // so the first number chosen stays recognisable: it comes out with 39 to 43.
        TScriptedRandom random;
        random.Answer = [&](int n) { return random.Asked.size() == 1 ? c.R - 1 : n - 1; };
        int combination[6];
        SelectWeighted(random, table, GameWithLotoCols(7), combination);
        EXPECT_EQ(Combination(combination, 6), (QVector<int>{c.Number, 39, 40, 41, 42, 43}))
            << "r = " << c.R;
        ASSERT_EQ(random.Asked.size(), 6);
        EXPECT_EQ(random.Asked[0], 31 * 100 + 12 * 50);
        EXPECT_EQ(random.Asked[1], 31 * 100 + 12 * 50 - c.Weight) << "r = " << c.R;
    }
}

TEST(SelectWeightedTest, KeepsTheCombinationAscendingWhateverTheOrderOfChoice) {
    // Equal weights of 100: r - 1 = 100 * position in the remaining list. Choose 17, then 4,
    // then 30 (position 27 once 4 and 17 are gone), then the last entries.
    const TWeightTable table(TCandidates(), {});
    const int answers[] = {1600, 300, 2700};
    TScriptedRandom random;
    random.Answer = [&](int n) {
        const int i = random.Asked.size() - 1;
        return i < 3 ? answers[i] : n - 1;
    };
    int combination[6];
    SelectWeighted(random, table, GameWithLotoCols(7), combination);
    EXPECT_EQ(Combination(combination, 6), (QVector<int>{4, 17, 30, 41, 42, 43}));
}

TEST(SelectionTest, ExactlyKCandidatesGiveAllOfThemAscending) {
    const struct {
        int LotoCols;
        QVector<int> Numbers;
    } cases[] = {{7, {40, 3, 17, 22, 9, 31}}, {6, {31, 1, 16, 8, 30}}};
    for (const auto& c : cases) {
        const TCandidates candidates = OnlyCandidates(c.Numbers);
        QVector<int> expected = c.Numbers;
        std::sort(expected.begin(), expected.end());
        const TWeightTable table(candidates, {{3, 9, 17, 1, 2, 4}});
        for (quint32 seed : {0u, 1u, 123456789u, 4294967295u}) {
            TRandomSource random;
            random.RandomSeed = seed;
            int combination[6];
            SelectUniform(random, candidates, GameWithLotoCols(c.LotoCols), combination);
            EXPECT_EQ(Combination(combination, c.LotoCols - 1), expected) << "uniform " << seed;
            SelectWeighted(random, table, GameWithLotoCols(c.LotoCols), combination);
            EXPECT_EQ(Combination(combination, c.LotoCols - 1), expected) << "weighted " << seed;
        }
    }
}

TEST(SelectUniformTest, DrawsOnlyCandidatesWithinTheGamesRange) {
    const struct {
        int LotoCols;
        int Range;
        QVector<int> Hidden;
        QVector<int> SwitchedOn;
    } cases[] = {
        {6, 31, {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}, {1, 5, 31}},
        {7, 43, {}, {2, 20, 43}},
        {7, 43, {40, 41}, {}},
    };
    for (const auto& c : cases) {
        TCandidates candidates;
        for (int number : c.Hidden)
            candidates.SetState(number, false, false);
        for (int number : c.SwitchedOn)
            candidates.SetState(number, true, true);
        TRecordingRandom random;
        random.Source.RandomSeed = 20240101u;
        QVector<int> seen(44, 0);
        const int k = c.LotoCols - 1;
        for (int draw = 0; draw < 3000; ++draw) {
            random.Asked.clear();
            int combination[6];
            SelectUniform(random, candidates, GameWithLotoCols(c.LotoCols), combination);
            // The pool is filled with values drawn from the game's range.
            EXPECT_EQ(random.Asked.first(), c.Range);
            for (int n : random.Asked)
                ASSERT_LE(n, c.Range);
            for (int i = 0; i < k; ++i) {
                ASSERT_TRUE(candidates.IsCandidate(combination[i])) << combination[i];
                ASSERT_LE(combination[i], c.Range);
                if (i > 0) {
                    ASSERT_LT(combination[i - 1], combination[i]);
                }
                ++seen[combination[i]];
            }
        }
        // Every candidate turns up within 3000 draws.
        for (int number = 1; number <= c.Range; ++number)
            EXPECT_EQ(seen[number] > 0, candidates.IsCandidate(number)) << number;
    }
}

TEST(SelectUniformTest, CandidateAboveTheRangeIsNeverDrawnAndDoesNotStallThePool) {
    TCandidates candidates = TCandidates::ForGame(GameWithLotoCols(6));
    candidates.SetState(35, true, false); // a visible number above Mini Loto's range
    TRandomSource random;
    random.RandomSeed = 7;
    for (int draw = 0; draw < 200; ++draw) {
        int combination[5];
        SelectUniform(random, candidates, GameWithLotoCols(6), combination);
        for (int number : combination)
            ASSERT_LE(number, 31);
    }
}

} // namespace
