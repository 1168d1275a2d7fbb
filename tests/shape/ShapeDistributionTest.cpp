// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeDistribution.h"

#include "ShapeTestSupport.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// The distribution of every shape by going through each combination.
std::array<QMap<int, qint64>, ShapeCount> Enumerated(int k, int highest, quint64 previous) {
    std::array<QMap<int, qint64>, ShapeCount> counts;
    ForEachCombination(AllNumbers(highest), k, [&](const int* combination) {
        const TShapeValues values = ShapesOf(combination, k, highest, previous);
        for (int s = 0; s < ShapeCount; ++s)
            ++counts[s][values[s]];
    });
    return counts;
}

// Small games, so that every combination can be gone through; each with a past draw of k
// numbers and without one. 4 of 4 has a single combination; 6 of 12 has a consecutive pair in
// every combination but few; 7 of 19 has last digits shared by at most two numbers.
TEST(ShapeDistributionTest, EqualsTheCountOfEveryCombination) {
    const struct {
        int K;
        int Highest;
        QVector<int> Previous;
    } cases[] = {
        {5, 15, {2, 3, 9, 10, 15}},
        {3, 10, {1, 5, 10}},
        {6, 12, {1, 2, 3, 4, 5, 6}},
        {7, 19, {1, 4, 7, 11, 13, 18, 19}},
        {1, 6, {4}},
        {4, 25, {5, 15, 20, 25}},
        {4, 4, {1, 2, 3, 4}},
        {2, 9, {8, 9}},
    };
    for (const auto& c : cases) {
        for (const quint64 previous : {NumberMask(c.Previous), quint64(0)}) {
            SCOPED_TRACE(testing::Message()
                         << c.K << " of " << c.Highest << ", previous " << previous);
            const auto enumerated = Enumerated(c.K, c.Highest, previous);
            for (TShape shape : AllShapes) {
                SCOPED_TRACE(ShapeName(shape).toStdString());
                const TShapeDistribution exact = ExactDistribution(shape, c.K, c.Highest, previous);
                const TShapeSpan span = ShapeSpan(shape, c.K, c.Highest);
                ASSERT_EQ(exact.Low, span.Low);
                ASSERT_EQ(exact.High(), span.High);
                EXPECT_EQ(exact.Total(), Binomial(c.Highest, c.K));
                const QMap<int, qint64>& counted = enumerated[std::size_t(shape)];
                for (int value = span.Low - 2; value <= span.High + 2; ++value)
                    EXPECT_EQ(exact.Count(value), counted.value(value)) << "value " << value;
                // The span is what the combinations take: its ends occur, except for 前回,
                // whose span holds the values against any past draw.
                ASSERT_FALSE(counted.isEmpty());
                EXPECT_GE(counted.firstKey(), span.Low);
                EXPECT_LE(counted.lastKey(), span.High);
                if (shape != TShape::Previous) {
                    EXPECT_EQ(counted.firstKey(), span.Low);
                    EXPECT_EQ(counted.lastKey(), span.High);
                }
            }
        }
    }
}

TEST(ShapeDistributionTest, TheGamesAddUpToAllTheirCombinations) {
    const struct {
        int K;
        int Highest;
        qint64 Combinations;
    } cases[] = {{6, 43, 6096454}, {5, 31, 169911}, {7, 37, 10295472}};
    for (const auto& c : cases) {
        EXPECT_EQ(Binomial(c.Highest, c.K), c.Combinations);
        for (TShape shape : AllShapes)
            EXPECT_EQ(ExactDistribution(shape, c.K, c.Highest, AllNumbers(c.K)).Total(),
                      c.Combinations)
                << ShapeName(shape).toStdString();
    }
    // 前回 of Loto 6 is hypergeometric: C(6, j) C(37, 6 - j).
    const TShapeDistribution previous =
        ExactDistribution(TShape::Previous, 6, 43, NumberMask(QVector<int>{3, 9, 18, 27, 36, 42}));
    EXPECT_EQ(previous.Counts, (QVector<qint64>{2324784, 2615382, 990675, 155400, 9990, 222, 1}));
}

TEST(ShapeDistributionTest, BinomialsAtTheEdges) {
    EXPECT_EQ(Binomial(0, 0), 1);
    EXPECT_EQ(Binomial(5, -1), 0);
    EXPECT_EQ(Binomial(5, 6), 0);
    EXPECT_EQ(Binomial(64, 32), Q_INT64_C(1832624140942590534));
    EXPECT_EQ(Binomial(99, 8), Q_INT64_C(171200862756));
}

} // namespace
