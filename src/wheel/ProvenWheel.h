// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/CoveringSearch.h"
#include "wheel/WheelSearch.h"

#include <QElapsedTimer>
#include <vector>

// The best proven wheel of a FindWheel call: the gate every covering passes on its way out. A
// covering on the indices is offered; it becomes the wheel only when it is smaller than the one
// kept and the proof (CoveringProof.h), on the chosen numbers, holds. Progress reports carry the
// size of this wheel, never of an unproven covering.
class TProvenWheel final {
public:
    TProvenWheel(const TWheelRequest& request, const TWheelControl& control,
                 const QElapsedTimer& clock, qint64 lowerBound);

    // Proves the covering and keeps it as the wheel when it holds and is smaller; true then.
    bool Offer(const std::vector<TLineMask>& covering);
    // Enough time has passed since the last offer for another proof: at least 200 ms, and at least
    // four times what the last proof took, so that proofs of large wheels take no more than a
    // fifth of the search's time.
    bool ProofDue() const;
    // Reports progress: now, or when the control's interval has passed since the last report.
    void Report(quint64 steps, bool now);

    // The lines on the chosen numbers, each ascending, the lines in lexicographic order.
    std::vector<std::vector<int>> TakeLines() { return std::move(FLines); }

private:
    const TWheelRequest& FRequest;
    const TWheelControl& FControl;
    const QElapsedTimer& FClock;
    const qint64 FLowerBound;
    std::vector<int> FNumbers; // the chosen numbers ascending: index i is FNumbers[i]
    std::vector<std::vector<int>> FLines;
    qint64 FLastOfferMs = 0;
    qint64 FLastProofMs = 0;
    qint64 FLastReportMs = 0;
};
