// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shape/Shape.h"

#include <QVector>
#include <functional>

// Calls visit(numbers) for every combination of k of the numbers in `numbers` (a mask), the
// numbers ascending: the plain enumeration the counting routines are checked against.
inline void ForEachCombination(quint64 numbers, int k,
                               const std::function<void(const int* combination)>& visit) {
    QVector<int> pool;
    for (int number = 1; number <= ShapeMaxNumber; ++number) {
        if ((numbers >> number) & 1u)
            pool << number;
    }
    if (k > pool.size())
        return;
    QVector<int> at(k);
    for (int i = 0; i < k; ++i)
        at[i] = i;
    int combination[ShapeMaxCount];
    for (;;) {
        for (int i = 0; i < k; ++i)
            combination[i] = pool[at[i]];
        visit(combination);
        int i = k - 1;
        while (i >= 0 && at[i] == pool.size() - k + i)
            --i;
        if (i < 0)
            return;
        ++at[i];
        for (int j = i + 1; j < k; ++j)
            at[j] = at[j - 1] + 1;
    }
}

// The numbers 1 to highest as a mask.
inline quint64 AllNumbers(int highest) {
    return (quint64(1) << (highest + 1)) - 2;
}

// The mask less the given numbers.
inline quint64 Without(quint64 mask, const QVector<int>& numbers) {
    for (int number : numbers)
        mask &= ~(quint64(1) << number);
    return mask;
}
