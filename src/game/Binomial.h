// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// C(n, r), the number of ways to choose r numbers of n: exact whenever the result fits in a signed
// 64-bit integer (every game, every wheel, C(64, 32)); 0 when n < 0, r < 0 or r > n.
qint64 Binomial(int n, int r);
