// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelSearch.h"

#include "Exception.h"
#include "wheel/CoveringProof.h"
#include "wheel/CoveringSearch.h"
#include "wheel/KnownCoverings.h"
#include "wheel/WheelMath.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

namespace {

// Moves between two looks at the clock and the stop flag: well under a millisecond's work.
constexpr quint64 StepsPerSlice = 512;
// Steps without progress after which a search may give way to a new one.
constexpr quint64 RestartSteps = 100000;
// Moves of each short search for a part of a covering built from a design.
constexpr quint64 SubSearchSteps = 50000;
// The least time between two proofs of a better wheel while the search goes on; the proof of
// the largest wheels takes a few milliseconds.
constexpr qint64 ProofIntervalMs = 200;

using TLines = std::vector<std::vector<int>>;

// The lines on the chosen numbers (sorted ascending), in lexicographic order.
TLines ToNumbers(const std::vector<TLineMask>& masks, const std::vector<int>& numbers) {
    TLines lines;
    lines.reserve(masks.size());
    for (quint32 mask : masks) {
        std::vector<int> line;
        for (; mask != 0; mask &= mask - 1)
            line.push_back(numbers[qCountTrailingZeroBits(mask)]);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Coverings for DesignCovering: a short search from the better of the ordered greedy covering and
// a design, as far as the Schönheim bound or SubSearchSteps moves.
TSubCovering QuickCovering(quint64 seed) {
    return [seed](int v, int k, int t) {
        TCoveringSearch search(v, k, t, seed);
        std::vector<TLineMask> start = search.Greedy(TCoveringSearch::TGreedyOrder::Ordered);
        const std::vector<TLineMask> design = DesignCovering(v, k, t, QuickCovering(seed));
        if (!design.empty() && design.size() < start.size())
            start = design;
        search.Start(start);
        search.Run(SubSearchSteps, static_cast<int>(SchoenheimBound(v, k, t)));
        return search.Best();
    };
}

// The search's side of FindWheel: the best proven wheel, and when to prove and report.
class TProvenBest final {
public:
    TProvenBest(const TWheelRequest& request, const TWheelControl& control,
                const QElapsedTimer& clock)
        : FRequest(request), FControl(control), FClock(clock) {
        FNumbers = request.Numbers;
        std::sort(FNumbers.begin(), FNumbers.end());
    }

    // Proves the wheel and keeps it when it holds and is smaller than the one kept.
    bool Offer(const std::vector<TLineMask>& masks) {
        FLastProofMs = FClock.elapsed();
        if (!FLines.empty() && masks.size() >= FLines.size())
            return false;
        TLines lines = ToNumbers(masks, FNumbers);
        if (!ProveCovering(FNumbers, lines, FRequest.K, FRequest.Guarantee).Holds())
            return false;
        FLines = std::move(lines);
        return true;
    }
    bool ProofDue() const { return FClock.elapsed() - FLastProofMs >= ProofIntervalMs; }

    void Report(qint64 lowerBound, quint64 steps, bool now) {
        if (!FControl.OnProgress)
            return;
        const qint64 elapsed = FClock.elapsed();
        if (!now && elapsed - FLastReportMs < FControl.ProgressIntervalMs)
            return;
        FLastReportMs = elapsed;
        TWheelProgress progress;
        progress.ElapsedMs = elapsed;
        progress.BestLines = static_cast<int>(FLines.size());
        progress.LowerBound = lowerBound;
        progress.Steps = steps;
        FControl.OnProgress(progress);
    }

    TLines& Lines() { return FLines; }

private:
    const TWheelRequest& FRequest;
    const TWheelControl& FControl;
    const QElapsedTimer& FClock;
    std::vector<int> FNumbers;
    TLines FLines;
    qint64 FLastProofMs = 0;
    qint64 FLastReportMs = 0;
};

} // namespace

TWheelResult FindWheel(const TWheelRequest& request, const TWheelOptions& options,
                       const TWheelControl& control) {
    const QString problem = WheelRequestProblem(request);
    if (!problem.isEmpty())
        throw Exception(problem);
    QElapsedTimer clock;
    clock.start();
    const int v = request.V(), k = request.K, t = request.Guarantee;

    TWheelResult result;
    result.LowerBound = SchoenheimBound(v, k, t);
    const int target = static_cast<int>(result.LowerBound);
    TProvenBest best(request, control, clock);
    const quint64 stepLimit = options.StepLimit > 0 ? options.StepLimit : ~quint64(0);
    std::size_t bestSize = std::numeric_limits<std::size_t>::max();
    quint64 stepsBefore = 0; // made by the searches of the earlier rounds

    // Rounds: the first search starts from the ordered greedy covering, each later one from a
    // random greedy covering with a seed of its own. A search that has made no progress for as
    // many steps as it took to reach its best (and at least RestartSteps) gives way to a new one:
    // some searches fall into a covering they cannot shrink for a long time, while another start
    // finds its way at once.
    for (quint64 round = 0;; ++round) {
        TCoveringSearch search(v, k, t, options.Seed + round * 0x9E3779B97F4A7C15ull);
        std::vector<TLineMask> start =
            search.Greedy(round == 0 ? TCoveringSearch::TGreedyOrder::Ordered
                                     : TCoveringSearch::TGreedyOrder::Random);
        if (round == 0) {
            // The greedy covering is proven before anything else; a known design, when one fits
            // and is smaller, is proven next and taken as the start.
            best.Offer(start);
            const std::vector<TLineMask> known =
                DesignCovering(v, k, t, QuickCovering(options.Seed));
            if (!known.empty() && known.size() < start.size() && best.Offer(known))
                start = known;
            bestSize = start.size();
            result.FoundMs = clock.elapsed();
            best.Report(result.LowerBound, 0, true);
        }
        search.Start(start);
        std::size_t roundBest = search.Best().size();
        quint64 improvedAt = 0;
        for (;;) {
            const quint64 steps = stepsBefore + search.Steps();
            if (static_cast<int>(bestSize) <= target || steps >= stepLimit ||
                clock.elapsed() >= options.TimeLimitMs)
                break;
            if (control.Stop != nullptr && control.Stop->load(std::memory_order_relaxed)) {
                result.Stopped = true;
                break;
            }
            search.Run(std::min(StepsPerSlice, stepLimit - steps), target);
            if (search.Best().size() < roundBest) {
                roundBest = search.Best().size();
                improvedAt = search.Steps();
            }
            if (roundBest < bestSize) {
                bestSize = roundBest;
                result.FoundMs = clock.elapsed();
                if (best.ProofDue() && best.Offer(search.Best()))
                    best.Report(result.LowerBound, stepsBefore + search.Steps(), true);
            }
            best.Report(result.LowerBound, stepsBefore + search.Steps(), false);
            if (search.Steps() - improvedAt > std::max(RestartSteps, improvedAt))
                break;
        }
        stepsBefore += search.Steps();
        // The best of this round is proven before it is dropped.
        if (best.Offer(search.Best()))
            best.Report(result.LowerBound, stepsBefore, true);
        if (static_cast<int>(bestSize) <= target || stepsBefore >= stepLimit ||
            clock.elapsed() >= options.TimeLimitMs || result.Stopped)
            break;
    }

    result.Lines = std::move(best.Lines());
    result.ElapsedMs = clock.elapsed();
    result.Steps = stepsBefore;
    return result;
}
