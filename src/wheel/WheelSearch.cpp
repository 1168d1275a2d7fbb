// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelSearch.h"

#include "Exception.h"
#include "wheel/CoveringSearch.h"
#include "wheel/KnownCoverings.h"
#include "wheel/OrbitSearch.h"
#include "wheel/ProvenWheel.h"
#include "wheel/WheelMath.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Moves between two looks at the clock and the stop flag: well under a millisecond's work.
constexpr quint64 StepsPerSlice = 512;
// Steps without progress after which a search may give way to a new one.
constexpr quint64 RestartSteps = 200000;
// Steps without progress after which the first search gives way to the race over orbits.
constexpr quint64 WarmUpSteps = 30000;
// Moves of each short search for a part of a covering built from a design.
constexpr quint64 SubSearchSteps = 50000;

// The searches over orbits race in rounds (TWheelFinder::RaceOrbits). In the first each group's
// search has OrbitFirstWork units of work, a step costing OrbitStepBase units and one more for
// each line through a t-set, C(v - t, k - t), which is what its time grows with; each later round
// gives the better half of the searches twice the work of the round before, until one is left.
// The race ends after a third of the time limit at the latest. Cells whose orbits would take more
// than OrbitMostWork sets to sort (the t-sets times the lines through each) are left to the
// search over lines.
constexpr qint64 OrbitFirstWork = 1000000;
constexpr qint64 OrbitStepBase = 64;
constexpr qint64 OrbitTimeShare = 3;
constexpr qint64 OrbitMostWork = 8000000;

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
// and is smaller; where the race over orbits applies, it stops once it stalls for WarmUpSteps,
// the race runs, and the search goes on from the race's best covering when that is smaller. Each
// later search starts from a random greedy covering with a seed of its own. A search that has
// made no progress for as many steps as it took to reach its best (and at least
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
            const quint64 stepsBefore = FSteps;
            if (round == 0) {
                search.Start(FirstStart(search));
                if (RaceApplies()) {
                    RunRound(search, stepsBefore, true);
                    std::vector<TLineMask> start = search.Best();
                    if (RaceOrbits(start))
                        search.Start(start);
                }
            } else {
                search.Start(search.Greedy(TCoveringSearch::TGreedyOrder::Random));
            }
            RunRound(search, stepsBefore, false);
            // The best of the round is proven before it is dropped.
            if (FWheel.Offer(search.Best()))
                FWheel.Report(FSteps, true);
            if (Finished())
                break;
        }
        FResult.Lines = FWheel.TakeLines();
        FResult.ElapsedMs = FClock.elapsed();
        FResult.Steps = FSteps + FOrbitSteps;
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

    // The orbits of the cell are few enough to sort quickly (OrbitMostWork).
    bool RaceApplies() const {
        const int v = FRequest.V(), k = FRequest.K, t = FRequest.Guarantee;
        return Binomial(v, t) * Binomial(v - t, k - t) <= OrbitMostWork;
    }

    // Races the searches over orbits of the candidate groups (see OrbitFirstWork). Each smaller
    // union of orbits is proven and handed on like the search's own coverings; when the best is
    // smaller than `start`, it takes its place and the result is true.
    bool RaceOrbits(std::vector<TLineMask>& start) {
        const int v = FRequest.V(), k = FRequest.K, t = FRequest.Guarantee;
        const qint64 raceEnd = FClock.elapsed() + FOptions.TimeLimitMs / OrbitTimeShare;
        const auto over = [&] { return Halted() || FClock.elapsed() >= raceEnd; };
        const int bound = static_cast<int>(FResult.LowerBound);
        std::vector<TLineMask> best = start;
        std::size_t offered = start.size();
        const auto offer = [&] {
            if (best.size() < offered && FWheel.Offer(best)) {
                offered = best.size();
                FWheel.Report(FSteps + FOrbitSteps, true);
            }
        };
        // Runs a search for `steps` more steps, or until the race is over.
        const auto run = [&](TOrbitSearch& search, quint64 steps) {
            const quint64 end = search.Steps() + steps;
            while (search.Steps() < end && !over()) {
                const quint64 before = search.Steps();
                search.Run(std::min(StepsPerSlice, end - before), bound);
                FOrbitSteps += search.Steps() - before;
                if (static_cast<std::size_t>(search.BestSize()) < best.size()) {
                    best = search.Best();
                    Improved(best.size());
                    if (FWheel.ProofDue())
                        offer();
                }
                FWheel.Report(FSteps + FOrbitSteps, false);
                if (search.Steps() == before)
                    break; // at the bound, or a single orbit
            }
        };

        // The first round makes each group's search as it comes to it: sorting the orbits of
        // the larger cells takes a while.
        quint64 steps = static_cast<quint64>(
            std::max<qint64>(1, OrbitFirstWork / (OrbitStepBase + Binomial(v - t, k - t))));
        std::vector<std::unique_ptr<TOrbitSearch>> searches;
        quint64 seed = FOptions.Seed;
        for (const TPointGroup& group : CandidateGroups(v)) {
            if (over())
                break;
            seed += 0xD1B54A32D192ED03ull;
            auto search = std::make_unique<TOrbitSearch>(v, k, t, group, seed);
            if (!search->Valid())
                continue;
            run(*search, steps);
            searches.push_back(std::move(search));
        }
        // Then the better half of the searches, ties to the earlier group, runs for twice as
        // long as in the round before, until one is left.
        while (searches.size() > 1 && !over()) {
            std::stable_sort(
                searches.begin(), searches.end(),
                [](const std::unique_ptr<TOrbitSearch>& a, const std::unique_ptr<TOrbitSearch>& b) {
                    return a->BestSize() < b->BestSize();
                });
            searches.resize((searches.size() + 1) / 2);
            steps *= 2;
            for (const std::unique_ptr<TOrbitSearch>& search : searches)
                run(*search, steps);
        }
        offer();
        if (offered != best.size() || offered >= start.size())
            return false;
        start = std::move(best);
        return true;
    }

    // Runs the search until it is time to end or to give way to a new one; while it warms up,
    // until it has made no progress for WarmUpSteps.
    void RunRound(TCoveringSearch& search, quint64 stepsBefore, bool warmUp) {
        std::size_t roundBest = search.Best().size();
        quint64 improvedAt = search.Steps();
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
            if (search.Steps() - improvedAt >
                (warmUp ? WarmUpSteps : std::max(RestartSteps, improvedAt)))
                return;
        }
    }

    void Improved(std::size_t size) {
        FBestSize = size;
        FResult.FoundMs = FClock.elapsed();
    }

    // The wheel reached the bound, or the steps or the time ran out, or the stop flag is up.
    bool Finished() { return Halted() || FSteps >= FStepLimit; }
    // The same but for the steps, which limit the search over lines alone.
    bool Halted() {
        if (FControl.Stop != nullptr && FControl.Stop->load(std::memory_order_relaxed))
            FResult.Stopped = true;
        return FResult.Stopped || static_cast<qint64>(FBestSize) <= FResult.LowerBound ||
               FClock.elapsed() >= FOptions.TimeLimitMs;
    }

    const TWheelRequest& FRequest;
    const TWheelOptions& FOptions;
    const TWheelControl& FControl;
    const quint64 FStepLimit;
    QElapsedTimer FClock;
    TProvenWheel FWheel;
    TWheelResult FResult;
    std::size_t FBestSize = std::numeric_limits<std::size_t>::max();
    quint64 FSteps = 0;      // made by all searches over lines so far
    quint64 FOrbitSteps = 0; // made by the searches over orbits
};

} // namespace

TWheelResult FindWheel(const TWheelRequest& request, const TWheelOptions& options,
                       const TWheelControl& control) {
    const QString problem = WheelRequestProblem(request);
    if (!problem.isEmpty())
        throw Exception(problem);
    return TWheelFinder(request, options, control).Find();
}
