// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QString>

#include <algorithm>
#include <random>
#include <vector>

// Appends the given number of Loto 6 draws to the store, the same draws in every run.
inline void AddHistoryDraws(TPreservateData& store, int draws) {
    std::mt19937 random(2200);
    std::vector<int> numbers(43);
    for (int i = 0; i < draws; ++i) {
        for (int n = 0; n < 43; ++n)
            numbers[n] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), random);
        store.AddLt6(numbers.data());
    }
}

// Writes a data file of the given number of Loto 6 draws (AddHistoryDraws; no Mini Loto draw)
// into dir.
inline void WriteHistory(const QString& dir, int draws) {
    TPreservateData store;
    AddHistoryDraws(store, draws);
    WriteStoreFile(DataFilePath(dir), store);
}
