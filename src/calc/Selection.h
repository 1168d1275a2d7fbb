// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/Random.h"

#include <array>

// The two ways of drawing one combination of the game's k numbers among the candidates.
// Both fill combination[0] to combination[k - 1] with distinct candidates in ascending order
// and keep nothing from one draw to the next. Both need at least k candidates.
//
// The random source is a template parameter so that tests can drive the draws; the program
// uses TRandomSource.

// The weighted list of a run: one entry for each candidate, in ascending number order, with
// the number's occurrences in the complete past rows and its weight. The past rows do not
// change during a run, so the list is counted once per run and every draw starts from a copy.
class TWeightTable {
public:
    TWeightTable(const TCandidates& candidates, const TPastRows& pastRows);

    // Number of entries, i.e. of candidates.
    int Size() const { return FSize; }
    int Number(int entry) const { return FEntries[entry].Number; }
    // In how many complete past rows the number occurs.
    int Occurrences(int entry) const { return FEntries[entry].Occurrences; }
    // ((P - occurrences) * 100) div P, or 100 when P is 0: the whole percentage of past rows
    // that lack the number.
    int Weight(int entry) const { return FEntries[entry].Weight; }
    // The weight a draw uses: a weight of 0 raised to the floor.
    int DrawWeight(int entry) const { return FEntries[entry].DrawWeight; }
    // The smallest positive weight (100 when P is 0).
    int Floor() const { return FFloor; }
    // P, the number of complete past rows.
    int PastRowCount() const { return FPastRowCount; }

private:
    struct TEntry {
        int Occurrences = 0;
        int Weight = 0;
        int DrawWeight = 0;
        int Number = 0;
    };

    std::array<TEntry, TCandidates::MaxNumber> FEntries{};
    int FSize = 0;
    int FFloor = 0;
    int FPastRowCount = 0;
};

// Weighted selection: for each position j, r := RandomInt(sum of the remaining weights) + 1
// chooses the first entry whose running total reaches r; that entry leaves the list, and its
// number moves left past every greater number already chosen, so the combination stays
// ascending.
template <class TRandom>
void SelectWeighted(TRandom& random, const TWeightTable& table, const TGame& game,
                    int* combination) {
    const int k = game.Count();
    int weights[TCandidates::MaxNumber];
    int numbers[TCandidates::MaxNumber];
    int size = table.Size();
    int total = 0;
    for (int i = 0; i < size; ++i) {
        weights[i] = table.DrawWeight(i);
        numbers[i] = table.Number(i);
        total += weights[i];
    }
    Q_ASSERT(size >= k);
    for (int j = 0; j < k && size > 0; ++j) {
        const int r = random.RandomInt(total) + 1;
        int chosen = 0;
        int runningTotal = weights[0];
        while (runningTotal < r && chosen < size - 1) {
            ++chosen;
            runningTotal += weights[chosen];
        }
        const int value = numbers[chosen];
        total -= weights[chosen];
        --size;
        for (int i = chosen; i < size; ++i) {
            weights[i] = weights[i + 1];
            numbers[i] = numbers[i + 1];
        }
        int place = j;
        while (place > 0 && combination[place - 1] > value) {
            combination[place] = combination[place - 1];
            --place;
        }
        combination[place] = value;
    }
}

// Uniform selection: a pool of every candidate in random order is filled by drawing
// RandomInt(range) + 1, the range being the game's highest number, until the value is a candidate
// not yet in the pool; then each position takes pool[RandomInt(entries left)], inserted so that the
// combination stays ascending.
//
// A candidate above the drawing range could never be drawn and would keep the pool from ever
// filling; it is not counted in the pool's size. (The game switch hides 32 to 43 in Mini
// Loto, so this never leaves out a real candidate.)
template <class TRandom>
void SelectUniform(TRandom& random, const TCandidates& candidates, const TGame& game,
                   int* combination) {
    const int k = game.Count();
    const int range = game.Highest();
    // Bits 1 to range.
    const quint64 inRange = ((quint64(1) << (range + 1)) - 1) & ~quint64(1);
    const quint64 allowed = candidates.CandidateMask() & inRange;
    int size = 0;
    for (quint64 mask = allowed; mask != 0; mask &= mask - 1)
        ++size;
    Q_ASSERT(size >= k);

    // The bit set `chosen` mirrors the pool's contents: testing a bit tells whether v is among
    // pool[0] to pool[p - 1] without scanning the pool.
    // Written without a branch on the outcome of a draw: a rejected value is stored in
    // pool[p] too, but p advances only on acceptance, so the next draw overwrites it.
    int pool[TCandidates::MaxNumber];
    quint64 chosen = 0;
    for (int p = 0; p < size;) {
        const int value = random.RandomInt(range) + 1;
        const quint64 accepted = ((allowed & ~chosen) >> value) & 1u;
        pool[p] = value;
        chosen |= accepted << value;
        p += int(accepted);
    }

    for (int j = 0; j < k && j < size; ++j) {
        const int i = random.RandomInt(size - j);
        const int value = pool[i];
        int place = j;
        while (place > 0 && combination[place - 1] > value) {
            combination[place] = combination[place - 1];
            --place;
        }
        combination[place] = value;
        for (int q = i; q < size - j - 1; ++q)
            pool[q] = pool[q + 1];
    }
}
