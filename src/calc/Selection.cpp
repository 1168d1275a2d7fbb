// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Selection.h"

TWeightTable::TWeightTable(const TCandidates& candidates, const TPastRows& pastRows) {
    // Entry of each candidate number, or -1.
    int entryOf[TCandidates::MaxNumber + 1];
    for (int number = 0; number <= TCandidates::MaxNumber; ++number) {
        entryOf[number] = -1;
        if (candidates.IsCandidate(number)) {
            entryOf[number] = FSize;
            FEntries[FSize].Number = number;
            ++FSize;
        }
    }

    // Every complete row counts in P, whether or not its numbers are candidates; a value that
    // is no candidate is passed over.
    for (const QVector<int>& row : pastRows) {
        for (int value : row) {
            if (value >= 1 && value <= TCandidates::MaxNumber && entryOf[value] >= 0)
                ++FEntries[entryOf[value]].Occurrences;
        }
        ++FPastRowCount;
    }

    if (FPastRowCount == 0) {
        for (int i = 0; i < FSize; ++i)
            FEntries[i].Weight = 100;
        FFloor = 100;
    } else {
        FFloor = 0;
        for (int i = 0; i < FSize; ++i) {
            // 64-bit product: (P - occurrences) * 100 leaves 32 bits only for some 21 million
            // rows, but costs nothing to keep exact.
            const qint64 missing = FPastRowCount - FEntries[i].Occurrences;
            FEntries[i].Weight = int(missing * 100 / FPastRowCount);
            if (FEntries[i].Weight > 0 && (FFloor == 0 || FEntries[i].Weight < FFloor))
                FFloor = FEntries[i].Weight;
        }
        // No candidate with a positive weight: every candidate came out in (nearly) every
        // complete row. Since a row holds k numbers, this happens only with exactly k
        // candidates, and then every draw yields all of them whatever their weights. The floor
        // is set to 1, which keeps the sum of the weights small and every candidate drawable.
        // The random source steps once per position whatever the weights, so the choice of
        // floor changes neither this draw's result nor the numbers drawn after it.
        if (FFloor == 0)
            FFloor = 1;
    }

    for (int i = 0; i < FSize; ++i)
        FEntries[i].DrawWeight = FEntries[i].Weight > 0 ? FEntries[i].Weight : FFloor;
}
