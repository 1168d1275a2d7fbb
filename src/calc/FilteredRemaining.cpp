// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FilteredRemaining.h"

namespace {

// Whether the combination is one of the table's candidates and passes the filter.
bool CountsAgainst(const TShapeTable& table, const TShapeMatcher& matcher, const int* numbers,
                   int count) {
    if (count != table.K() || count < 1)
        return false;
    quint64 mask = 0;
    for (int i = 0; i < count; ++i) {
        if (numbers[i] < 1 || numbers[i] > table.Highest())
            return false;
        mask |= quint64(1) << numbers[i];
    }
    if (int(qPopulationCount(mask)) != count || (mask & ~table.Candidates()) != 0)
        return false;
    return matcher.Passes(numbers, count);
}

} // namespace

qint64 FilteredRemaining(const TShapeTable& table, const TShapeFilter& filter,
                         const TCombinationIndex& listed) {
    const TShapeMatcher matcher(filter, table.Highest(), table.Previous());
    const int k = table.K();
    qint64 remaining = table.PassCount(filter);
    int numbers[ShapeMaxCount];
    for (const quint64 key : listed.KeysWithRowsFrom(0)) {
        // TCombinationIndex::Key: the numbers 8 bits each, the first in the highest byte used.
        for (int i = 0; i < k; ++i)
            numbers[i] = int((key >> (8 * (k - 1 - i))) & 0xFF);
        // A key of more numbers than k has bits above them.
        if (k < ShapeMaxCount && (key >> (8 * k)) != 0)
            continue;
        remaining -= CountsAgainst(table, matcher, numbers, k) ? 1 : 0;
    }
    return remaining;
}

qint64 FilteredRemaining(const TShapeTable& table, const TShapeFilter& filter,
                         const QVector<QVector<int>>& listed) {
    const TShapeMatcher matcher(filter, table.Highest(), table.Previous());
    qint64 remaining = table.PassCount(filter);
    for (const QVector<int>& combination : listed)
        remaining -=
            CountsAgainst(table, matcher, combination.constData(), int(combination.size())) ? 1 : 0;
    return remaining;
}
