// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Candidates.h"

TCandidates::TCandidates() {
    for (int number = 1; number <= MaxNumber; ++number)
        FVisible |= quint64(1) << number;
}

TCandidates TCandidates::ForGame(const TGame& game) {
    TCandidates candidates;
    for (int number = game.Highest() + 1; number <= MaxNumber; ++number)
        candidates.SetState(number, false, false);
    return candidates;
}

void TCandidates::SetState(int number, bool visible, bool switchedOn) {
    if (number < 1 || number > MaxNumber)
        return;
    const quint64 bit = quint64(1) << number;
    FVisible = visible ? (FVisible | bit) : (FVisible & ~bit);
    FSwitchedOn = switchedOn ? (FSwitchedOn | bit) : (FSwitchedOn & ~bit);
}

int TCandidates::Count() const {
    int count = 0;
    for (quint64 mask = CandidateMask(); mask != 0; mask &= mask - 1)
        ++count;
    return count;
}
