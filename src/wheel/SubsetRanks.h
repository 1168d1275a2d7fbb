// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtAlgorithms>
#include <QtGlobal>
#include <vector>

// Subsets of the indices 0 to v - 1 (v <= 32) as bit masks: bit i set for index i.

// The lowest index of a non-zero mask.
inline int LowestIndex(quint32 mask) {
    return static_cast<int>(qCountTrailingZeroBits(mask));
}

// The indices of a mask, lowest first, into `indices`; returns how many.
inline int MaskIndices(quint32 mask, int* indices) {
    int count = 0;
    for (; mask != 0; mask &= mask - 1)
        indices[count++] = LowestIndex(mask);
    return count;
}

// The set of indices that a mask of positions picks out of `indices`: bit indices[p] for each
// position p in the mask.
inline quint32 PickIndices(quint32 positions, const int* indices) {
    quint32 set = 0;
    for (; positions != 0; positions &= positions - 1)
        set |= quint32(1) << indices[LowestIndex(positions)];
    return set;
}

// Every r-subset of 0 to s - 1, as masks in increasing order, for 0 <= r <= s < 32; the empty
// set alone for r = 0.
std::vector<quint32> SubsetMasks(int s, int r);

// The t-subsets of 0 to v - 1 numbered 0 to C(v, t) - 1 in colexicographic order, which is the
// increasing order of their masks: the rank of {b_1 < b_2 < ... < b_t} is C(b_1, 1) + C(b_2, 2)
// + ... + C(b_t, t). The search keeps its counts per rank; Mask() turns a rank back into its set.
class TSubsetRanks final {
public:
    // 1 <= t <= v <= 32.
    TSubsetRanks(int v, int t);

    int Size() const { return static_cast<int>(FMasks.size()); }
    // The set of a rank, 0 <= rank < Size().
    quint32 Mask(int rank) const { return FMasks[static_cast<std::size_t>(rank)]; }
    // The rank of a set of exactly t indices below v.
    int Rank(quint32 mask) const {
        int rank = 0;
        const int* column = FColumns.data();
        for (; mask != 0; mask &= mask - 1, column += 32)
            rank += column[LowestIndex(mask)];
        return rank;
    }

private:
    // FColumns[32 (i - 1) + b] = C(b, i) for i = 1 .. t: the share of the i-th smallest index b.
    std::vector<int> FColumns;
    std::vector<quint32> FMasks;
};
