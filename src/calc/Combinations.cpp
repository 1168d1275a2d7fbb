// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Combinations.h"

#include <algorithm>

qint64 RangeProduct(int a, int b) {
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    qint64 product = 1;
    for (int factor = low; factor <= high; ++factor) {
        if (factor == 0)
            return 0;
        product *= factor;
    }
    return product;
}

qint64 PossibleCombinations(int candidates, int lotoCols) {
    return RangeProduct(candidates, candidates - lotoCols + 2) / RangeProduct(lotoCols - 1, 1);
}
