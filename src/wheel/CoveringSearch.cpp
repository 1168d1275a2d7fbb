// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/CoveringSearch.h"

#include "wheel/WheelMath.h"

#include <algorithm>

namespace {

constexpr quint32 Bit(int index) {
    return quint32(1) << index;
}

// The tabu: an index that leaves a line may not come back for 0 to 4 further steps, at random.
constexpr int TabuSpan = 4;

// Above this many coverings' lines, the search lists the holders of each (t - 1)-set instead of
// looking at every line in each step: per (t - 2)-subset of a line that a swap changes.
constexpr std::size_t LinesPerHolderUpdate = 40;

} // namespace

TCoveringSearch::TCoveringSearch(int v, int k, int t, quint64 seed)
    : FV(v), FK(k), FT(t), FCoverage(v, k, t), FRandom(seed), FNear(static_cast<std::size_t>(v)) {}

std::vector<TLineMask> TCoveringSearch::Greedy(TGreedyOrder order) {
    const std::vector<quint32> kept = FCoverage.Lines();
    const bool listHolders = FCoverage.ListsHolders();
    FCoverage.Clear(false);
    const TSubsetRanks& ranks = FCoverage.Ranks();
    // For a line of s indices, the (t - 1)-subsets of its positions.
    std::vector<std::vector<quint32>> partsOfSize(static_cast<std::size_t>(FK));
    for (int s = FT; s < FK; ++s)
        partsOfSize[static_cast<std::size_t>(s)] = SubsetMasks(s, FT - 1);
    const quint32 all = static_cast<quint32>((quint64(1) << FV) - 1);
    const bool ordered = order == TGreedyOrder::Ordered;
    int next = ranks.Size() - 1;
    std::vector<quint32> parts;
    while (FCoverage.UncoveredCount() > 0) {
        quint32 line;
        if (ordered) {
            while (FCoverage.Count(next) != 0)
                --next;
            line = ranks.Mask(next);
        } else {
            line = FCoverage.UncoveredMasks()[static_cast<std::size_t>(
                FRandom.Below(static_cast<int>(FCoverage.UncoveredCount())))];
        }
        for (int s = FT; s < FK; ++s) {
            int indices[32];
            MaskIndices(line, indices);
            parts.clear();
            for (const quint32 positions : partsOfSize[static_cast<std::size_t>(s)])
                parts.push_back(PickIndices(positions, indices));
            int bestGain = -1, ties = 0, chosen = -1;
            for (quint32 free = all & ~line; free != 0; free &= free - 1) {
                const int index = LowestIndex(free);
                int gain = 0;
                for (const quint32 part : parts)
                    gain += FCoverage.Count(ranks.Rank(part | Bit(index))) == 0;
                if (gain > bestGain) {
                    bestGain = gain;
                    ties = 1;
                    chosen = index;
                } else if (gain == bestGain && !ordered && FRandom.Below(++ties) == 0) {
                    chosen = index;
                }
            }
            line |= Bit(chosen);
        }
        FCoverage.AddLine(line);
    }
    std::vector<TLineMask> covering = FCoverage.Lines();
    FCoverage.Clear(listHolders);
    for (const quint32 line : kept)
        FCoverage.AddLine(line);
    return covering;
}

void TCoveringSearch::Start(const std::vector<TLineMask>& covering) {
    FCoverage.Clear(covering.size() >
                    LinesPerHolderUpdate * static_cast<std::size_t>(Binomial(FK - 1, FT - 2)));
    for (const quint32 line : covering)
        FCoverage.AddLine(line);
    FTabuUntil.assign(covering.size() * static_cast<std::size_t>(FV), 0);
    FBest = covering;
}

void TCoveringSearch::Run(quint64 steps, int target) {
    // A line taken out counts as a step of this call: with many lines, many can go in a row.
    for (quint64 step = 0; step < steps; ++step) {
        if (FCoverage.UncoveredCount() == 0) {
            if (FCoverage.LineCount() < FBest.size())
                FBest = FCoverage.Lines();
            if (static_cast<int>(FBest.size()) <= target || FCoverage.LineCount() <= 1)
                return;
            DropLine();
            continue;
        }
        Step();
        ++FSteps;
    }
    if (FCoverage.UncoveredCount() == 0 && FCoverage.LineCount() < FBest.size())
        FBest = FCoverage.Lines();
}

void TCoveringSearch::DropLine() {
    std::size_t chosen = 0;
    int fewest = std::numeric_limits<int>::max(), ties = 0;
    for (std::size_t at = 0; at < FCoverage.LineCount(); ++at) {
        const int exclusive = FCoverage.ExclusiveCount(at);
        if (exclusive < fewest) {
            fewest = exclusive;
            ties = 1;
            chosen = at;
        } else if (exclusive == fewest && FRandom.Below(++ties) == 0) {
            chosen = at;
        }
    }
    // The last line takes the place of the one taken out, in the tabu as in the coverage.
    const std::size_t v = static_cast<std::size_t>(FV);
    const std::size_t last = FCoverage.LineCount() - 1;
    std::copy_n(FTabuUntil.begin() + static_cast<std::ptrdiff_t>(last * v), v,
                FTabuUntil.begin() + static_cast<std::ptrdiff_t>(chosen * v));
    FTabuUntil.resize(last * v);
    FCoverage.RemoveLineAt(chosen);
}

void TCoveringSearch::FindNear(quint32 tset) {
    for (quint32 rest = tset; rest != 0; rest &= rest - 1)
        FNear[static_cast<std::size_t>(LowestIndex(rest))].clear();
    const std::vector<quint32>& masks = FCoverage.UncoveredMasks();
    const std::vector<int>& ranks = FCoverage.UncoveredRanks();
    for (std::size_t i = 0; i < masks.size(); ++i)
        for (quint32 shared = masks[i] & tset; shared != 0; shared &= shared - 1) {
            const int in = LowestIndex(shared);
            FNear[static_cast<std::size_t>(in)].push_back(
                {masks[i] & ~Bit(in), FCoverage.Weight(ranks[i])});
        }
}

void TCoveringSearch::Consider(quint32 tset, TChoice& best) {
    // The gains come from a short list while few t-sets are uncovered, from the counts
    // otherwise.
    FNearValid = FCoverage.UncoveredCount() <= 4 * FCoverage.PartPositions().size();
    if (FNearValid)
        FindNear(tset);
    if (FCoverage.ListsHolders()) {
        for (quint32 ins = tset; ins != 0; ins &= ins - 1) {
            const int in = LowestIndex(ins);
            for (const int at : FCoverage.Holders(tset & ~Bit(in)))
                ConsiderLine(static_cast<std::size_t>(at), tset, in, best);
        }
        return;
    }
    const std::vector<quint32>& lines = FCoverage.Lines();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const quint32 missing = tset & ~lines[at];
        if ((missing & (missing - 1)) == 0)
            ConsiderLine(at, tset, LowestIndex(missing), best);
    }
}

void TCoveringSearch::ConsiderLine(std::size_t at, quint32 tset, int in, TChoice& best) {
    if (FTabuUntil[at * static_cast<std::size_t>(FV) + static_cast<std::size_t>(in)] > FSteps)
        return;
    const quint32 line = FCoverage.Lines()[at];
    // The weight of the uncovered t-sets that the line would cover by taking `in`: `all` with
    // any index of the line given up, less without[i] when that index is i.
    int all = 0;
    int without[32];
    for (quint32 rest = line; rest != 0; rest &= rest - 1)
        without[LowestIndex(rest)] = 0;
    if (FNearValid) {
        for (const TNear& near : FNear[static_cast<std::size_t>(in)]) {
            if ((near.Others & ~line) != 0)
                continue;
            all += near.Weight;
            for (quint32 part = near.Others; part != 0; part &= part - 1)
                without[LowestIndex(part)] += near.Weight;
        }
    } else {
        const TSubsetRanks& ranks = FCoverage.Ranks();
        int indices[32];
        MaskIndices(line, indices);
        for (const quint32 positions : FCoverage.PartPositions()) {
            const quint32 part = PickIndices(positions, indices);
            const int rank = ranks.Rank(part | Bit(in));
            if (FCoverage.Count(rank) != 0)
                continue;
            const int weight = FCoverage.Weight(rank);
            all += weight;
            for (quint32 p = part; p != 0; p &= p - 1)
                without[LowestIndex(p)] += weight;
        }
    }
    for (quint32 outs = line & ~tset; outs != 0; outs &= outs - 1) {
        const int out = LowestIndex(outs);
        const int delta = FCoverage.Exclusive(at, out) - (all - without[out]);
        if (delta < best.Delta) {
            best = {delta, 1, at, out, in};
        } else if (delta == best.Delta && FRandom.Below(++best.Ties) == 0) {
            best.At = at;
            best.Out = out;
            best.In = in;
        }
    }
}

std::size_t TCoveringSearch::LineNear(quint32 tset) {
    int most = -1, ties = 0;
    std::size_t chosen = 0;
    const std::vector<quint32>& lines = FCoverage.Lines();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const int shared = static_cast<int>(qPopulationCount(lines[at] & tset));
        if (shared > most) {
            most = shared;
            ties = 1;
            chosen = at;
        } else if (shared == most && FRandom.Below(++ties) == 0) {
            chosen = at;
        }
    }
    return chosen;
}

void TCoveringSearch::Step() {
    const std::vector<quint32>& uncovered = FCoverage.UncoveredMasks();
    const quint32 tset =
        uncovered[static_cast<std::size_t>(FRandom.Below(static_cast<int>(uncovered.size())))];
    TChoice best;
    Consider(tset, best);
    if (best.Out < 0) {
        // No line is one index short of the t-set, or each such move is tabu: a random move
        // towards it.
        best.At = LineNear(tset);
        const quint32 line = FCoverage.Lines()[best.At];
        best.In = FRandom.AnyBit(tset & ~line);
        best.Out = FRandom.AnyBit(line & ~tset);
    }
    FCoverage.Move(best.At, best.Out, best.In);
    FTabuUntil[best.At * static_cast<std::size_t>(FV) + static_cast<std::size_t>(best.Out)] =
        FSteps + 1 + static_cast<quint64>(FRandom.Below(TabuSpan + 1));
    FCoverage.RaiseWeights();
}
