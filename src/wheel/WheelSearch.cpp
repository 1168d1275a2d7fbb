// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelSearch.h"

#include "Exception.h"
#include "wheel/CoveringSearch.h"
#include "wheel/KnownCoverings.h"
#include "wheel/ProvenWheel.h"
#include "wheel/WheelMath.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

namespace {

// Moves between two looks at the clock and the stop flag: well under a millisecond's work.
constexpr quint64 StepsPerSlice = 512;
// Steps without progress after which a search may give way to a new one.
constexpr quint64 RestartSteps = 200000;
// Moves of each short search for a part of a covering built from a design.
constexpr quint64 SubSearchSteps = 50000;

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

// One FindWheel call: rounds of searches, each proven best handed to the proven wheel.
//
// The first search starts from the ordered greedy covering, or from a known design when one fits
// and is smaller; each later one from a random greedy covering with a seed of its own. A search
// that has made no progress for as many steps as it took to reach its best (and at least
// RestartSteps) gives way to a new one: some searches fall into a covering they cannot shrink for
// a long time, while another start finds its way at once.
class TWheelFinder final {
public:
    TWheelFinder(const TWheelRequest& request, const TWheelOptions& options,
                 const TWheelControl& control)
        : FRequest(request), FOptions(options), FControl(control),
          FStepLimit(options.StepLimit > 0 ? options.StepLimit : ~quint64(0)),
          FWheel(request, control, FClock,
                 SchoenheimBound(request.V(), request.K, request.Guarantee)) {
        FClock.start();
        FResult.LowerBound = SchoenheimBound(request.V(), request.K, request.Guarantee);
    }

    TWheelResult Find() {
        // The first round always runs, so that there is a wheel even if the search is stopped
        // before it starts.
        for (quint64 round = 0;; ++round) {
            TCoveringSearch search(FRequest.V(), FRequest.K, FRequest.Guarantee,
                                   FOptions.Seed + round * 0x9E3779B97F4A7C15ull);
            search.Start(round == 0 ? FirstStart(search)
                                    : search.Greedy(TCoveringSearch::TGreedyOrder::Random));
            const quint64 stepsBefore = FSteps;
            RunRound(search, stepsBefore);
            // The best of the round is proven before it is dropped.
            if (FWheel.Offer(search.Best()))
                FWheel.Report(FSteps, true);
            if (Finished())
                break;
        }
        FResult.Lines = FWheel.TakeLines();
        FResult.ElapsedMs = FClock.elapsed();
        FResult.Steps = FSteps;
        return std::move(FResult);
    }

private:
    // The greedy covering, proven before anything else, or a known design when one fits and is
    // smaller, proven next.
    std::vector<TLineMask> FirstStart(TCoveringSearch& search) {
        const int v = FRequest.V(), k = FRequest.K, t = FRequest.Guarantee;
        std::vector<TLineMask> start = search.Greedy(TCoveringSearch::TGreedyOrder::Ordered);
        FWheel.Offer(start);
        std::vector<TLineMask> known = DesignCovering(v, k, t, QuickCovering(FOptions.Seed));
        if (!known.empty() && known.size() < start.size() && FWheel.Offer(known))
            start = std::move(known);
        Improved(start.size());
        FWheel.Report(0, true);
        return start;
    }

    // Runs the search until it is time to end or to give way to a new one.
    void RunRound(TCoveringSearch& search, quint64 stepsBefore) {
        std::size_t roundBest = search.Best().size();
        quint64 improvedAt = 0;
        while (!Finished()) {
            search.Run(std::min(StepsPerSlice, FStepLimit - FSteps),
                       static_cast<int>(FResult.LowerBound));
            FSteps = stepsBefore + search.Steps();
            if (search.Best().size() < roundBest) {
                roundBest = search.Best().size();
                improvedAt = search.Steps();
            }
            if (roundBest < FBestSize) {
                Improved(roundBest);
                if (FWheel.ProofDue() && FWheel.Offer(search.Best()))
                    FWheel.Report(FSteps, true);
            }
            FWheel.Report(FSteps, false);
            if (search.Steps() - improvedAt > std::max(RestartSteps, improvedAt))
                return;
        }
    }

    void Improved(std::size_t size) {
        FBestSize = size;
        FResult.FoundMs = FClock.elapsed();
    }

    // The wheel reached the bound, or the steps or the time ran out, or the stop flag is up.
    bool Finished() {
        if (FControl.Stop != nullptr && FControl.Stop->load(std::memory_order_relaxed))
            FResult.Stopped = true;
        return FResult.Stopped || static_cast<qint64>(FBestSize) <= FResult.LowerBound ||
               FSteps >= FStepLimit || FClock.elapsed() >= FOptions.TimeLimitMs;
    }

    const TWheelRequest& FRequest;
    const TWheelOptions& FOptions;
    const TWheelControl& FControl;
    const quint64 FStepLimit;
    QElapsedTimer FClock;
    TProvenWheel FWheel;
    TWheelResult FResult;
    std::size_t FBestSize = std::numeric_limits<std::size_t>::max();
    quint64 FSteps = 0; // made by all searches so far
};

} // namespace

TWheelResult FindWheel(const TWheelRequest& request, const TWheelOptions& options,
                       const TWheelControl& control) {
    const QString problem = WheelRequestProblem(request);
    if (!problem.isEmpty())
        throw Exception(problem);
    return TWheelFinder(request, options, control).Find();
}
