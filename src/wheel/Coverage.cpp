// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/Coverage.h"

#include <algorithm>

namespace {

constexpr quint32 Bit(int index) {
    return quint32(1) << index;
}

// A weight beyond which all weights are halved; sums of a few hundred weights stay within int.
constexpr int HeaviestWeight = 1 << 20;

} // namespace

TCoverage::TCoverage(int v, int k, int t)
    : FV(v), FRanks(v, t), FPartRanks(v, t - 1), FSubsetPositions(SubsetMasks(k, t)),
      FPartPositions(SubsetMasks(k, t - 1)), FRestPositions(SubsetMasks(k - 1, t - 1)),
      FShortPositions(SubsetMasks(k - 1, t - 2)) {
    const std::size_t tsets = static_cast<std::size_t>(FRanks.Size());
    FCounts.assign(tsets, 0);
    FOwners.assign(tsets, 0);
    FWeights.assign(tsets, 1);
    FUncoveredAt.assign(tsets, -1);
    FHolders.resize(static_cast<std::size_t>(FPartRanks.Size()));
    Clear(false);
}

void TCoverage::Clear(bool listHolders) {
    FLines.clear();
    FExclusive.clear();
    FExclusiveCounts.clear();
    FListHolders = listHolders;
    for (std::vector<int>& holders : FHolders)
        holders.clear();
    std::fill(FCounts.begin(), FCounts.end(), 0);
    std::fill(FOwners.begin(), FOwners.end(), 0);
    FUncovered.clear();
    FUncoveredMasks.clear();
    for (int rank = 0; rank < FRanks.Size(); ++rank)
        MarkUncovered(rank, FRanks.Mask(rank));
}

void TCoverage::MarkCovered(int rank) {
    const std::size_t at = static_cast<std::size_t>(FUncoveredAt[static_cast<std::size_t>(rank)]);
    const int last = FUncovered.back();
    FUncovered[at] = last;
    FUncoveredMasks[at] = FUncoveredMasks.back();
    FUncoveredAt[static_cast<std::size_t>(last)] = static_cast<int>(at);
    FUncovered.pop_back();
    FUncoveredMasks.pop_back();
    FUncoveredAt[static_cast<std::size_t>(rank)] = -1;
}

void TCoverage::MarkUncovered(int rank, quint32 tset) {
    FUncoveredAt[static_cast<std::size_t>(rank)] = static_cast<int>(FUncovered.size());
    FUncovered.push_back(rank);
    FUncoveredMasks.push_back(tset);
}

void TCoverage::AddExclusive(int at, quint32 tset, int weight) {
    FExclusiveCounts[static_cast<std::size_t>(at)] += weight > 0 ? 1 : -1;
    for (; tset != 0; tset &= tset - 1)
        FExclusive[Cell(static_cast<std::size_t>(at), LowestIndex(tset))] += weight;
}

void TCoverage::Cover(quint32 tset, int at) {
    const int rank = FRanks.Rank(tset);
    const std::size_t r = static_cast<std::size_t>(rank);
    const quint32 before = FCounts[r]++;
    if (before == 0) {
        MarkCovered(rank);
        AddExclusive(at, tset, FWeights[r]);
    } else if (before == 1) {
        AddExclusive(FOwners[r], tset, -FWeights[r]);
    }
    FOwners[r] ^= at;
}

void TCoverage::Uncover(quint32 tset, int at) {
    const int rank = FRanks.Rank(tset);
    const std::size_t r = static_cast<std::size_t>(rank);
    FOwners[r] ^= at;
    const quint32 after = --FCounts[r];
    if (after == 0) {
        MarkUncovered(rank, tset);
        AddExclusive(at, tset, -FWeights[r]);
    } else if (after == 1) {
        AddExclusive(FOwners[r], tset, FWeights[r]);
    }
}

void TCoverage::Release(quint32 part, int at) {
    std::vector<int>& holders = HoldersOf(part);
    *std::find(holders.begin(), holders.end(), at) = holders.back();
    holders.pop_back();
}

void TCoverage::AddLine(quint32 line) {
    const int at = static_cast<int>(FLines.size());
    FLines.push_back(line);
    FExclusive.resize(FExclusive.size() + static_cast<std::size_t>(FV), 0);
    FExclusiveCounts.push_back(0);
    int indices[32];
    MaskIndices(line, indices);
    for (const quint32 positions : FSubsetPositions)
        Cover(PickIndices(positions, indices), at);
    if (FListHolders)
        for (const quint32 positions : FPartPositions)
            HoldersOf(PickIndices(positions, indices)).push_back(at);
}

void TCoverage::RemoveLineAt(std::size_t at) {
    int indices[32];
    MaskIndices(FLines[at], indices);
    for (const quint32 positions : FSubsetPositions)
        Uncover(PickIndices(positions, indices), static_cast<int>(at));
    if (FListHolders)
        for (const quint32 positions : FPartPositions)
            Release(PickIndices(positions, indices), static_cast<int>(at));
    // The last line takes the place: its t-sets name their holders anew.
    const std::size_t last = FLines.size() - 1;
    if (at != last) {
        MaskIndices(FLines[last], indices);
        for (const quint32 positions : FSubsetPositions)
            FOwners[static_cast<std::size_t>(FRanks.Rank(PickIndices(positions, indices)))] ^=
                static_cast<int>(at ^ last);
        if (FListHolders)
            for (const quint32 positions : FPartPositions) {
                std::vector<int>& holders = HoldersOf(PickIndices(positions, indices));
                *std::find(holders.begin(), holders.end(), static_cast<int>(last)) =
                    static_cast<int>(at);
            }
        FLines[at] = FLines[last];
        FExclusiveCounts[at] = FExclusiveCounts[last];
        std::copy_n(FExclusive.begin() + static_cast<std::ptrdiff_t>(Cell(last, 0)), FV,
                    FExclusive.begin() + static_cast<std::ptrdiff_t>(Cell(at, 0)));
    }
    FLines.pop_back();
    FExclusiveCounts.pop_back();
    FExclusive.resize(Cell(last, 0));
}

void TCoverage::Move(std::size_t at, int out, int in) {
    const quint32 rest = FLines[at] & ~Bit(out);
    int indices[32];
    MaskIndices(rest, indices);
    const int place = static_cast<int>(at);
    for (const quint32 positions : FRestPositions) {
        const quint32 part = PickIndices(positions, indices);
        Uncover(part | Bit(out), place);
        Cover(part | Bit(in), place);
    }
    if (FListHolders)
        for (const quint32 positions : FShortPositions) {
            const quint32 part = PickIndices(positions, indices);
            Release(part | Bit(out), place);
            HoldersOf(part | Bit(in)).push_back(place);
        }
    FLines[at] = rest | Bit(in);
}

void TCoverage::RaiseWeights() {
    bool heavy = false;
    for (const int rank : FUncovered)
        heavy |= ++FWeights[static_cast<std::size_t>(rank)] > HeaviestWeight;
    if (heavy)
        HalveWeights();
}

void TCoverage::HalveWeights() {
    for (int& weight : FWeights)
        weight = (weight + 1) / 2;
    std::fill(FExclusive.begin(), FExclusive.end(), 0);
    std::fill(FExclusiveCounts.begin(), FExclusiveCounts.end(), 0);
    int indices[32];
    for (std::size_t at = 0; at < FLines.size(); ++at) {
        MaskIndices(FLines[at], indices);
        for (const quint32 positions : FSubsetPositions) {
            const quint32 tset = PickIndices(positions, indices);
            const std::size_t rank = static_cast<std::size_t>(FRanks.Rank(tset));
            if (FCounts[rank] == 1)
                AddExclusive(static_cast<int>(at), tset, FWeights[rank]);
        }
    }
}
