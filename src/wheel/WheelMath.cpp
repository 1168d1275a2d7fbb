// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelMath.h"

#include <algorithm>

qint64 FullWheelSize(int v, int k) {
    return Binomial(v, k);
}

qint64 SchoenheimBound(int v, int k, int t) {
    qint64 bound = 1;
    for (int i = t - 1; i >= 0; --i) {
        const qint64 numerator = static_cast<qint64>(v - i) * bound;
        const qint64 denominator = k - i;
        bound = (numerator + denominator - 1) / denominator;
    }
    return bound;
}

TGuaranteeChance GuaranteeChance(int n, int k, int v, int t) {
    TGuaranteeChance chance;
    chance.Draws = Binomial(n, k);
    for (int j = std::max(t, 0); j <= std::min(k, v); ++j)
        chance.Favourable += Binomial(v, j) * Binomial(n - v, k - j);
    chance.Probability = chance.Draws > 0 ? static_cast<double>(chance.Favourable) /
                                                static_cast<double>(chance.Draws)
                                          : 0.0;
    return chance;
}
