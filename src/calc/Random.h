// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The random source of the generator: a 32-bit linear congruential generator. Only the worker
// draws from it, and every run seeds it anew (SeedFromTimeOfDay).
struct TRandomSource {
    quint32 RandomSeed = 0;

    // A value in 0 to n - 1, for 1 <= n <= 2147483647: the state steps to
    // RandomSeed * 134775813 + 1 (mod 2^32), and the result is the upper half of the 64-bit
    // product of the new state and n.
    int RandomInt(int n) {
        RandomSeed = RandomSeed * 134775813u + 1u;
        return int((quint64(RandomSeed) * quint32(n)) >> 32);
    }
};

// Seeds a run: the state takes the milliseconds since midnight (UTC), then the first value
// drawn from that state with the range 2147483647 becomes the state.
void SeedFromTimeOfDay(TRandomSource& random, quint32 msSinceMidnightUtc);
