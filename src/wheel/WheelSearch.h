// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/WheelRequest.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <vector>

// The search for a small wheel with a proven guarantee. It runs on the caller's thread (the
// window runs it on a worker): a greedy wheel first, or a wheel from a known design where one
// fits (KnownCoverings.h); the local search (CoveringSearch.h) shrinks it until it stalls; then
// searches over the orbits of a few groups of symmetries (OrbitSearch.h) race for a while, and
// the local search goes on from the smallest wheel so far until the time is up, the stop flag is
// raised, a step limit is reached or the wheel reaches the Schönheim bound, which no wheel can
// beat. Every wheel it hands out, in a progress report or as the result, has
// passed the exhaustive proof (CoveringProof.h) first; a wheel the proof rejects is never handed
// out, the last proven one stands instead.

struct TWheelOptions {
    // The time the search may take, from the call to the result (3 s unless the player asks for
    // more). The first wheel is made whatever the limit, which takes up to a fraction of a second
    // for the largest requests; after that the result comes within milliseconds of the limit,
    // and within the time of one proof (a few tenths of a second at most) for the largest.
    qint64 TimeLimitMs = 3000;
    // The same seed, request and step limit give the same wheel, whatever the machine's speed,
    // as long as the time limit does not end the search first, nor the race over orbits, which
    // may take a third of it.
    quint64 Seed = 0;
    // Moves of the local search over lines at most; 0 for no limit. The race over orbits has a
    // fixed amount of work of its own.
    quint64 StepLimit = 0;
};

// Where the search stands; reported on the search's thread.
struct TWheelProgress {
    qint64 ElapsedMs = 0;
    // The lines of the best proven wheel so far.
    int BestLines = 0;
    // No wheel can have fewer lines (the Schönheim bound).
    qint64 LowerBound = 0;
    quint64 Steps = 0;
};

struct TWheelControl {
    // Raised by another thread to stop the search (中止): the best proven wheel so far comes
    // back within milliseconds once the first wheel is made.
    const std::atomic<bool>* Stop = nullptr;
    // Called about every ProgressIntervalMs, and whenever a smaller wheel has been proven.
    std::function<void(const TWheelProgress&)> OnProgress;
    qint64 ProgressIntervalMs = 100;
};

struct TWheelResult {
    // The lines, each k of the chosen numbers in ascending order, the lines in lexicographic
    // order. Proven: every t-subset of the chosen numbers lies in some line.
    std::vector<std::vector<int>> Lines;
    // The Schönheim bound; the wheel is known to be as small as any can be when it has this many
    // lines.
    qint64 LowerBound = 0;
    // The stop flag ended the search.
    bool Stopped = false;
    // From the call to the result, and to the moment the search first held a wheel of this size.
    qint64 ElapsedMs = 0;
    qint64 FoundMs = 0;
    // Moves of the local search and steps of the race over orbits.
    quint64 Steps = 0;
};

// Throws Exception with WheelRequestProblem's text for a request that cannot be served.
TWheelResult FindWheel(const TWheelRequest& request, const TWheelOptions& options,
                       const TWheelControl& control = {});
