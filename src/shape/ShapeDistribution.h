// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Binomial.h"
#include "shape/Shape.h"

#include <QVector>
#include <QtGlobal>

// How many combinations take each value of a shape: Counts[i] combinations have the value
// Low + i. Counted exactly, not sampled.
struct TShapeDistribution {
    int Low = 0;
    QVector<qint64> Counts;

    int High() const { return Low + int(Counts.size()) - 1; }
    // The combinations with the value; 0 for a value outside Low to High.
    qint64 Count(int value) const {
        return value >= Low && value <= High() ? Counts[value - Low] : 0;
    }
    // All combinations counted.
    qint64 Total() const;

    bool operator==(const TShapeDistribution& other) const {
        return Low == other.Low && Counts == other.Counts;
    }
};

// The distribution of the shape over all C(highest, k) combinations of k numbers of 1 to
// highest (1 <= k <= ShapeMaxCount, k <= highest <= ShapeMaxNumber), over its ShapeSpan. For
// 前回 it is against the numbers of previous within 1 to highest, p of them: C(p, j) C(highest -
// p, k - j) combinations share j numbers with it (hypergeometric); with no previous draw every
// combination shares none. Worked out from counting formulas, not by going through the
// combinations: it takes microseconds.
TShapeDistribution ExactDistribution(TShape shape, int k, int highest, quint64 previous = 0);
