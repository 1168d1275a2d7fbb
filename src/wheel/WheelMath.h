// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Binomial.h"

#include <QtGlobal>

// The arithmetic around a wheel: how many lines the full wheel has, how few any wheel can have,
// and how likely its guarantee is to come into play in one draw. All exact, in 64-bit integers,
// for the sizes of a wheel (v <= 25 chosen numbers, k <= 8 numbers a line, games of at most 99
// numbers).

// The full wheel: every k-number line of the v chosen numbers, C(v, k).
qint64 FullWheelSize(int v, int k);

// The Schönheim lower bound on the covering number C(v, k, t), the lines of any wheel that
// guarantees t matches: L(v, k, t) = ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1)) ...)),
// worked out from the innermost quotient outwards. For 1 <= t <= k <= v.
qint64 SchoenheimBound(int v, int k, int t);

// The chance that at least t of the k main numbers of one draw are among the v chosen numbers,
// for a game that draws k of the numbers 1 to n: the hypergeometric tail
//   sum over j = t .. min(k, v) of C(v, j) C(n - v, k - j), out of C(n, k) equally likely draws.
struct TGuaranteeChance {
    // The draws in which the condition holds, out of all draws.
    qint64 Favourable = 0;
    qint64 Draws = 0;
    // Favourable / Draws.
    double Probability = 0.0;
};
// For 1 <= k <= n, 0 <= v <= n, 0 <= t.
TGuaranteeChance GuaranteeChance(int n, int k, int v, int t);
