// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/Coverage.h"
#include "wheel/WheelRandom.h"

#include <QtGlobal>
#include <limits>
#include <vector>

// A line of a covering on the indices 0 to v - 1: bit i is set for index i.
using TLineMask = quint32;

// The search for a small (v, k, t) covering on the indices 0 to v - 1: a set of k-index lines
// such that every t-subset of the indices lies in at least one line.
//
// It shrinks a covering line by line: it takes out the line that leaves the fewest t-sets
// uncovered and repairs the rest by local search until every t-set is covered again, and so on.
// A move is Nurmela and Östergård's: for an uncovered t-set T, a line that holds t - 1 of its
// indices swaps one of its other indices for the missing one. Each step weighs every such move
// for a random uncovered T and makes the best one. Moves are weighed by the t-sets they cover
// and uncover, each counted with its weight; every step raises the weight of each t-set that is
// still uncovered, so that t-sets that stay uncovered for long pull the search towards them and
// it does not circle in one place. An index that has just left a line may not come back into it
// for a few steps (a short tabu).
//
// Nothing here proves anything: the caller proves every covering it hands on (CoveringProof.h).
// The same seed and the same calls replay the same search.
class TCoveringSearch final {
public:
    // 2 <= t < k < v <= 25.
    TCoveringSearch(int v, int k, int t, quint64 seed);

    // How the greedy covering picks the uncovered t-set from which it grows each line.
    enum class TGreedyOrder {
        // The last uncovered t-set in colexicographic order; ties between indices go to the
        // lowest index: the same covering every time.
        Ordered,
        // A random one, ties broken at random.
        Random,
    };
    // A covering made line by line: an uncovered t-set, grown one index at a time by the index
    // that covers the most uncovered t-sets. Leaves the search's lines as they were.
    std::vector<TLineMask> Greedy(TGreedyOrder order);

    // Starts the local search from a covering: it becomes the best one.
    void Start(const std::vector<TLineMask>& covering);

    // Runs at most `steps` moves, and stops early as soon as the best covering has `target`
    // lines or fewer.
    void Run(quint64 steps, int target);

    // The smallest covering the search has held since Start.
    const std::vector<TLineMask>& Best() const { return FBest; }
    // Moves made since the search was made.
    quint64 Steps() const { return FSteps; }

private:
    // The best move found so far in a step: how much it changes the weight of the uncovered
    // t-sets, how many moves tie with it, and the move.
    struct TChoice {
        int Delta = std::numeric_limits<int>::max();
        int Ties = 0;
        std::size_t At = 0;
        int Out = -1, In = -1;
    };
    // An uncovered t-set through a given index, by its other indices, and its weight.
    struct TNear {
        quint32 Others;
        int Weight;
    };

    // Takes out the line that leaves the fewest t-sets uncovered.
    void DropLine();
    // One step of the local search.
    void Step();
    // Weighs the moves of the lines that hold all of the t-set but index `in`, for each `in`.
    void Consider(quint32 tset, TChoice& best);
    void ConsiderLine(std::size_t at, quint32 tset, int in, TChoice& best);
    // Lists in FNear the uncovered t-sets through each index of the t-set.
    void FindNear(quint32 tset);
    // A line that shares the most indices with the t-set.
    std::size_t LineNear(quint32 tset);

    const int FV, FK, FT;
    TCoverage FCoverage;
    TWheelRandom FRandom;
    std::vector<TLineMask> FBest;
    quint64 FSteps = 0;
    // FTabuUntil[line * v + index]: the step before which the index may not come back into the
    // line.
    std::vector<quint64> FTabuUntil;
    // While few t-sets are uncovered, the uncovered t-sets through each index of the step's
    // t-set (FNearValid); otherwise the gains of a move are looked up by rank.
    std::vector<std::vector<TNear>> FNear;
    bool FNearValid = false;
};
