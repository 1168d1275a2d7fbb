// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtAlgorithms>
#include <QtGlobal>

// The random source of the wheel search: xoshiro256** seeded through splitmix64. Small, fast and
// the same on every platform, so that a seed always replays the same search.
class TWheelRandom final {
public:
    explicit TWheelRandom(quint64 seed) {
        for (quint64& word : FState) {
            seed += 0x9E3779B97F4A7C15ull;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    quint64 Next() {
        const quint64 result = RotateLeft(FState[1] * 5, 7) * 9;
        const quint64 shifted = FState[1] << 17;
        FState[2] ^= FState[0];
        FState[3] ^= FState[1];
        FState[1] ^= FState[2];
        FState[0] ^= FState[3];
        FState[2] ^= shifted;
        FState[3] = RotateLeft(FState[3], 45);
        return result;
    }

    // A value in 0 to n - 1, for 1 <= n < 2^32.
    int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<quint64>(n)) >> 32); }

    // A value in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // One of the set bits of a non-zero mask, each equally likely: its index.
    int AnyBit(quint32 mask) {
        int skip = Below(static_cast<int>(qPopulationCount(mask)));
        while (skip-- > 0)
            mask &= mask - 1;
        return static_cast<int>(qCountTrailingZeroBits(mask));
    }

private:
    static quint64 RotateLeft(quint64 x, int s) { return (x << s) | (x >> (64 - s)); }

    quint64 FState[4];
};
