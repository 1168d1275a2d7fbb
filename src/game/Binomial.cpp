// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Binomial.h"

#include <algorithm>
#include <numeric>

qint64 Binomial(int n, int r) {
    if (n < 0 || r < 0 || r > n)
        return 0;
    r = std::min(r, n - r);
    // After step i the value is C(n - r + i, i) = C(n - r + i - 1, i - 1) * (n - r + i) / i. The
    // divisor is shared out first between the value and the new factor (both divide evenly), so
    // the one product taken is the next value itself: no step overflows while the result fits.
    qint64 value = 1;
    for (int i = 1; i <= r; ++i) {
        const qint64 common = std::gcd(value, static_cast<qint64>(i));
        const qint64 divisor = i / common;
        value = (value / common) * ((n - r + i) / divisor);
    }
    return value;
}
