// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/ProvenWheel.h"

#include "wheel/CoveringProof.h"

#include <algorithm>

namespace {

// The least time between two proofs of a better covering while the search goes on, and at least
// this many times the last proof's own time: the proof of the largest wheels (tens of thousands
// of lines) takes a tenth of a second or more.
constexpr qint64 ProofIntervalMs = 200;
constexpr qint64 ProofShare = 4;

} // namespace

TProvenWheel::TProvenWheel(const TWheelRequest& request, const TWheelControl& control,
                           const QElapsedTimer& clock, qint64 lowerBound)
    : FRequest(request), FControl(control), FClock(clock), FLowerBound(lowerBound),
      FNumbers(request.Numbers) {
    std::sort(FNumbers.begin(), FNumbers.end());
}

bool TProvenWheel::Offer(const std::vector<TLineMask>& covering) {
    const qint64 start = FClock.elapsed();
    FLastOfferMs = start;
    if (!FLines.empty() && covering.size() >= FLines.size())
        return false;
    std::vector<std::vector<int>> lines;
    lines.reserve(covering.size());
    for (quint32 mask : covering) {
        std::vector<int> line;
        for (; mask != 0; mask &= mask - 1)
            line.push_back(FNumbers[qCountTrailingZeroBits(mask)]);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    const bool holds = ProveCovering(FNumbers, lines, FRequest.K, FRequest.Guarantee).Holds();
    FLastProofMs = FClock.elapsed() - start;
    if (!holds)
        return false;
    FLines = std::move(lines);
    return true;
}

bool TProvenWheel::ProofDue() const {
    return FClock.elapsed() - FLastOfferMs >= ProofIntervalMs;
}

void TProvenWheel::Report(quint64 steps, bool now) {
    if (!FControl.OnProgress)
        return;
    const qint64 elapsed = FClock.elapsed();
    if (!now && elapsed - FLastReportMs < FControl.ProgressIntervalMs)
        return;
    FLastReportMs = elapsed;
    TWheelProgress progress;
    progress.ElapsedMs = elapsed;
    progress.BestLines = static_cast<int>(FLines.size());
    progress.LowerBound = FLowerBound;
    progress.Steps = steps;
    FControl.OnProgress(progress);
}
