// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Random.h"
#include "calc/Clock.h"
#include "common/MockClock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(RandomSourceTest, FollowsTheCongruenceFromAKnownSeed) {
    // From RandomSeed = 1, n = 100:
    //   1 * 134775813 + 1 = 134775814;  134775814 * 100 = 13477581400;
    //     13477581400 div 2^32 = 3 (3.14).
    //   134775814 * 134775813 + 1 = 18164519904586783 = 4229256 * 2^32 + 3698175007;
    //     3698175007 * 100 = 369817500700, div 2^32 = 86 (86.10).
    //   3698175007 * 134775813 + 1 = 498424543184705692 = 116048507 * 2^32 + 870078620;
    //     870078620 * 100 = 87007862000, div 2^32 = 20 (20.26).
    TRandomSource random;
    random.RandomSeed = 1;
    const struct {
        int Value;
        quint32 Seed;
    } expected[] = {{3, 134775814u}, {86, 3698175007u}, {20, 870078620u}};
    for (const auto& step : expected) {
        EXPECT_EQ(random.RandomInt(100), step.Value);
        EXPECT_EQ(random.RandomSeed, step.Seed);
    }
}

TEST(RandomSourceTest, WorksOnUnsignedValuesAtTheTopOfTheRange) {
    // 1298181734 * 134775813 + 1 = 2^32 - 1 (mod 2^32): the largest state. As an unsigned
    // value it gives the top of the range, n - 1; read as signed it would be negative.
    TRandomSource random;
    random.RandomSeed = 1298181734u;
    EXPECT_EQ(random.RandomInt(2147483647), 2147483646);
    EXPECT_EQ(random.RandomSeed, 4294967295u);
    // With n = 1 every state gives 0.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(random.RandomInt(1), 0);
}

TEST(RandomSourceTest, SeedsFromTheTimeOfDay) {
    // ms = 0: the state steps to 1, and (1 * 2147483647) div 2^32 = 0 becomes the seed.
    // ms = 12345: 12345 * 134775813 + 1 = 1663807411486 = 387 * 2^32 + 1655067934;
    //   1655067934 * 2147483647 div 2^32 = 827533967 - 1655067934 / 2^32, rounded down
    //   827533966.
    const struct {
        quint32 Ms;
        quint32 Seed;
    } cases[] = {{0, 0}, {12345, 827533966u}};
    for (const auto& c : cases) {
        TRandomSource random;
        random.RandomSeed = 99;
        SeedFromTimeOfDay(random, c.Ms);
        EXPECT_EQ(random.RandomSeed, c.Seed) << c.Ms;
    }
}

TEST(ClockTest, MockClockReplacesTheSystemClockForItsLifetime) {
    {
        TMockClock clock(45296789u);
        EXPECT_EQ(TClock::MillisecondsSinceMidnightUtc(), 45296789u);
    }
    const int before = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
    const quint32 now = TClock::MillisecondsSinceMidnightUtc();
    const int after = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
    if (after >= before) { // not across midnight
        EXPECT_GE(now, quint32(before));
        EXPECT_LE(now, quint32(after));
    }
}

} // namespace
