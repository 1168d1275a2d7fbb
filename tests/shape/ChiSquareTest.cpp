// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ChiSquare.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Reference values worked out to 30 digits elsewhere (mpmath's regularized incomplete gamma).
TEST(ChiSquareTest, UpperTailAgainstKnownValues) {
    const struct {
        double X;
        int DegreesOfFreedom;
        double Expected;
    } cases[] = {
        {3.841458820694124, 1, 0.0500000000000000574},
        {0.5, 1, 0.479500122186953462},
        {10, 2, 0.00673794699908546710},
        {18.307038053275146, 10, 0.0500000000000000067},
        {1, 10, 0.999827884370044159},
        {50.89218131151707, 30, 0.0100000000000000484},
        {124.342, 100, 0.0500007157699717680},
        {300, 100, 7.41210085732287679e-22},
        {0.001, 3, 0.999991592080941954},
        {40, 5, 1.49336790005039518e-7},
        {7.5, 4, 0.111709292816043264},
        {0, 7, 1},
    };
    for (const auto& c : cases) {
        const double p = ChiSquareUpperTail(c.X, c.DegreesOfFreedom);
        EXPECT_NEAR(p / c.Expected, 1.0, 1e-10) << c.X << ", " << c.DegreesOfFreedom;
    }
    EXPECT_NEAR(RegularizedGammaQ(0.5, 0.1), 0.654720846018577020, 1e-13);
    EXPECT_NEAR(RegularizedGammaQ(3.7, 2.2), 0.770232691203556773, 1e-13);
    EXPECT_NEAR(RegularizedGammaQ(3.7, 20) / 1.84587365972896705e-6, 1.0, 1e-10);
    EXPECT_TRUE(std::isnan(RegularizedGammaQ(0, 1)));
}

TEST(ChiSquareTest, PoolsSmallCellsFromTheFirstOn) {
    // 100 observations over weights 1:1:2:20:40:30:5:1 of 100: expected 1, 1, 2, 20, 40, 30, 5,
    // 1. The first three join the fourth; the last, alone below 5, joins the one before it.
    const TChiSquareTest test =
        ChiSquareGoodnessOfFit({0, 2, 3, 15, 45, 25, 8, 2}, {1, 1, 2, 20, 40, 30, 5, 1});
    ASSERT_EQ(test.Cells.size(), 4);
    const struct {
        int First;
        int Last;
        qint64 Observed;
        double Expected;
    } cells[] = {{0, 3, 20, 24}, {4, 4, 45, 40}, {5, 5, 25, 30}, {6, 7, 10, 6}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(test.Cells[i].First, cells[i].First) << i;
        EXPECT_EQ(test.Cells[i].Last, cells[i].Last) << i;
        EXPECT_EQ(test.Cells[i].Observed, cells[i].Observed) << i;
        EXPECT_NEAR(test.Cells[i].Expected, cells[i].Expected, 1e-9) << i;
    }
    EXPECT_EQ(test.Observations, 100);
    EXPECT_EQ(test.DegreesOfFreedom, 3);
    const double statistic = 16.0 / 24 + 25.0 / 40 + 25.0 / 30 + 16.0 / 6;
    EXPECT_NEAR(test.Statistic, statistic, 1e-12);
    EXPECT_NEAR(test.PValue, ChiSquareUpperTail(statistic, 3), 1e-15);
    EXPECT_TRUE(test.IsValid());
}

TEST(ChiSquareTest, TooFewObservationsGiveNoTest) {
    const struct {
        QVector<qint64> Observed;
        QVector<qint64> Weights;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}}, // nothing observed
        {{3, 2, 2}, {1, 1, 1}}, // 7 observations: one cell of 5 expected at most
        {{4, 4}, {0, 0}},       // no weight
    };
    for (const auto& c : cases) {
        const TChiSquareTest test = ChiSquareGoodnessOfFit(c.Observed, c.Weights);
        EXPECT_FALSE(test.IsValid());
        EXPECT_EQ(test.PValue, 1);
    }
}

} // namespace
