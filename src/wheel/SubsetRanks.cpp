// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/SubsetRanks.h"

#include "wheel/WheelMath.h"

std::vector<quint32> SubsetMasks(int s, int r) {
    std::vector<quint32> subsets;
    subsets.reserve(static_cast<std::size_t>(Binomial(s, r)));
    const quint64 end = quint64(1) << s;
    quint64 mask = (quint64(1) << r) - 1;
    subsets.push_back(static_cast<quint32>(mask));
    if (r == 0)
        return subsets;
    // The next mask with r bits (Gosper's rule) until the bits run past s.
    for (;;) {
        const quint64 lowest = mask & (~mask + 1);
        const quint64 ripple = mask + lowest;
        mask = ripple | (((mask ^ ripple) >> 2) / lowest);
        if (mask >= end)
            return subsets;
        subsets.push_back(static_cast<quint32>(mask));
    }
}

TSubsetRanks::TSubsetRanks(int v, int t)
    : FColumns(32 * static_cast<std::size_t>(t)), FMasks(SubsetMasks(v, t)) {
    for (int i = 1; i <= t; ++i)
        for (int b = 0; b < 32; ++b)
            FColumns[32 * static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(b)] =
                static_cast<int>(Binomial(b, i));
}
