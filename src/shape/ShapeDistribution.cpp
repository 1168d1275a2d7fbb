// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeDistribution.h"

#include <algorithm>

namespace {

// A distribution over the span with count(value) for each value.
template <class TCount> TShapeDistribution Tabulate(TShapeSpan span, TCount count) {
    TShapeDistribution d;
    d.Low = span.Low;
    d.Counts.resize(span.Size());
    for (int value = span.Low; value <= span.High; ++value)
        d.Counts[value - span.Low] = count(value);
    return d;
}

// Combinations with j numbers of one kind (`first` numbers) and k - j of the other (`second`).
TShapeDistribution Split(TShapeSpan span, int k, int first, int second) {
    return Tabulate(span, [&](int j) { return Binomial(first, j) * Binomial(second, k - j); });
}

// The sums: ways[j][s] counts the sets of j numbers among those gone through with sum s.
TShapeDistribution Sums(TShapeSpan span, int k, int highest) {
    QVector<QVector<qint64>> ways(k + 1, QVector<qint64>(span.High + 1, 0));
    ways[0][0] = 1;
    for (int number = 1; number <= highest; ++number)
        for (int j = std::min(k, number); j >= 1; --j)
            for (int s = span.High; s >= number; --s)
                ways[j][s] += ways[j - 1][s - number];
    return Tabulate(span, [&](int s) { return ways[k][s]; });
}

// c pairs of consecutive numbers: the k numbers form r = k - c runs. The run lengths are a
// composition of k into r parts, C(k - 1, r - 1) of them, and the runs with the highest - k
// numbers left out form a sequence in which no two runs touch: C(highest - k + 1, r).
TShapeDistribution Consecutive(TShapeSpan span, int k, int highest) {
    return Tabulate(span, [&](int c) {
        const int runs = k - c;
        return Binomial(k - 1, runs - 1) * Binomial(highest - k + 1, runs);
    });
}

// The largest group sharing a last digit: at most m when every group takes at most m numbers,
// which is the coefficient of x^k in the product over the digits of sum_j<=m C(size, j) x^j.
TShapeDistribution LastDigits(TShapeSpan span, int k, int highest) {
    int groups[10] = {};
    for (int number = 1; number <= highest; ++number)
        ++groups[number % 10];
    const auto atMost = [&](int m) {
        QVector<qint64> product(k + 1, 0);
        product[0] = 1;
        for (int size : groups) {
            QVector<qint64> next(k + 1, 0);
            for (int have = 0; have <= k; ++have)
                for (int j = 0; j <= std::min(m, size) && have + j <= k; ++j)
                    next[have + j] += product[have] * Binomial(size, j);
            product = next;
        }
        return product[k];
    };
    return Tabulate(span, [&](int m) { return atMost(m) - atMost(m - 1); });
}

} // namespace

qint64 TShapeDistribution::Total() const {
    qint64 total = 0;
    for (qint64 count : Counts)
        total += count;
    return total;
}

TShapeDistribution ExactDistribution(TShape shape, int k, int highest, quint64 previous) {
    const TShapeSpan span = ShapeSpan(shape, k, highest);
    switch (shape) {
    case TShape::Sum:
        return Sums(span, k, highest);
    case TShape::Odd:
        return Split(span, k, (highest + 1) / 2, highest / 2);
    case TShape::Small:
        return Split(span, k, SmallLimit(highest), highest - SmallLimit(highest));
    case TShape::Consecutive:
        return Consecutive(span, k, highest);
    case TShape::Previous: {
        const quint64 range = highest >= 63 ? ~quint64(1) : ((quint64(1) << (highest + 1)) - 2);
        const int p = int(qPopulationCount(previous & range));
        return Split(span, k, p, highest - p);
    }
    case TShape::LastDigit:
        return LastDigits(span, k, highest);
    }
    return {};
}
