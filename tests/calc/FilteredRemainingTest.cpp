// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FilteredRemaining.h"

#include "calc/ResultTable.h"
#include "game/Game.h"

#include "CalcTestSupport.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

TShapeFilter Filter(std::initializer_list<std::pair<TShape, TShapeSpan>> ranges) {
    TShapeFilter filter;
    for (const auto& range : ranges)
        filter.SetRange(range.first, range.second);
    return filter;
}

// The combinations of k of the candidates that pass and are not listed, one by one.
qint64 Enumerated(const TCandidates& candidates, int k, int highest, quint64 previous,
                  const TShapeFilter& filter, const QVector<QVector<int>>& listed) {
    QVector<int> pool;
    for (int number = 1; number <= highest; ++number) {
        if (candidates.IsCandidate(number))
            pool << number;
    }
    QSet<QVector<int>> isListed(listed.begin(), listed.end());
    const TShapeMatcher matcher(filter, highest, previous);
    qint64 count = 0;
    QVector<int> at(k);
    for (int i = 0; i < k; ++i)
        at[i] = i;
    while (pool.size() >= k) {
        QVector<int> combination;
        for (int i : at)
            combination << pool[i];
        if (matcher.Passes(combination.constData(), k) && !isListed.contains(combination))
            ++count;
        int i = k - 1;
        while (i >= 0 && at[i] == pool.size() - k + i)
            --i;
        if (i < 0)
            break;
        ++at[i];
        for (int j = i + 1; j < k; ++j)
            at[j] = at[j - 1] + 1;
    }
    return count;
}

// Mini Loto with 3, 10 and 30 switched off. The listed rows hold five combinations of the
// candidates, which pass some filters and not others, and one with 3, switched off since it was
// listed.
TEST(FilteredRemainingTest, CountsTheCombinationsThatPassAndAreNotListed) {
    const TGame& game = TGame::MiniLoto();
    TCandidates candidates = TCandidates::ForGame(game);
    for (int number : {3, 10, 30})
        candidates.SetState(number, true, true);
    const QVector<int> newest = {1, 2, 9, 17, 28};
    const quint64 previous = NumberMask(newest);
    const TShapeTable table = TShapeTable::Count(5, 31, candidates.CandidateMask(), previous);
    ASSERT_TRUE(table.IsFor(5, 31, candidates.CandidateMask(), previous));
    const QVector<QVector<int>> listed = {
        {1, 2, 4, 5, 6},   {1, 9, 17, 20, 31}, {11, 12, 13, 14, 15},
        {1, 2, 9, 17, 28}, {3, 9, 17, 20, 31}, {4, 8, 15, 16, 23},
    };
    TResultTable results;
    results.Reset(game);
    int nextRow = 1;
    for (const QVector<int>& combination : listed)
        nextRow = results.AddCombination(nextRow, combination.constData());

    const TShapeFilter filters[] = {
        TShapeFilter(),
        Filter({{TShape::Sum, {40, 90}}}),
        Filter({{TShape::Previous, {2, 5}}}),
        Filter({{TShape::Consecutive, {2, 4}}, {TShape::Small, {3, 5}}}),
        Filter({{TShape::Sum, {15, 15}}}),
    };
    for (const TShapeFilter& filter : filters) {
        SCOPED_TRACE(filter.Text().toStdString());
        const qint64 expected = Enumerated(candidates, 5, 31, previous, filter, listed);
        EXPECT_EQ(FilteredRemaining(table, filter, results.Index()), expected);
        EXPECT_EQ(FilteredRemaining(table, filter, listed), expected);
    }
    // Without a filter: all combinations of the 28 candidates less the five listed ones.
    EXPECT_EQ(FilteredRemaining(table, TShapeFilter(), listed), Binomial(28, 5) - 5);
}

TEST(FilteredRemainingTest, NothingRemainsWhenNothingPassesOrAllThatPassIsListed) {
    const TCandidates eight = OnlyCandidates({2, 5, 11, 17, 23, 29, 36, 41});
    const TShapeTable table = TShapeTable::Count(6, 43, eight.CandidateMask(), 0);
    // Six odd numbers: 5 11 17 23 29 41 only.
    const TShapeFilter sixOdd = Filter({{TShape::Odd, {6, 6}}});
    const TShapeFilter noneOdd = Filter({{TShape::Odd, {0, 3}}});
    TResultTable results;
    results.Reset(TGame::Loto6());
    EXPECT_EQ(FilteredRemaining(table, noneOdd, results.Index()), 0);
    EXPECT_EQ(FilteredRemaining(table, sixOdd, results.Index()), 1);
    const int allOdd[] = {5, 11, 17, 23, 29, 41};
    results.AddCombination(1, allOdd);
    EXPECT_EQ(FilteredRemaining(table, sixOdd, results.Index()), 0);
    EXPECT_EQ(FilteredRemaining(table, TShapeFilter(), results.Index()), 27);
}

} // namespace
