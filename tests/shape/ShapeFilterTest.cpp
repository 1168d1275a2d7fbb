// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeFilter.h"

#include "shape/ShapeTable.h"

#include "ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TShapeFilter Filter(std::initializer_list<std::pair<TShape, TShapeSpan>> ranges) {
    TShapeFilter filter;
    for (const auto& range : ranges)
        filter.SetRange(range.first, range.second);
    return filter;
}

TEST(ShapeFilterTest, RangesTheirTextAndEquality) {
    TShapeFilter filter;
    EXPECT_FALSE(filter.IsActive());
    EXPECT_EQ(filter.Text(), QString());
    filter.SetRange(TShape::Odd, 3, 3);
    filter.SetRange(TShape::Sum, 160, 100);
    EXPECT_TRUE(filter.IsActive());
    EXPECT_TRUE(filter.IsOn(TShape::Sum));
    EXPECT_EQ(filter.Range(TShape::Sum), (TShapeSpan{100, 160}));
    EXPECT_EQ(filter.Text(), QStringLiteral("合計 100～160、奇数 3"));

    TShapeFilter same = Filter({{TShape::Sum, {100, 160}}, {TShape::Odd, {3, 3}}});
    EXPECT_EQ(filter, same);
    same.SetRange(TShape::Odd, 3, 4);
    EXPECT_NE(filter, same);
    same.SetOff(TShape::Odd);
    EXPECT_NE(filter, same);
    filter.SetOff(TShape::Odd);
    EXPECT_EQ(filter, same);
    // The range of a shape that is off does not count.
    filter.SetRange(TShape::Small, 1, 2);
    filter.SetOff(TShape::Small);
    EXPECT_EQ(filter, same);
    filter.SetOff(TShape::Sum);
    EXPECT_FALSE(filter.IsActive());
}

// The fast test of the draw loop agrees with the values of every combination of a small game,
// for filters on each shape alone, on several, at the edges of the spans and beyond them.
TEST(ShapeFilterTest, MatcherAgreesWithTheValuesOfEveryCombination) {
    const int k = 5;
    const int highest = 15;
    const quint64 previous = NumberMask(QVector<int>{2, 3, 9, 10, 15});
    const int big = std::numeric_limits<int>::max();
    const TShapeFilter filters[] = {
        TShapeFilter(),
        Filter({{TShape::Sum, {30, 45}}}),
        Filter({{TShape::Sum, {15, 15}}}),
        Filter({{TShape::Odd, {3, 3}}}),
        Filter({{TShape::Small, {0, 2}}}),
        Filter({{TShape::Consecutive, {1, 4}}}),
        Filter({{TShape::Previous, {2, 5}}}),
        Filter({{TShape::LastDigit, {2, 2}}}),
        Filter({{TShape::Sum, {35, 45}}, {TShape::Odd, {2, 3}}, {TShape::Consecutive, {0, 0}}}),
        Filter({{TShape::Sum, {-big - 1, big}}, {TShape::LastDigit, {-5, 100}}}),
        Filter({{TShape::Odd, {6, 9}}}),
    };
    for (const TShapeFilter& filter : filters) {
        SCOPED_TRACE(filter.Text().toStdString());
        const TShapeMatcher matcher(filter, highest, previous);
        EXPECT_EQ(matcher.IsActive(), filter.IsActive());
        int passing = 0;
        ForEachCombination(AllNumbers(highest), k, [&](const int* combination) {
            const bool expected = filter.Accepts(ShapesOf(combination, k, highest, previous));
            ASSERT_EQ(matcher.Passes(combination, k), expected) << combination[0];
            passing += expected ? 1 : 0;
        });
        // Each filter here passes some combinations and drops others, but for the empty one,
        // the one beyond every span, and the one on six odd numbers of five.
        if (filter == filters[0] || filter == filters[9])
            EXPECT_EQ(passing, 3003);
        else if (filter == filters[10])
            EXPECT_EQ(passing, 0);
        else
            EXPECT_TRUE(passing > 0 && passing < 3003) << passing;
    }
}

TEST(ShapeFilterTest, SomeCombinationPassesOnlyWhenOneDoes) {
    const int k = 4;
    const int highest = 12;
    const quint64 previous = NumberMask(QVector<int>{1, 5, 6, 12});
    const quint64 all = AllNumbers(highest);
    const quint64 candidateSets[] = {all, Without(all, {1, 2, 3}), Without(all, {2, 4, 6, 8, 10}),
                                     NumberMask(QVector<int>{1, 3, 5, 7}),
                                     NumberMask(QVector<int>{1, 3, 5})};
    const TShapeFilter filters[] = {
        TShapeFilter(),
        Filter({{TShape::Sum, {10, 10}}}),
        Filter({{TShape::Odd, {0, 0}}}),
        Filter({{TShape::Consecutive, {3, 3}}}),
        Filter({{TShape::Previous, {3, 4}}, {TShape::Small, {2, 2}}}),
        Filter({{TShape::Sum, {16, 16}}, {TShape::Odd, {4, 4}}}),
    };
    for (const quint64 candidates : candidateSets) {
        for (const TShapeFilter& filter : filters) {
            SCOPED_TRACE(testing::Message() << candidates << " " << filter.Text().toStdString());
            bool any = false;
            ForEachCombination(candidates, k, [&](const int* combination) {
                any = any || filter.Accepts(ShapesOf(combination, k, highest, previous));
            });
            EXPECT_EQ(AnyCombinationPasses(filter, k, highest, candidates, previous), any);
        }
    }
    // Loto 6: a sum of 21 is 1 to 6 only; without 1 nothing passes, after going through every
    // combination.
    const TShapeFilter lowest = Filter({{TShape::Sum, {21, 21}}});
    EXPECT_TRUE(AnyCombinationPasses(lowest, 6, 43, AllNumbers(43), 0));
    EXPECT_FALSE(AnyCombinationPasses(lowest, 6, 43, Without(AllNumbers(43), {1}), 0));
    // A number above the game's highest, as a weighted list may hold: with 40 the sums run from
    // 50 to 54, without it 15.
    const quint64 withForty = NumberMask(QVector<int>{1, 2, 3, 4, 5, 40});
    EXPECT_TRUE(AnyCombinationPasses(Filter({{TShape::Sum, {50, 50}}}), 5, 31, withForty, 0));
    EXPECT_FALSE(AnyCombinationPasses(Filter({{TShape::Sum, {55, 60}}}), 5, 31, withForty, 0));
}

} // namespace
