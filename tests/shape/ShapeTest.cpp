// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Shape.h"

#include <gtest/gtest.h>

namespace {

// Values in the order sum, odd, small, consecutive, previous, last digit.
TEST(ShapeTest, ValuesOfCombinations) {
    const QVector<int> loto6Previous = {1, 13, 23, 33, 42, 43};
    const QVector<int> miniPrevious = {2, 12, 16, 17, 31};
    const struct {
        const char* What;
        int K;
        int Highest;
        QVector<int> Numbers;
        QVector<int> Previous;
        TShapeValues Expected;
    } cases[] = {
        {"Loto 6, all consecutive from 1",
         6,
         43,
         {1, 2, 3, 4, 5, 6},
         loto6Previous,
         {21, 3, 6, 5, 1, 1}},
        {"Loto 6, all consecutive up to 43",
         6,
         43,
         {38, 39, 40, 41, 42, 43},
         loto6Previous,
         {243, 3, 0, 5, 2, 1}},
        {"Loto 6, all odd, none consecutive, five ending in 1",
         6,
         43,
         {1, 11, 21, 31, 41, 43},
         loto6Previous,
         {148, 6, 3, 0, 2, 5}},
        {"Loto 6, 22 is small and 23 is not",
         6,
         43,
         {1, 8, 15, 22, 23, 43},
         loto6Previous,
         {112, 4, 4, 1, 3, 2}},
        {"Loto 6, numbers in any order",
         6,
         43,
         {43, 1, 2, 13, 3, 33},
         loto6Previous,
         {95, 5, 4, 2, 4, 4}},
        {"Loto 6, no past draw", 6, 43, {1, 2, 3, 4, 5, 6}, {}, {21, 3, 6, 5, 0, 1}},
        {"Mini Loto, all consecutive from 1",
         5,
         31,
         {1, 2, 3, 4, 5},
         miniPrevious,
         {15, 3, 5, 4, 1, 1}},
        {"Mini Loto, all consecutive up to 31",
         5,
         31,
         {27, 28, 29, 30, 31},
         miniPrevious,
         {145, 3, 0, 4, 1, 1}},
        {"Mini Loto, all odd, four ending in 1",
         5,
         31,
         {1, 3, 11, 21, 31},
         miniPrevious,
         {67, 5, 3, 0, 1, 4}},
        {"Mini Loto, 16 is small and 17 is not",
         5,
         31,
         {16, 17, 20, 24, 30},
         miniPrevious,
         {107, 1, 1, 1, 2, 2}},
        {"Mini Loto, all even, none consecutive",
         5,
         31,
         {2, 4, 6, 8, 10},
         miniPrevious,
         {30, 0, 5, 0, 1, 1}},
        {"Seven of 37, 19 is small", 7, 37, {1, 2, 19, 20, 35, 36, 37}, {}, {150, 4, 3, 4, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ShapesOf(c.Numbers.constData(), c.K, c.Highest, NumberMask(c.Previous)),
                  c.Expected);
        TShapeValues values{};
        ASSERT_TRUE(ShapesOfRow(c.Numbers, c.K, c.Highest, NumberMask(c.Previous), values));
        EXPECT_EQ(values, c.Expected);
    }
}

TEST(ShapeTest, RowsThatAreNoCombinationOfTheGameHaveNoShape) {
    const QVector<int> rows[] = {
        {1, 2, 3, 4, 5},     {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 5},      {0, 2, 3, 4, 5, 6},
        {1, 2, 3, 4, 5, 44}, {-1, 2, 3, 4, 5, 6},   {1, 2, 3, 4, 5, 100000},
    };
    for (const QVector<int>& row : rows) {
        TShapeValues values = {7, 7, 7, 7, 7, 7};
        EXPECT_FALSE(ShapesOfRow(row, 6, 43, 0, values)) << row.size();
        EXPECT_EQ(values, (TShapeValues{7, 7, 7, 7, 7, 7}));
    }
}

TEST(ShapeTest, SpansOfTheGames) {
    const struct {
        int K;
        int Highest;
        int Small;
        std::array<TShapeSpan, ShapeCount> Spans;
    } cases[] = {
        {6, 43, 22, {{{21, 243}, {0, 6}, {0, 6}, {0, 5}, {0, 6}, {1, 5}}}},
        {5, 31, 16, {{{15, 145}, {0, 5}, {0, 5}, {0, 4}, {0, 5}, {1, 4}}}},
        {7, 37, 19, {{{28, 238}, {0, 7}, {0, 7}, {0, 6}, {0, 7}, {1, 4}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmallLimit(c.Highest), c.Small);
        for (TShape shape : AllShapes)
            EXPECT_EQ(ShapeSpan(shape, c.K, c.Highest), c.Spans[std::size_t(shape)])
                << c.K << " of " << c.Highest << ": " << ShapeName(shape).toStdString();
    }
}

TEST(ShapeTest, NamesAndMasks) {
    QStringList names;
    for (TShape shape : AllShapes)
        names << ShapeName(shape);
    EXPECT_EQ(names, (QStringList{QStringLiteral("合計"), QStringLiteral("奇数"),
                                  QStringLiteral("小"), QStringLiteral("連番"),
                                  QStringLiteral("前回"), QStringLiteral("下一桁")}));
    EXPECT_EQ(ShapeDescription(TShape::Small, 43), QStringLiteral("22 以下の数字の個数"));
    EXPECT_EQ(ShapeDescription(TShape::Small, 31), QStringLiteral("16 以下の数字の個数"));

    EXPECT_EQ(NumberMask(QVector<int>{1, 3, 63, 0, 64, -5}),
              (quint64(1) << 1) | (quint64(1) << 3) | (quint64(1) << 63));
    EXPECT_EQ(NewestDrawMask({}), 0u);
    EXPECT_EQ(NewestDrawMask({{1, 2}, {4, 5}}), (quint64(1) << 4) | (quint64(1) << 5));
}

} // namespace
