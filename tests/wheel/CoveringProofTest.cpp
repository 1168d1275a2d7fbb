// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/CoveringProof.h"

#include "WheelTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Random sets of lines on small cases, some coverings, most not: the proof's count of
// uncovered t-subsets must be the brute-force count.
TEST(CoveringProofTest, CountsWhatBruteForceCounts) {
    const struct {
        std::vector<int> Chosen;
        int K, T;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 3, 2},
        {{2, 5, 9, 11, 17, 23, 30, 31}, 5, 3},
        {{4, 8, 15, 16, 23, 42, 7, 1, 9}, 6, 4},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 2},
        {{10, 20, 30, 31, 32, 33, 34, 35, 36}, 7, 5},
    };
    std::mt19937 random(25);
    for (const auto& c : cases) {
        const TTestLines all = Subsets(c.Chosen, c.K);
        for (int lines = 0; lines <= 3 * static_cast<int>(c.Chosen.size()); lines += 2) {
            SCOPED_TRACE(testing::Message() << "k " << c.K << " t " << c.T << " lines " << lines);
            TTestLines wheel;
            for (int i = 0; i < lines; ++i)
                wheel.push_back(all[random() % all.size()]);
            const TCoveringProof proof = ProveCovering(c.Chosen, wheel, c.K, c.T);
            const long long expected = UncoveredByBruteForce(c.Chosen, wheel, c.T);
            EXPECT_TRUE(proof.LinesValid);
            EXPECT_EQ(proof.Uncovered, expected);
            EXPECT_EQ(proof.Checked, static_cast<qint64>(Subsets(c.Chosen, c.T).size()));
            EXPECT_EQ(proof.Holds(), expected == 0);
        }
        // The full wheel covers everything.
        EXPECT_TRUE(ProveCovering(c.Chosen, all, c.K, c.T).Holds());
    }
}

// The Fano plane covers every pair of seven numbers with seven lines, each pair once: without
// any one of its lines, exactly that line's three pairs are uncovered.
TEST(CoveringProofTest, AWheelWithoutOneOfItsLinesFails) {
    const std::vector<int> chosen = {3, 9, 14, 20, 27, 33, 40};
    const TTestLines fano = {{3, 9, 20},  {9, 14, 27}, {14, 20, 33}, {20, 27, 40},
                             {27, 33, 3}, {33, 40, 9}, {40, 3, 14}};
    ASSERT_TRUE(ProveCovering(chosen, fano, 3, 2).Holds());
    for (std::size_t left = 0; left < fano.size(); ++left) {
        SCOPED_TRACE(left);
        TTestLines wheel = fano;
        wheel.erase(wheel.begin() + static_cast<std::ptrdiff_t>(left));
        const TCoveringProof proof = ProveCovering(chosen, wheel, 3, 2);
        EXPECT_FALSE(proof.Holds());
        EXPECT_EQ(proof.Uncovered, 3);
    }
}

TEST(CoveringProofTest, RejectsLinesThatAreNotLinesOfTheChosenNumbers) {
    const std::vector<int> chosen = {1, 2, 3, 4, 5, 6, 7, 8};
    const TTestLines full = Subsets(chosen, 5);
    const struct {
        const char* Name;
        std::vector<int> Chosen;
        std::vector<int> Extra;
    } cases[] = {
        {"a number not chosen", chosen, {1, 2, 3, 4, 9}},
        {"a number twice", chosen, {1, 2, 3, 4, 4}},
        {"too few numbers", chosen, {1, 2, 3, 4}},
        {"too many numbers", chosen, {1, 2, 3, 4, 5, 6}},
        {"chosen numbers repeated", {1, 2, 3, 4, 5, 6, 7, 8, 8}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLines wheel = full;
        wheel.push_back(c.Extra);
        const TCoveringProof proof = ProveCovering(c.Chosen, wheel, 5, 3);
        EXPECT_FALSE(proof.LinesValid);
        EXPECT_FALSE(proof.Holds());
    }
}

} // namespace
