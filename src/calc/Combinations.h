// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The product of all integers from the smaller of a and b to the larger, both included; one
// factor when a = b. The caller keeps the product within 64 bits (at most 6 factors of 43 or
// less here).
qint64 RangeProduct(int a, int b);

// How many different combinations of k = lotoCols - 1 numbers the given number of candidates
// allows: RangeProduct(n, n - lotoCols + 2) div RangeProduct(lotoCols - 1, 1), that is C(n, k).
// 0 when n < k (the first range then contains 0).
qint64 PossibleCombinations(int candidates, int lotoCols);
