// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/SubsetRanks.h"

#include <QtGlobal>
#include <vector>

// The lines of a (v, k, t) covering under construction and what they cover, kept up to date line
// by line and swap by swap for the search (CoveringSearch.h). Lines are k-index masks on the
// indices 0 to v - 1, numbered by their place; taking a line out moves the last line into its
// place.
//
// For each t-set (by rank): how many lines hold it, the exclusive-or of their places (which names
// the line when only one holds it), and a weight that the search raises while the t-set stays
// uncovered. For each line and index: the weight of the line's t-sets through the index that no
// other line holds, which is what swapping the index away would uncover. The uncovered t-sets
// are listed (ranks and masks side by side) so that one can be picked at random in constant time.
//
// On request it also lists, for each (t - 1)-set, the lines that hold it: the lines one index
// short of a t-set are then found without looking at every line. That costs work at every swap,
// and pays off only for coverings of many lines.
class TCoverage final {
public:
    // 2 <= t < k < v <= 25.
    TCoverage(int v, int k, int t);

    // No lines: every t-set uncovered, weights kept. Whether holders are listed is set here.
    void Clear(bool listHolders);
    void AddLine(quint32 line);
    void RemoveLineAt(std::size_t at);
    // Line `at` swaps index `out` (in the line) for index `in` (not in it).
    void Move(std::size_t at, int out, int in);
    // Raises the weight of every uncovered t-set by one.
    void RaiseWeights();

    const std::vector<quint32>& Lines() const { return FLines; }
    std::size_t LineCount() const { return FLines.size(); }
    const TSubsetRanks& Ranks() const { return FRanks; }
    quint32 Count(int rank) const { return FCounts[static_cast<std::size_t>(rank)]; }
    int Weight(int rank) const { return FWeights[static_cast<std::size_t>(rank)]; }

    std::size_t UncoveredCount() const { return FUncovered.size(); }
    const std::vector<int>& UncoveredRanks() const { return FUncovered; }
    const std::vector<quint32>& UncoveredMasks() const { return FUncoveredMasks; }

    // The weight of line `at`'s t-sets through `index` that no other line holds.
    int Exclusive(std::size_t at, int index) const { return FExclusive[Cell(at, index)]; }
    // How many of line `at`'s t-sets no other line holds.
    int ExclusiveCount(std::size_t at) const { return FExclusiveCounts[at]; }

    bool ListsHolders() const { return FListHolders; }
    // The lines that hold a (t - 1)-set, when holders are listed.
    const std::vector<int>& Holders(quint32 part) const {
        return FHolders[static_cast<std::size_t>(FPartRanks.Rank(part))];
    }

    // As masks of positions in a line of k indices: its t-subsets and (t - 1)-subsets.
    const std::vector<quint32>& SubsetPositions() const { return FSubsetPositions; }
    const std::vector<quint32>& PartPositions() const { return FPartPositions; }

private:
    std::size_t Cell(std::size_t at, int index) const {
        return at * static_cast<std::size_t>(FV) + static_cast<std::size_t>(index);
    }
    // One line more (line `at`) or one less holds the t-set.
    void Cover(quint32 tset, int at);
    void Uncover(quint32 tset, int at);
    // A t-set of line `at` becomes exclusive to it (a positive weight) or no longer is.
    void AddExclusive(int at, quint32 tset, int weight);
    void MarkCovered(int rank);
    void MarkUncovered(int rank, quint32 tset);
    std::vector<int>& HoldersOf(quint32 part) {
        return FHolders[static_cast<std::size_t>(FPartRanks.Rank(part))];
    }
    void Release(quint32 part, int at);
    // Halves every weight and counts the exclusive weights afresh: weights stay far from
    // overflowing however long the search runs.
    void HalveWeights();

    const int FV;
    TSubsetRanks FRanks;
    TSubsetRanks FPartRanks;
    std::vector<quint32> FSubsetPositions;
    std::vector<quint32> FPartPositions;
    // Of the k - 1 positions left when one index leaves: their (t - 1)- and (t - 2)-subsets.
    std::vector<quint32> FRestPositions;
    std::vector<quint32> FShortPositions;

    std::vector<quint32> FLines;
    std::vector<quint32> FCounts;
    std::vector<int> FOwners;
    std::vector<int> FWeights;
    std::vector<int> FExclusive;
    std::vector<int> FExclusiveCounts; // by line
    std::vector<int> FUncovered;
    std::vector<quint32> FUncoveredMasks;
    std::vector<int> FUncoveredAt;
    bool FListHolders = false;
    std::vector<std::vector<int>> FHolders;
};
