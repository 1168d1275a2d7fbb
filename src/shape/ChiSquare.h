// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <QtGlobal>

// Pearson's chi-square test of observed counts against exact chances, and the incomplete gamma
// function it rests on.

// Q(a, x) = Γ(a, x) / Γ(a), the upper regularized incomplete gamma function, for a > 0 and
// x >= 0: by its power series below x = a + 1 and by its continued fraction above, each to
// about 1e-14.
double RegularizedGammaQ(double a, double x);

// The chance that a chi-square variable with degreesOfFreedom (>= 1) degrees of freedom is at
// least x: Q(degreesOfFreedom / 2, x / 2).
double ChiSquareUpperTail(double x, int degreesOfFreedom);

// The test of counts against the exact chances of the same cells.
struct TChiSquareTest {
    // A cell of the test: the input cells First to Last pooled, what was seen in them and what
    // chance alone would give on average.
    struct TCell {
        int First = 0;
        int Last = 0;
        qint64 Observed = 0;
        double Expected = 0;
    };
    QVector<TCell> Cells;
    qint64 Observations = 0;
    double Statistic = 0;
    // Cells - 1: the chances are known, nothing is estimated from the counts.
    int DegreesOfFreedom = 0;
    // The chance that chance alone gives a statistic at least as large; 1 without a test.
    double PValue = 1;

    // A test needs two cells at least.
    bool IsValid() const { return DegreesOfFreedom >= 1; }
};

// Tests observed[i], the observations in cell i, against weights[i] / (sum of the weights), the
// exact chance of cell i (weights: for example the combinations that fall in the cell). Cells
// are pooled with their neighbours, from the first on, until each expects minimumExpected
// observations at least; what is left at the end joins the last cell. The cells are in the
// order of their values, so a pooled cell is a range of values. Both vectors have the same size.
TChiSquareTest ChiSquareGoodnessOfFit(const QVector<qint64>& observed,
                                      const QVector<qint64>& weights, double minimumExpected = 5);
