// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeFilter.h"

#include <QStringList>

#include <limits>
#include <utility>

void TShapeFilter::SetRange(TShape shape, int low, int high) {
    if (low > high)
        std::swap(low, high);
    FOn[Index(shape)] = true;
    FRange[Index(shape)] = {low, high};
}

bool TShapeFilter::IsActive() const {
    for (bool on : FOn) {
        if (on)
            return true;
    }
    return false;
}

bool TShapeFilter::Accepts(const TShapeValues& values) const {
    for (TShape shape : AllShapes) {
        if (IsOn(shape) && !Range(shape).Contains(ShapeValue(values, shape)))
            return false;
    }
    return true;
}

QString TShapeFilter::Text() const {
    QStringList parts;
    for (TShape shape : AllShapes) {
        if (!IsOn(shape))
            continue;
        const TShapeSpan range = Range(shape);
        parts << ShapeName(shape) + QLatin1Char(' ') +
                     (range.Low == range.High
                          ? QString::number(range.Low)
                          : QStringLiteral("%1～%2").arg(range.Low).arg(range.High));
    }
    return parts.join(QStringLiteral("、"));
}

bool TShapeFilter::operator==(const TShapeFilter& other) const {
    for (TShape shape : AllShapes) {
        if (IsOn(shape) != other.IsOn(shape))
            return false;
        if (IsOn(shape) && Range(shape) != other.Range(shape))
            return false;
    }
    return true;
}

TShapeMatcher::TShapeMatcher(const TShapeFilter& filter, int highest, quint64 previous)
    : FActive(filter.IsActive()), FHighest(highest), FPrevious(previous) {
    for (TShape shape : AllShapes) {
        const int s = int(shape);
        if (filter.IsOn(shape)) {
            FLow[s] = filter.Range(shape).Low;
            FWidth[s] = quint64(qint64(filter.Range(shape).High) - filter.Range(shape).Low);
        } else {
            FLow[s] = std::numeric_limits<int>::min();
            FWidth[s] = std::numeric_limits<quint64>::max();
        }
    }
}
