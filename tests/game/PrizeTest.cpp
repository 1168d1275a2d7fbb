// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Prize.h"

#include "game/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(PrizeTest, TierOfMainMatchesAndBonus) {
    const struct {
        const TGame& Game;
        int Main;
        bool Bonus;
        int Tier; // 0: no prize
    } cases[] = {
        {TGame::Loto6(), 6, false, 1},
        {TGame::Loto6(), 5, true, 2},
        {TGame::Loto6(), 5, false, 3},
        // The bonus counts for 2等 only.
        {TGame::Loto6(), 4, true, 4},
        {TGame::Loto6(), 4, false, 4},
        {TGame::Loto6(), 3, true, 5},
        {TGame::Loto6(), 3, false, 5},
        {TGame::Loto6(), 2, true, 0},
        {TGame::Loto6(), 2, false, 0},
        {TGame::Loto6(), 0, false, 0},
        {TGame::MiniLoto(), 5, false, 1},
        {TGame::MiniLoto(), 4, true, 2},
        {TGame::MiniLoto(), 4, false, 3},
        {TGame::MiniLoto(), 3, true, 4},
        {TGame::MiniLoto(), 3, false, 4},
        {TGame::MiniLoto(), 2, true, 0},
        {TGame::MiniLoto(), 1, false, 0},
        // Mini Loto has no sixth number.
        {TGame::MiniLoto(), 6, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Game.ListName().toStdString() << " " << c.Main
                                        << " main, bonus " << c.Bonus);
        EXPECT_EQ(PrizeTierOf(c.Game, c.Main, c.Bonus).Number(), c.Tier);
    }
    EXPECT_EQ(PrizeTierCount(TGame::Loto6()), 5);
    EXPECT_EQ(PrizeTierCount(TGame::MiniLoto()), 4);
}

// Loto 7 pays six tiers; its lowest asks for a bonus number, either or both of its two.
TEST(PrizeTest, Loto7TiersByMainAndBonusMatches) {
    const struct {
        int Main;
        int Bonus; // bonus numbers among the line's numbers
        int Tier;  // 0: no prize
    } cases[] = {
        {7, 0, 1}, {6, 1, 2}, {6, 2, 2}, {6, 0, 3}, {5, 2, 4}, {5, 0, 4}, {4, 1, 5},
        {4, 0, 5}, {3, 1, 6}, {3, 2, 6}, {3, 0, 0}, {2, 2, 0}, {1, 0, 0}, {0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Main << " main, " << c.Bonus << " bonus");
        EXPECT_EQ(PrizeTierOf(TGame::Loto7(), c.Main, c.Bonus).Number(), c.Tier);
    }
    EXPECT_EQ(PrizeTierCount(TGame::Loto7()), 6);
}

TEST(PrizeTest, TierNamesAndOrder) {
    const struct {
        int Number;
        int Kept; // what FromNumber keeps of it
        const char* Name;
    } cases[] = {
        {1, 1, "1等"}, {2, 2, "2等"}, {5, 5, "5等"}, {6, 6, "6等"},
        {0, 0, ""},    {7, 0, ""},    {-1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        const TPrizeTier tier = TPrizeTier::FromNumber(c.Number);
        EXPECT_EQ(tier.Number(), c.Kept);
        EXPECT_EQ(tier.IsPrize(), c.Kept != 0);
        EXPECT_EQ(tier.Name(), QString::fromUtf8(c.Name));
    }
    const TPrizeTier none;
    const TPrizeTier first = TPrizeTier::FromNumber(1);
    const TPrizeTier fifth = TPrizeTier::FromNumber(5);
    EXPECT_TRUE(first.IsBetterThan(fifth));
    EXPECT_FALSE(fifth.IsBetterThan(first));
    EXPECT_TRUE(fifth.IsBetterThan(none));
    EXPECT_FALSE(none.IsBetterThan(fifth));
    EXPECT_FALSE(none.IsBetterThan(none));
    EXPECT_FALSE(first.IsBetterThan(first));
}

} // namespace
