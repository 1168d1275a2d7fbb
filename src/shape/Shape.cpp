// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Shape.h"

#include <algorithm>

QString ShapeName(TShape shape) {
    switch (shape) {
    case TShape::Sum:
        return QStringLiteral("合計");
    case TShape::Odd:
        return QStringLiteral("奇数");
    case TShape::Small:
        return QStringLiteral("小");
    case TShape::Consecutive:
        return QStringLiteral("連番");
    case TShape::Previous:
        return QStringLiteral("前回");
    case TShape::LastDigit:
        return QStringLiteral("下一桁");
    }
    return QString();
}

QString ShapeDescription(TShape shape, int highest) {
    switch (shape) {
    case TShape::Sum:
        return QStringLiteral("数字の合計");
    case TShape::Odd:
        return QStringLiteral("奇数の個数");
    case TShape::Small:
        return QStringLiteral("%1 以下の数字の個数").arg(SmallLimit(highest));
    case TShape::Consecutive:
        return QStringLiteral("続いた数字の組の数（1・2・3 で２組）");
    case TShape::Previous:
        return QStringLiteral("前回の当せん数字と同じ数字の個数");
    case TShape::LastDigit:
        return QStringLiteral("下一桁が同じ数字の、いちばん多い組の個数");
    }
    return QString();
}

QString ShapeId(TShape shape) {
    switch (shape) {
    case TShape::Sum:
        return QStringLiteral("Sum");
    case TShape::Odd:
        return QStringLiteral("Odd");
    case TShape::Small:
        return QStringLiteral("Small");
    case TShape::Consecutive:
        return QStringLiteral("Consecutive");
    case TShape::Previous:
        return QStringLiteral("Previous");
    case TShape::LastDigit:
        return QStringLiteral("LastDigit");
    }
    return QString();
}

namespace {

// A count of k split between two kinds of numbers, `first` of one kind and `second` of the
// other: how many of the first kind a combination can hold.
TShapeSpan SplitSpan(int k, int first, int second) {
    return {std::max(0, k - second), std::min(k, first)};
}

} // namespace

TShapeSpan ShapeSpan(TShape shape, int k, int highest) {
    switch (shape) {
    case TShape::Sum:
        return {k * (k + 1) / 2, k * (2 * highest - k + 1) / 2};
    case TShape::Odd:
        return SplitSpan(k, (highest + 1) / 2, highest / 2);
    case TShape::Small:
        return SplitSpan(k, SmallLimit(highest), highest - SmallLimit(highest));
    case TShape::Consecutive:
        // At most highest - k + 1 separate runs fit; the numbers beyond them join a run.
        return {std::max(0, k - (highest - k + 1)), k - 1};
    case TShape::Previous:
        return {0, k};
    case TShape::LastDigit: {
        int groups[10] = {};
        for (int number = 1; number <= highest; ++number)
            ++groups[number % 10];
        // The largest group can be as small as m when groups of at most m hold k numbers.
        int low = 1;
        for (;; ++low) {
            int room = 0;
            for (int size : groups)
                room += std::min(size, low);
            if (room >= k)
                break;
        }
        return {low, std::min(k, *std::max_element(groups, groups + 10))};
    }
    }
    return {};
}

quint64 NumberMask(const int* numbers, int count) {
    quint64 mask = 0;
    for (int i = 0; i < count; ++i) {
        if (numbers[i] >= 1 && numbers[i] <= ShapeMaxNumber)
            mask |= quint64(1) << numbers[i];
    }
    return mask;
}

quint64 NumberMask(const QVector<int>& numbers) {
    return NumberMask(numbers.constData(), numbers.size());
}

quint64 NewestDrawMask(const QVector<QVector<int>>& pastRows) {
    return pastRows.isEmpty() ? 0 : NumberMask(pastRows.constLast());
}

bool ShapesOfRow(const QVector<int>& row, int k, int highest, quint64 previous,
                 TShapeValues& values) {
    if (row.size() != k || k > ShapeMaxCount)
        return false;
    quint64 mask = 0;
    for (int value : row) {
        if (value < 1 || value > highest || value > ShapeMaxNumber)
            return false;
        const quint64 bit = quint64(1) << value;
        if ((mask & bit) != 0)
            return false;
        mask |= bit;
    }
    values = ShapesOf(row.constData(), k, highest, previous);
    return true;
}
