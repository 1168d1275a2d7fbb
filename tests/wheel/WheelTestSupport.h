// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Checks of the tests' own, written plainly and apart from the code under test.

using TTestLines = std::vector<std::vector<int>>;

// The t-subsets of `chosen` that no line holds, counted by brute force: every t-subset against
// every line.
long long UncoveredByBruteForce(const std::vector<int>& chosen, const TTestLines& lines, int t);

// Every r-subset of `items`, in lexicographic order of positions.
// The lines of a covering given as bit masks (bit i: number i + 1), as lists of numbers.
TTestLines AsLines(const std::vector<std::uint32_t>& masks);

TTestLines Subsets(const std::vector<int>& items, int r);

// One row of the table of best known coverings (bench/wheel/coverings-records.tsv).
struct TRecordRow {
    int V, K, T, Record, Bound;
};
std::vector<TRecordRow> ReadRecords();
