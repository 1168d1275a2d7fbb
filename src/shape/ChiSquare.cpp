// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ChiSquare.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Epsilon = 1e-15;
constexpr int MaxIterations = 10000;
// Keeps the continued fraction off a division by zero.
constexpr double Tiny = 1e-300;

// The logarithm of Γ(a) for a > 0, without the global sign that std::lgamma writes where the C
// library has one (the figures are also worked out on the look back's thread).
double LogGamma(double a) {
#if defined(__GLIBC__) || defined(__APPLE__)
    int sign = 0;
    return ::lgamma_r(a, &sign);
#else
    return std::lgamma(a); // NOLINT(concurrency-mt-unsafe): no global sign in this C library
#endif
}

// e^-x x^a / Γ(a), the factor both expansions share.
double Prefactor(double a, double x) {
    return std::exp(-x + a * std::log(x) - LogGamma(a));
}

// P(a, x) by its series: e^-x x^a / Γ(a) * sum over n of x^n / (a (a + 1) ... (a + n)).
double SeriesP(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < MaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * Epsilon)
            break;
    }
    return sum * Prefactor(a, x);
}

// Q(a, x) by its continued fraction, evaluated by the modified Lentz method.
double ContinuedFractionQ(double a, double x) {
    double b = x + 1 - a;
    double c = 1 / Tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < MaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::abs(c) < Tiny)
            c = Tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < Epsilon)
            break;
    }
    return h * Prefactor(a, x);
}

} // namespace

double RegularizedGammaQ(double a, double x) {
    if (!(a > 0) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x <= 0)
        return 1;
    if (x < a + 1)
        return 1 - SeriesP(a, x);
    return ContinuedFractionQ(a, x);
}

double ChiSquareUpperTail(double x, int degreesOfFreedom) {
    return RegularizedGammaQ(degreesOfFreedom / 2.0, x / 2);
}

TChiSquareTest ChiSquareGoodnessOfFit(const QVector<qint64>& observed,
                                      const QVector<qint64>& weights, double minimumExpected) {
    TChiSquareTest test;
    const int size = int(std::min(observed.size(), weights.size()));
    qint64 totalWeight = 0;
    for (int i = 0; i < size; ++i) {
        test.Observations += observed[i];
        totalWeight += weights[i];
    }
    if (test.Observations == 0 || totalWeight <= 0)
        return test;

    TChiSquareTest::TCell cell;
    bool open = false;
    for (int i = 0; i < size; ++i) {
        if (!open) {
            cell = TChiSquareTest::TCell();
            cell.First = i;
            open = true;
        }
        cell.Last = i;
        cell.Observed += observed[i];
        cell.Expected += double(test.Observations) * double(weights[i]) / double(totalWeight);
        if (cell.Expected >= minimumExpected) {
            test.Cells.append(cell);
            open = false;
        }
    }
    if (open) {
        if (test.Cells.isEmpty()) {
            test.Cells.append(cell);
        } else {
            TChiSquareTest::TCell& last = test.Cells.last();
            last.Last = cell.Last;
            last.Observed += cell.Observed;
            last.Expected += cell.Expected;
        }
    }

    test.DegreesOfFreedom = int(test.Cells.size()) - 1;
    if (!test.IsValid())
        return test;
    for (const TChiSquareTest::TCell& c : test.Cells) {
        const double deviation = double(c.Observed) - c.Expected;
        test.Statistic += deviation * deviation / c.Expected;
    }
    test.PValue = ChiSquareUpperTail(test.Statistic, test.DegreesOfFreedom);
    return test;
}
