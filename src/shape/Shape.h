// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>

// The shape of a combination: six figures of its k numbers beside which numbers they are. The
// game enters only as k, the numbers of a line, and its highest number; a set of numbers is a
// bit mask, bit v set for number v (numbers 1 to 63).

enum class TShape {
    Sum,         // 合計: the sum of the numbers
    Odd,         // 奇数: how many are odd
    Small,       // 小: how many are at most SmallLimit(highest)
    Consecutive, // 連番: how many pairs of consecutive numbers (1 2 3 holds two)
    Previous,    // 前回: how many were in the newest complete past draw
    LastDigit,   // 下一桁: the size of the largest group sharing a last digit (3 13 23: 3)
};

constexpr int ShapeCount = 6;
// Every shape, in the order the program shows them.
constexpr std::array<TShape, ShapeCount> AllShapes = {TShape::Sum,      TShape::Odd,
                                                      TShape::Small,    TShape::Consecutive,
                                                      TShape::Previous, TShape::LastDigit};

// The most numbers of a line and the highest number these routines take.
constexpr int ShapeMaxCount = 8;
constexpr int ShapeMaxNumber = 63;

// The shape's name as the player reads it: 合計, 奇数, 小, 連番, 前回, 下一桁.
QString ShapeName(TShape shape);
// What the shape counts, in a few words; 小 names its limit ("22 以下の数字の個数").
QString ShapeDescription(TShape shape, int highest);
// A name of the shape for object names and settings, in ASCII: "Sum", "Odd", "Small",
// "Consecutive", "Previous", "LastDigit".
QString ShapeId(TShape shape);

// A range of values, both ends included.
struct TShapeSpan {
    int Low = 0;
    int High = 0;

    bool Contains(int value) const { return value >= Low && value <= High; }
    int Size() const { return High - Low + 1; }
    bool operator==(const TShapeSpan& other) const {
        return Low == other.Low && High == other.High;
    }
    bool operator!=(const TShapeSpan& other) const { return !(*this == other); }
};

// ⌈highest / 2⌉: 22 for Loto 6, 16 for Mini Loto, 19 for Loto 7. A number up to it is small.
constexpr int SmallLimit(int highest) {
    return (highest + 1) / 2;
}

// The values the shape takes over the combinations of k numbers of 1 to highest (1 <= k <=
// highest): the smallest and the largest that some combination has. For 前回 it is 0 to k, the
// values against a past draw of k numbers (against no draw every combination has 0).
TShapeSpan ShapeSpan(TShape shape, int k, int highest);

// The numbers as a mask; numbers outside 1 to 63 are left out.
quint64 NumberMask(const int* numbers, int count);
quint64 NumberMask(const QVector<int>& numbers);
// The newest complete past draw, the last of the rows in table order, as a mask; 0 when there is
// no row.
quint64 NewestDrawMask(const QVector<QVector<int>>& pastRows);

// The six values of a combination, indexed by int(TShape).
using TShapeValues = std::array<int, ShapeCount>;

inline int ShapeValue(const TShapeValues& values, TShape shape) {
    return values[std::size_t(shape)];
}

// The six values of the combination numbers[0] to numbers[k - 1]: distinct numbers within 1 to
// 63, in any order. previous: the newest complete past draw as a mask (0 when there is none).
// Inline: the draw loop of a filtered run calls it for every draw.
inline TShapeValues ShapesOf(const int* numbers, int k, int highest, quint64 previous) {
    const int smallLimit = SmallLimit(highest);
    int sum = 0;
    int odd = 0;
    int small = 0;
    int largestGroup = 0;
    quint64 mask = 0;
    int groups[10] = {};
    for (int i = 0; i < k; ++i) {
        const int value = numbers[i];
        sum += value;
        odd += value & 1;
        small += value <= smallLimit ? 1 : 0;
        mask |= quint64(1) << value;
        const int group = ++groups[value % 10];
        largestGroup = group > largestGroup ? group : largestGroup;
    }
    return {sum,
            odd,
            small,
            int(qPopulationCount(mask & (mask >> 1))),
            int(qPopulationCount(mask & previous)),
            largestGroup};
}

// The values of one row of past numbers, as the statistics count it: false, and values left
// untouched, unless the row holds exactly k distinct numbers within 1 to highest.
bool ShapesOfRow(const QVector<int>& row, int k, int highest, quint64 previous,
                 TShapeValues& values);
