// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"

#include <QString>
#include <QVector>

#include <functional>

class TGame;

// The look back: every past draw is tried against the draws before it. For draw m (in table
// order) the rows 0 to m - 1 are the past data and every number of the game is a candidate; the
// figure of a method is the expected number of the draw's numbers that one draw of the method
// would have picked, the sum of their chances. Weighting that favoured the numbers about to come
// would show as a weighted figure above the uniform one on average.
struct TLookBackResult {
    // Per draw, in table order: the expected matches of one weighted and of one uniform draw.
    QVector<double> Weighted;
    QVector<double> Uniform;
    // Whether every draw was tried (false after a cancelled run).
    bool Complete = false;

    int DrawCount() const { return Weighted.size(); }
    double WeightedMean() const;
    double UniformMean() const;
    // The mean of the per-draw differences weighted - uniform, and its standard error
    // (standard deviation / sqrt(draws); 0 with fewer than two draws).
    double DifferenceMean() const;
    double DifferenceStandardError() const;
};

// Fewer draws than this give no verdict.
constexpr int LookBackMinimumDraws = 10;

// Runs the look back over the complete past rows of the game. goOn, when given, is called after
// each draw with the number of draws done; when it answers false the run stops there and the
// result holds the draws done, not Complete.
TLookBackResult LookBack(const TPastRows& pastRows, const TGame& game,
                         const std::function<bool(int done)>& goOn = {});

// The running means of the values: element i is the mean of values 0 to i.
QVector<double> RunningMeans(const QVector<double>& values);

// The two averages in plain Japanese, with how many draws they rest on.
QString LookBackAverages(const TLookBackResult& result);
// The verdict in plain Japanese: whether the weighting did better than the uniform draw, judged
// by the mean difference against twice its standard error.
QString LookBackVerdict(const TLookBackResult& result);
