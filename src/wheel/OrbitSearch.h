// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/CoveringSearch.h"
#include "wheel/WheelRandom.h"

#include <QtGlobal>
#include <vector>

// Coverings that a group of permutations of the indices maps onto themselves, found by local
// search over orbits. Many of the smallest known coverings are such: a line stands for its whole
// orbit under the group, and a t-set is covered when any t-set of its orbit is, so the search
// works on a much smaller problem — one row per orbit of t-sets, one column per orbit of lines —
// and its coverings come out as unions of whole orbits.
//
// The groups are cyclic ones and their kin: on Copies copies of the integers modulo M (index
// c M + x for x in copy c) the maps x -> a^j x + b, the same in every copy, where a, the
// Multiplier, is a unit modulo M (1 for the translations alone); with TurnCopies also the map
// that carries copy c to copy c + 1; the indices from Copies M on are fixed points.
struct TPointGroup {
    int M = 0;
    int Copies = 1;
    int Multiplier = 1;
    bool TurnCopies = false;
};

// The groups tried for coverings of v indices, in the order tried: for f = 0 to 3 fixed points,
// the translations of the other v - f indices in one cycle (f <= 1 only), then in 2, 3, ...
// copies of a shorter cycle of at least 3, each with a multiplier of each order there is (the
// translations alone first), and with the copies turned as well where that is no single cycle.
std::vector<TPointGroup> CandidateGroups(int v);

// The search for a small covering of (v, k, t) that is a union of orbits of a group: a set cover
// of the t-set orbits by line orbits, each costing its lines. It starts from a greedy union and
// keeps a set of line orbits; while they cover every t-set orbit it takes out the orbit that
// leaves the least weight uncovered for its lines, and otherwise, for a random uncovered t-set
// orbit, takes in the line orbit through it that covers the most weight for its lines and takes
// out others, the least loss for their lines first, until it holds fewer lines than the best
// covering so far. Every step raises the weight of each t-set orbit still uncovered; an orbit
// just taken out may not come back for a few steps. The same seed replays the same search.
//
// Nothing here proves anything: the caller proves every covering it hands on.
class TOrbitSearch final {
public:
    // 2 <= t < k < v <= 25. Without orbits (Valid() false) when the group has more than a few
    // hundred elements, or when there are too many line orbits to sort.
    TOrbitSearch(int v, int k, int t, const TPointGroup& group, quint64 seed);

    bool Valid() const { return !FColumnMasks.empty(); }
    // The elements of the group.
    std::size_t GroupOrder() const { return FElements; }

    // Runs at most `steps` steps from where the last call left off (a greedy union of orbits
    // first), and stops early once the best covering has `target` lines or fewer, or is a single
    // orbit. Taking out an orbit counts as a step of the call, not of Steps().
    void Run(quint64 steps, int target);

    // The lines of the smallest covering found, 0 before the first Run.
    int BestSize() const { return FBestCost; }
    std::vector<TLineMask> Best() const;
    quint64 Steps() const { return FSteps; }

private:
    void BuildGroup(const TPointGroup& group);
    bool BuildOrbits();
    quint32 Apply(std::size_t element, quint32 set) const;
    // No element of the group maps the set to a smaller mask.
    bool IsLeast(quint32 set) const;
    std::vector<quint32> Images(quint32 set) const;

    void Add(int column);
    void Remove(int column);
    void RaiseWeights();
    void Rescore();
    void Greedy();
    // The chosen column other than `keep` whose removal uncovers the least weight for its lines.
    int Cheapest(int keep);
    void Step();
    void KeepIfBest();

    const int FV, FK, FT;
    TWheelRandom FRandom;
    // Each element of the group as tables on the four bytes of a mask.
    std::vector<quint32> FByteImages; // [element][byte][value]
    std::size_t FElements = 0;
    std::vector<std::size_t> FGenerators; // the elements that generate the group

    // Rows: orbits of t-sets; columns: orbits of lines, each by its least mask.
    int FRows = 0;
    std::vector<quint32> FColumnMasks;
    std::vector<int> FColumnSizes;
    std::vector<int> FColumnRowStart, FColumnRowList;
    std::vector<int> FRowColumnStart, FRowColumnList;

    std::vector<int> FChosenList;
    std::vector<int> FCount, FOwners, FWeights, FScores;
    std::vector<int> FUncovered, FUncoveredAt;
    std::vector<quint64> FTabuUntil;
    int FCost = 0;
    int FBestCost = 0;
    std::vector<int> FBest;
    quint64 FSteps = 0;
    bool FStarted = false;
};
