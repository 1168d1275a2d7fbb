// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"

#include <QVector>

// Candidates with exactly the given numbers: every other number switched on.
inline TCandidates OnlyCandidates(const QVector<int>& numbers) {
    TCandidates candidates;
    for (int number = 1; number <= TCandidates::MaxNumber; ++number)
        candidates.SetState(number, true, !numbers.contains(number));
    return candidates;
}
