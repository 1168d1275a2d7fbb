// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Combinations.h"

#include <gtest/gtest.h>

namespace {

TEST(CombinationsTest, RangeProductTakesEitherOrder) {
    EXPECT_EQ(RangeProduct(43, 38), Q_INT64_C(4389446880)); // beyond 32 bits
    EXPECT_EQ(RangeProduct(1, 6), 720);
    EXPECT_EQ(RangeProduct(6, 1), 720);
    EXPECT_EQ(RangeProduct(5, 5), 5);
    EXPECT_EQ(RangeProduct(3, -2), 0);
}

TEST(CombinationsTest, PossibleCombinationsIsTheBinomialCoefficient) {
    const struct {
        int Candidates;
        int LotoCols;
        qint64 Expected;
    } cases[] = {
        {43, 7, 6096454}, {39, 7, 3262623}, {31, 6, 169911}, {6, 7, 1},
        {7, 7, 7},        {5, 7, 0},        {4, 6, 0},       {0, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PossibleCombinations(c.Candidates, c.LotoCols), c.Expected)
            << c.Candidates << " of " << c.LotoCols - 1;
}

} // namespace
