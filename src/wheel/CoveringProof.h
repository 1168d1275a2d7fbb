// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <vector>

// The proof of a wheel's guarantee, exhaustive and on the numbers themselves: every line holds k
// different numbers, all among the chosen ones, and every t-subset of the chosen numbers lies in
// at least one line. It shares nothing with the search: its own mapping of the numbers, its own
// enumeration of subsets, a sorted list instead of counts by rank.
struct TCoveringProof {
    // The chosen numbers are different from each other, and so is every line, which holds
    // exactly k of them.
    bool LinesValid = false;
    // The t-subsets of the chosen numbers that were checked (all of them when LinesValid), and
    // those among them that no line holds.
    qint64 Checked = 0;
    qint64 Uncovered = 0;

    bool Holds() const { return LinesValid && Uncovered == 0; }
};

// For 1 <= t <= k and at most 64 chosen numbers.
TCoveringProof ProveCovering(const std::vector<int>& chosen,
                             const std::vector<std::vector<int>>& lines, int k, int t);
