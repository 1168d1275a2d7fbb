// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelSearch.h"

#include "Exception.h"
#include "WheelTestSupport.h"
#include "wheel/WheelMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace {

std::vector<int> OneTo(int v) {
    std::vector<int> numbers(static_cast<std::size_t>(v));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TWheelRequest Request(int k, int highest, std::vector<int> numbers, int t) {
    TWheelRequest request;
    request.K = k;
    request.Highest = highest;
    request.Numbers = std::move(numbers);
    request.Guarantee = t;
    return request;
}

// A wheel as it must come back: k different numbers per line, all chosen, in ascending order,
// the lines in lexicographic order, and every t-subset covered (counted by brute force).
void ExpectProvenWheel(const TWheelRequest& request, const TWheelResult& result) {
    ASSERT_FALSE(result.Lines.empty());
    for (const std::vector<int>& line : result.Lines) {
        ASSERT_EQ(static_cast<int>(line.size()), request.K);
        EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
        EXPECT_EQ(std::adjacent_find(line.begin(), line.end()), line.end());
        for (const int number : line)
            EXPECT_NE(std::find(request.Numbers.begin(), request.Numbers.end(), number),
                      request.Numbers.end());
    }
    EXPECT_TRUE(std::is_sorted(result.Lines.begin(), result.Lines.end()));
    EXPECT_EQ(UncoveredByBruteForce(request.Numbers, result.Lines, request.Guarantee), 0);
    EXPECT_GE(static_cast<qint64>(result.Lines.size()), result.LowerBound);
}

// The wheel of C(v, k, t) on the numbers 1 to v for a seed within a step limit (the time limit
// far beyond what it needs, so the outcome is the same on any machine), proven and not stopped.
TWheelResult ProvenWheelOfOneTo(int v, int k, int t, quint64 seed, quint64 steps) {
    const TWheelRequest request = Request(k, 43, OneTo(v), t);
    TWheelOptions options;
    options.Seed = seed;
    options.StepLimit = steps;
    options.TimeLimitMs = 120000;
    TWheelResult result = FindWheel(request, options);
    ExpectProvenWheel(request, result);
    EXPECT_FALSE(result.Stopped);
    return result;
}

// Cells whose covering number is known. Where it equals the Schönheim bound the search stops as
// soon as it gets there; elsewhere it runs to its step limit, so that the outcome is the same on
// any machine. The time limit is far beyond what any of them needs.
TEST(WheelSearchTest, ReachesKnownOptimalSizes) {
    const struct {
        int V, K, T, Size;
    } cases[] = {
        {7, 5, 2, 3},    {10, 6, 3, 10}, {12, 6, 3, 15}, {11, 6, 3, 11},
        {14, 5, 2, 12},  {13, 6, 2, 7},  {15, 7, 3, 15}, {11, 5, 4, 66},
        {12, 6, 5, 132}, {17, 5, 3, 68}, {21, 5, 2, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.V << "," << c.K << "," << c.T << ")");
        const TWheelResult result = ProvenWheelOfOneTo(c.V, c.K, c.T, 7, 200000);
        EXPECT_EQ(static_cast<int>(result.Lines.size()), c.Size);
        EXPECT_EQ(result.LowerBound, SchoenheimBound(c.V, c.K, c.T));
    }
}

// Cells where the best known covering is a union of orbits that the race finds, while the search
// over lines alone stops well short of it within its steps. The race has a fixed amount of work
// of its own, beside the step limit, so the outcome is the same on any machine.
TEST(WheelSearchTest, TheRaceOverOrbitsReachesBestKnownSizes) {
    const struct {
        int V, K, T, Size;
    } cases[] = {{16, 6, 4, 152}, {14, 6, 5, 371}, {16, 6, 5, 808}, {13, 7, 5, 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.V << "," << c.K << "," << c.T << ")");
        const TWheelResult result = ProvenWheelOfOneTo(c.V, c.K, c.T, 11, 20000);
        EXPECT_LE(static_cast<int>(result.Lines.size()), c.Size);
    }
}

TEST(WheelSearchTest, UsesTheChosenNumbersAndReplaysFromItsSeed) {
    const TWheelRequest request =
        Request(6, 43, {41, 3, 22, 8, 15, 30, 43, 21, 1, 36, 17, 12, 27}, 4);
    TWheelOptions options;
    options.Seed = 2024;
    options.StepLimit = 30000;
    options.TimeLimitMs = 120000;
    const TWheelResult first = FindWheel(request, options);
    ExpectProvenWheel(request, first);
    EXPECT_EQ(first.Lines, FindWheel(request, options).Lines);
}

// 中止: a stop raised while the search runs, or before it starts, brings back a proven wheel at
// once. The cell is one where the search cannot reach the bound (144 < 152, the best known), so
// only the stop ends it before the time limit of a minute: a search that did not stop would fail
// the test by its result, not by its time.
TEST(WheelSearchTest, StopReturnsTheBestProvenWheel) {
    const TWheelRequest request = Request(6, 43, OneTo(16), 4);
    TWheelOptions options;
    options.TimeLimitMs = 60000;
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "before the start" : "while it runs");
        std::atomic<bool> stop{before};
        std::vector<TWheelProgress> reports;
        TWheelControl control;
        control.Stop = &stop;
        control.ProgressIntervalMs = 0;
        control.OnProgress = [&](const TWheelProgress& progress) {
            reports.push_back(progress);
            if (reports.size() == 20)
                stop = true;
        };
        const TWheelResult result = FindWheel(request, options, control);
        EXPECT_TRUE(result.Stopped);
        ExpectProvenWheel(request, result);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().LowerBound, SchoenheimBound(16, 6, 4));
        EXPECT_EQ(reports.back().BestLines, static_cast<int>(result.Lines.size()));
        // The search ends within the slice that raised the stop: a report or two more at most.
        if (before)
            EXPECT_EQ(reports.size(), 1u);
        else
            EXPECT_LE(reports.size(), 23u);
    }
}

TEST(WheelSearchTest, ReportsOnlyProvenSizesNeverGrowing) {
    const TWheelRequest request = Request(5, 31, OneTo(16), 3);
    TWheelOptions options;
    options.Seed = 3;
    options.StepLimit = 50000;
    options.TimeLimitMs = 120000;
    std::vector<int> sizes;
    TWheelControl control;
    control.ProgressIntervalMs = 0;
    control.OnProgress = [&](const TWheelProgress& progress) {
        sizes.push_back(progress.BestLines);
    };
    const TWheelResult result = FindWheel(request, options, control);
    ExpectProvenWheel(request, result);
    ASSERT_FALSE(sizes.empty());
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    EXPECT_EQ(sizes.back(), static_cast<int>(result.Lines.size()));
}

// A time limit too short for any search still returns the greedy wheel, proven.
TEST(WheelSearchTest, ATimeLimitOfNothingStillGivesAProvenWheel) {
    const TWheelRequest request = Request(6, 43, OneTo(20), 4);
    TWheelOptions options;
    options.TimeLimitMs = 0;
    const TWheelResult result = FindWheel(request, options);
    ExpectProvenWheel(request, result);
    EXPECT_EQ(result.Steps, 0u);
}

TEST(WheelSearchTest, RefusesRequestsItCannotServe) {
    const struct {
        const char* Name;
        TWheelRequest Request;
    } cases[] = {
        {"a number above the game's highest", Request(6, 43, {1, 2, 3, 4, 5, 6, 44}, 3)},
        {"a number below 1", Request(6, 43, {0, 2, 3, 4, 5, 6, 7}, 3)},
        {"a number twice", Request(6, 43, {1, 2, 3, 4, 5, 6, 6}, 3)},
        {"v = k", Request(6, 43, OneTo(6), 3)},
        {"v = 26", Request(6, 43, OneTo(26), 3)},
        {"t = 1", Request(6, 43, OneTo(10), 1)},
        {"t = k", Request(6, 43, OneTo(10), 6)},
        {"k = 9", Request(9, 43, OneTo(12), 3)},
        {"k = 2", Request(2, 43, OneTo(5), 2)},
        {"a game of no more numbers than a line", Request(6, 6, OneTo(7), 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(WheelRequestProblem(c.Request).isEmpty());
        EXPECT_THROW(FindWheel(c.Request, TWheelOptions()), Exception);
    }
    EXPECT_TRUE(WheelRequestProblem(Request(8, 99, OneTo(25), 7)).isEmpty());
}

} // namespace
