// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/KnownCoverings.h"

#include "WheelTestSupport.h"
#include "wheel/CoveringProof.h"
#include "wheel/OrbitCoverings.h"
#include "wheel/WheelMath.h"

#include <gtest/gtest.h>

#include <QtAlgorithms>
#include <algorithm>
#include <array>

namespace {

// The Steiner systems derived from the octads, each with exactly the lines that the Schönheim
// bound asks for, and coverings of fewer points made from them by deleting points.
TEST(KnownCoveringsTest, DerivedDesignsOfTheOctadsCoverEveryTSet) {
    const struct {
        int V, K, T;
        std::size_t Lines; // 0: not more than the design the points were deleted from
    } cases[] = {
        {24, 8, 5, 759}, {23, 7, 4, 253}, {22, 6, 3, 77}, {21, 5, 2, 21},
        {22, 7, 4, 0},   {20, 7, 4, 0},   {21, 6, 3, 0},  {17, 6, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.V << "," << c.K << "," << c.T << ")");
        const std::vector<TLineMask> covering = KnownCovering(c.V, c.K, c.T);
        ASSERT_FALSE(covering.empty());
        if (c.Lines > 0) {
            EXPECT_EQ(covering.size(), c.Lines);
            EXPECT_EQ(static_cast<qint64>(covering.size()), SchoenheimBound(c.V, c.K, c.T));
        } else {
            EXPECT_LE(covering.size(), KnownCovering(16 + c.K, c.K, c.T).size());
        }
        std::vector<int> points(static_cast<std::size_t>(c.V));
        for (int i = 0; i < c.V; ++i)
            points[static_cast<std::size_t>(i)] = i + 1;
        for (const TLineMask line : covering) {
            EXPECT_EQ(static_cast<int>(qPopulationCount(line)), c.K);
            EXPECT_LT(line, quint32(1) << c.V);
        }
        EXPECT_EQ(UncoveredByBruteForce(points, AsLines(covering), c.T), 0);
    }
}

// Points added to a design: with the parts of the smaller kind from the greedy covering, and for
// t - 1 = 1 from the construction's own lines through every point. The sizes where the parts are
// known exactly: 253 + 104 and 77 + 27.
TEST(KnownCoveringsTest, AddingPointsToADesignKeepsEveryTSetCovered) {
    const TSubCovering greedy = [](int v, int k, int t) {
        return TCoveringSearch(v, k, t, 1).Greedy(TCoveringSearch::TGreedyOrder::Ordered);
    };
    std::vector<std::array<int, 3>> parts;
    const TSubCovering counted = [&](int v, int k, int t) {
        parts.push_back({v, k, t});
        return greedy(v, k, t);
    };
    const struct {
        int V, K, T;
        std::size_t Lines; // 0: whatever the greedy parts give
    } cases[] = {
        {24, 7, 4, 0}, {23, 6, 3, 0}, {25, 6, 3, 0}, {22, 5, 2, 21 + 6}, {25, 8, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.V << "," << c.K << "," << c.T << ")");
        parts.clear();
        const std::vector<TLineMask> covering = DesignCovering(c.V, c.K, c.T, counted);
        ASSERT_FALSE(covering.empty());
        if (c.Lines > 0) {
            EXPECT_EQ(covering.size(), c.Lines);
        }
        for (const auto& [v, k, t] : parts) {
            EXPECT_EQ(k, c.K - 1);
            EXPECT_EQ(t, c.T - 1);
            EXPECT_LT(v, c.V);
        }
        std::vector<int> points(static_cast<std::size_t>(c.V));
        for (int i = 0; i < c.V; ++i)
            points[static_cast<std::size_t>(i)] = i + 1;
        for (const TLineMask line : covering)
            EXPECT_EQ(static_cast<int>(qPopulationCount(line)), c.K);
        EXPECT_EQ(UncoveredByBruteForce(points, AsLines(covering), c.T), 0);
    }
    // With exact parts: C(23, 6, 3) = 104 from S(3, 6, 22) and the 27 lines of C(22, 5, 2).
    const TSubCovering exact = [&](int v, int k, int t) {
        return v == 22 && k == 5 && t == 2 ? DesignCovering(22, 5, 2, greedy) : greedy(v, k, t);
    };
    EXPECT_EQ(DesignCovering(22, 5, 2, greedy).size(), 27u);
    EXPECT_EQ(DesignCovering(23, 6, 3, exact).size(), 104u);
}

// Unions of orbits of PSL(2, q): S(5, 6, 24) and S(5, 6, 12), and through one of their points
// S(4, 5, 23) and S(4, 5, 11).
TEST(KnownCoveringsTest, OrbitsOfTheProjectiveLineGiveSteinerSystems) {
    const struct {
        int V, K, T;
        std::size_t Lines;
    } cases[] = {{24, 6, 5, 7084}, {12, 6, 5, 132}, {23, 5, 4, 1771}, {11, 5, 4, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.V << "," << c.K << "," << c.T << ")");
        const std::vector<TLineMask> covering = KnownCovering(c.V, c.K, c.T);
        EXPECT_EQ(covering.size(), c.Lines);
        std::vector<int> points(static_cast<std::size_t>(c.V));
        for (int i = 0; i < c.V; ++i)
            points[static_cast<std::size_t>(i)] = i + 1;
        // The largest are too many for the brute-force count: the proof, tested against it above,
        // checks them.
        EXPECT_TRUE(ProveCovering(points, AsLines(covering), c.K, c.T).Holds());
    }
    EXPECT_EQ(OrbitCovering(24, 6, 5).size(), 7084u);
    EXPECT_TRUE(OrbitCovering(16, 6, 4).empty()); // 15 is no prime
    EXPECT_TRUE(OrbitCovering(4, 3, 2).empty());  // 3 is too small
}

TEST(KnownCoveringsTest, OffersNothingWhereNoDesignFits) {
    for (const auto& [v, k, t] :
         {std::array<int, 3>{25, 7, 4}, {23, 6, 3}, {22, 5, 2}, {16, 6, 4}, {10, 5, 3}, {15, 4, 1}})
        EXPECT_TRUE(KnownCovering(v, k, t).empty()) << v << " " << k << " " << t;
}

} // namespace
