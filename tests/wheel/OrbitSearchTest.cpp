// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/OrbitSearch.h"

#include "WheelTestSupport.h"

#include <gtest/gtest.h>

#include <QtAlgorithms>
#include <algorithm>
#include <numeric>
#include <set>

namespace {

std::vector<int> OneTo(int v) {
    std::vector<int> numbers(static_cast<std::size_t>(v));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// The maps that make up a group, written out for the test: x -> x + 1 and x -> a x in each copy
// of the integers modulo m, and copy c to copy c + 1; the points past the copies stay.
quint32 Map(quint32 line, const TPointGroup& group, int which) {
    quint32 image = 0;
    for (int index = 0; index < 32; ++index) {
        if (((line >> index) & 1u) == 0)
            continue;
        int to = index;
        if (index < group.M * group.Copies) {
            const int copy = index / group.M, x = index % group.M;
            if (which == 0)
                to = copy * group.M + (x + 1) % group.M;
            else if (which == 1)
                to = copy * group.M + group.Multiplier * x % group.M;
            else
                to = (copy + 1) % group.Copies * group.M + x;
        }
        image |= quint32(1) << to;
    }
    return image;
}

// Coverings that the search finds as unions of orbits, each of the best known size: every line
// has k of the v indices, no line comes twice, every t-set is covered (counted by brute force),
// and each of the group's maps carries the covering onto itself.
TEST(OrbitSearchTest, FindsCoveringsMadeOfWholeOrbits) {
    const struct {
        int V, K, T;
        TPointGroup Group;
        int Size;
    } cases[] = {
        {16, 6, 4, {16, 1, 1, false}, 152}, // translations alone
        {14, 6, 5, {7, 2, 3, false}, 371},  // two copies, with a multiplier
        {13, 7, 5, {13, 1, 3, false}, 78},
        {15, 6, 4, {3, 5, 2, false}, 117}, // five copies of a short cycle
        {15, 7, 4, {6, 2, 1, true}, 57},   // copies swapped, three fixed points
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "C(" << c.V << "," << c.K << "," << c.T << ") on " << c.Group.Copies
                     << " x Z" << c.Group.M << " times " << c.Group.Multiplier);
        TOrbitSearch search(c.V, c.K, c.T, c.Group, 5);
        ASSERT_TRUE(search.Valid());
        search.Run(400000, c.Size);
        const std::vector<TLineMask> covering = search.Best();
        EXPECT_EQ(search.BestSize(), c.Size);
        ASSERT_EQ(static_cast<int>(covering.size()), search.BestSize());
        const std::set<TLineMask> lines(covering.begin(), covering.end());
        EXPECT_EQ(lines.size(), covering.size());
        for (const TLineMask line : covering) {
            EXPECT_EQ(static_cast<int>(qPopulationCount(line)), c.K);
            EXPECT_LT(line, quint32(1) << c.V);
        }
        EXPECT_EQ(UncoveredByBruteForce(OneTo(c.V), AsLines(covering), c.T), 0);
        for (int which = 0; which < (c.Group.TurnCopies ? 3 : 2); ++which) {
            std::set<TLineMask> images;
            for (const TLineMask line : covering)
                images.insert(Map(line, c.Group, which));
            EXPECT_EQ(images, lines) << "map " << which;
        }
    }
}

// The order of each candidate group, as the search counts its elements, is what its maps make:
// m translations times the order of the multiplier, times the copies when they are turned.
TEST(OrbitSearchTest, CandidateGroupsHaveTheirOrders) {
    for (int v = 7; v <= 16; ++v) {
        const std::vector<TPointGroup> groups = CandidateGroups(v);
        ASSERT_FALSE(groups.empty()) << v;
        for (const TPointGroup& group : groups) {
            SCOPED_TRACE(testing::Message()
                         << "v " << v << ": " << group.Copies << " x Z" << group.M << " times "
                         << group.Multiplier << (group.TurnCopies ? ", turned" : ""));
            EXPECT_LE(group.M * group.Copies, v);
            int order = 1;
            for (int power = group.Multiplier % group.M; power != 1;
                 power = power * group.Multiplier % group.M)
                ++order;
            const int elements = group.M * order * (group.TurnCopies ? group.Copies : 1);
            const std::size_t expected = static_cast<std::size_t>(elements);
            const TOrbitSearch search(v, 5, 3, group, 1);
            ASSERT_TRUE(search.Valid());
            EXPECT_EQ(search.GroupOrder(), expected);
        }
    }
}

// The race runs each search a slice at a time: slices of any length, and the same seed, give the
// same covering as one long run; another seed goes its own way.
TEST(OrbitSearchTest, ReplaysFromItsSeedWhateverTheSlices) {
    const TPointGroup group{5, 3, 1, false};
    TOrbitSearch whole(16, 5, 4, group, 9), sliced(16, 5, 4, group, 9), other(16, 5, 4, group, 10);
    whole.Run(30000, 0);
    for (int slice = 0; slice < 30000; slice += 700)
        sliced.Run(std::min(700, 30000 - slice), 0);
    other.Run(30000, 0);
    EXPECT_EQ(sliced.Steps(), whole.Steps());
    EXPECT_EQ(sliced.Best(), whole.Best());
    EXPECT_NE(other.Best(), whole.Best());
}

TEST(OrbitSearchTest, RefusesGroupsThatDoNotActOnThePoints) {
    const TPointGroup groups[] = {
        {1, 1, 1, false},  // no cycle
        {6, 3, 1, false},  // 18 points on 16
        {8, 2, 2, false},  // 2 is no unit modulo 8
        {16, 1, 3, false}, // fine, to show the others fail for their reason
    };
    for (const TPointGroup& group : groups)
        EXPECT_EQ(TOrbitSearch(16, 6, 4, group, 1).Valid(), group.Multiplier == 3) << group.M;
}

} // namespace
