// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelMath.h"

#include "WheelTestSupport.h"

#include <gtest/gtest.h>

#include <QtAlgorithms>
#include <vector>

namespace {

TEST(WheelMathTest, BinomialFollowsPascalsTriangle) {
    std::vector<std::vector<qint64>> pascal(100, std::vector<qint64>(9, 0));
    for (int n = 0; n < 100; ++n) {
        pascal[n][0] = 1;
        for (int r = 1; r <= 8 && r <= n; ++r)
            pascal[n][r] = pascal[n - 1][r - 1] + (r <= n - 1 ? pascal[n - 1][r] : 0);
        for (int r = 0; r <= 8; ++r) {
            SCOPED_TRACE(testing::Message() << "C(" << n << ", " << r << ")");
            EXPECT_EQ(Binomial(n, r), pascal[n][r]);
        }
    }
    EXPECT_EQ(Binomial(5, -1), 0);
    EXPECT_EQ(Binomial(5, 6), 0);
    // The full wheels of the example and of the largest case.
    EXPECT_EQ(FullWheelSize(15, 6), 5005);
    EXPECT_EQ(FullWheelSize(25, 7), 480700);
}

TEST(WheelMathTest, SchoenheimBoundMatchesTheRecordsTable) {
    const std::vector<TRecordRow> rows = ReadRecords();
    ASSERT_GT(rows.size(), 200u);
    for (const TRecordRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "C(" << row.V << "," << row.K << "," << row.T << ")");
        EXPECT_EQ(SchoenheimBound(row.V, row.K, row.T), row.Bound);
        EXPECT_LE(row.Bound, row.Record);
    }
}

// The chance counted draw by draw: every k-subset of 1 to n as a bit mask, and how many of the
// chosen numbers (the numbers 1 to v, which is no loss: only how many are chosen matters) it
// holds.
void CountDraws(int n, int k, int v, int t, qint64& favourable, qint64& draws) {
    favourable = draws = 0;
    const quint64 chosen = (quint64(1) << v) - 1;
    const quint64 end = quint64(1) << n;
    for (quint64 draw = (quint64(1) << k) - 1; draw < end;) {
        ++draws;
        favourable += qPopulationCount(draw & chosen) >= static_cast<uint>(t);
        const quint64 lowest = draw & (~draw + 1);
        const quint64 ripple = draw + lowest;
        draw = ripple | (((draw ^ ripple) >> 2) / lowest);
    }
}

TEST(WheelMathTest, GuaranteeChanceCountsTheDraws) {
    const struct {
        int N, K, V, T;
    } cases[] = {
        {43, 6, 15, 3},                 // Loto 6, the fifteen numbers
        {43, 6, 7, 5},  {31, 5, 10, 3}, // Mini Loto
        {31, 5, 25, 4}, {37, 7, 12, 3}, // Loto 7
        {37, 7, 8, 6},  {12, 4, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "n " << c.N << " k " << c.K << " v " << c.V << " t " << c.T);
        qint64 favourable = 0, draws = 0;
        CountDraws(c.N, c.K, c.V, c.T, favourable, draws);
        const TGuaranteeChance chance = GuaranteeChance(c.N, c.K, c.V, c.T);
        EXPECT_EQ(chance.Favourable, favourable);
        EXPECT_EQ(chance.Draws, draws);
        EXPECT_DOUBLE_EQ(chance.Probability,
                         static_cast<double>(favourable) / static_cast<double>(draws));
    }
}

} // namespace
