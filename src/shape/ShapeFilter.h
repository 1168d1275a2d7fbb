// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shape/Shape.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The player's filter: for each shape a range of values, or none (the shape is free). A
// combination passes when each of its values lies within the range of its shape. A filter with
// no range passes every combination; it is the default.
class TShapeFilter {
public:
    bool IsOn(TShape shape) const { return FOn[Index(shape)]; }
    // The range of the shape; meaningful while it is on.
    TShapeSpan Range(TShape shape) const { return FRange[Index(shape)]; }
    // Puts a range on the shape; the ends are swapped when low > high.
    void SetRange(TShape shape, int low, int high);
    void SetRange(TShape shape, TShapeSpan range) { SetRange(shape, range.Low, range.High); }
    void SetOff(TShape shape) { FOn[Index(shape)] = false; }
    // Whether a range is on for some shape.
    bool IsActive() const;

    // Whether the values lie within every range that is on.
    bool Accepts(const TShapeValues& values) const;

    // The ranges that are on, as the player reads them: "合計 100～160、奇数 3", or an empty text.
    QString Text() const;

    bool operator==(const TShapeFilter& other) const;
    bool operator!=(const TShapeFilter& other) const { return !(*this == other); }

private:
    static std::size_t Index(TShape shape) { return std::size_t(shape); }

    std::array<bool, ShapeCount> FOn{};
    std::array<TShapeSpan, ShapeCount> FRange{};
};

// A filter made ready for one game and one newest past draw, to be asked about many
// combinations: the draw loop of a filtered run asks it once per draw.
class TShapeMatcher {
public:
    // Passes everything.
    TShapeMatcher() = default;
    // previous: the newest complete past draw as a mask (0 when there is none).
    TShapeMatcher(const TShapeFilter& filter, int highest, quint64 previous);

    // Whether the combination numbers[0] to numbers[k - 1] (distinct numbers within 1 to 63, in
    // any order) passes the filter.
    bool Passes(const int* numbers, int k) const {
        if (!FActive)
            return true;
        const TShapeValues values = ShapesOf(numbers, k, FHighest, FPrevious);
        for (int s = 0; s < ShapeCount; ++s) {
            // One comparison for both ends: below Low wraps round to a large unsigned value.
            if (quint64(values[s] - FLow[s]) > FWidth[s])
                return false;
        }
        return true;
    }

    bool IsActive() const { return FActive; }

private:
    bool FActive = false;
    int FHighest = 0;
    quint64 FPrevious = 0;
    // Per shape: the lowest value that passes and how far above it values still pass; a shape
    // without range passes every value.
    std::array<qint64, ShapeCount> FLow{};
    std::array<quint64, ShapeCount> FWidth{};
};
