// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/InclusionChance.h"

#include "game/Game.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int MaxEntries = TGame::MaxNumber;
constexpr int MaxCount = TGame::MaxCount;

// Estimated error allowed for each chance, summed over the intervals. The estimate (the Kronrod
// result against the Gauss one) is far above the true error: checked against a reference taken
// to 1e-14, the chances of Loto 6 and Mini Loto weight sets come out within 1e-10.
constexpr double Tolerance = 1e-7;
// The interval is split no further than this: every weight set met in practice needs fewer
// than 20 intervals; the bound keeps a pathological one from taking long.
constexpr int MaxIntervals = 400;

// Gauss-Kronrod 7-15 on [-1, 1]: the Kronrod nodes (positive half, the centre last) and
// weights, and the weights of the Gauss nodes among them (every second, from the second).
constexpr std::array<double, 8> KronrodNodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> KronrodWeights = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> GaussWeights = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// The integrand of every wanted entry at one point u of (0, 1).
class TIntegrand {
public:
    TIntegrand(const int* weights, int count, int k, const bool* wanted)
        : FCount(count), FK(k), FWanted(wanted) {
        double sum = 0;
        for (int i = 0; i < count; ++i)
            sum += weights[i];
        // Time in units of the mean time at which the k-th entry arrives, so that most of the
        // integral lies in the middle of [0, 1) whatever the size of the weights.
        const double c = sum / k;
        // Weights repeat (they are whole percentages, mostly close together): the powers of
        // each distinct weight are worked out once per point.
        for (int i = 0; i < count; ++i) {
            FRate[i] = weights[i] / c;
            int distinct = 0;
            while (distinct < FDistinctCount && FDistinctWeight[distinct] != weights[i])
                ++distinct;
            if (distinct == FDistinctCount) {
                FDistinctWeight[distinct] = weights[i];
                FDistinctRate[distinct] = FRate[i];
                ++FDistinctCount;
            }
            FDistinctOf[i] = distinct;
        }
    }

    // values[i] for every wanted i.
    void Evaluate(double u, double* values) {
        const double logRest = std::log1p(-u); // ln(1 - u) = -ct
        double stay[MaxEntries];               // Pr[T_j >= t] = (1 - u)^rate
        double come[MaxEntries];               // Pr[T_j < t]
        for (int j = 0; j < FCount; ++j) {
            stay[j] = std::exp(FRate[j] * logRest);
            come[j] = -std::expm1(FRate[j] * logRest);
        }

        // FPrefix[j][m]: Pr[exactly m of the entries 0 .. j - 1 have arrived], for m < k; and
        // FSuffix[j][m] the same for the entries j .. count - 1. Larger m never matter.
        const int k = FK;
        std::fill_n(FPrefix[0].begin(), k, 0.0);
        FPrefix[0][0] = 1;
        for (int j = 0; j < FCount; ++j) {
            FPrefix[j + 1][0] = FPrefix[j][0] * stay[j];
            for (int m = 1; m < k; ++m)
                FPrefix[j + 1][m] = FPrefix[j][m] * stay[j] + FPrefix[j][m - 1] * come[j];
        }
        std::fill_n(FSuffix[FCount].begin(), k, 0.0);
        FSuffix[FCount][0] = 1;
        for (int j = FCount - 1; j >= 0; --j) {
            FSuffix[j][0] = FSuffix[j + 1][0] * stay[j];
            for (int m = 1; m < k; ++m)
                FSuffix[j][m] = FSuffix[j + 1][m] * stay[j] + FSuffix[j + 1][m - 1] * come[j];
        }

        for (int i = 0; i < FCount; ++i) {
            if (FWanted && !FWanted[i])
                continue;
            // Pr[fewer than k of the others have arrived]: a of the entries before i and b of
            // those after it, a + b < k.
            double below[MaxCount];
            double running = 0;
            for (int b = 0; b < k; ++b) {
                running += FSuffix[i + 1][b];
                below[b] = running;
            }
            double fewer = 0;
            for (int a = 0; a < k; ++a)
                fewer += FPrefix[i][a] * below[k - 1 - a];
            // The density of T_i in u: rate (1 - u)^(rate - 1).
            values[i] = FRate[i] * std::exp((FRate[i] - 1) * logRest) * fewer;
        }
    }

    int Count() const { return FCount; }
    bool Wanted(int i) const { return !FWanted || FWanted[i]; }

private:
    int FCount;
    int FK;
    const bool* FWanted;
    double FRate[MaxEntries] = {};
    int FDistinctOf[MaxEntries] = {};
    int FDistinctWeight[MaxEntries] = {};
    double FDistinctRate[MaxEntries] = {};
    int FDistinctCount = 0;
    std::array<std::array<double, MaxCount>, MaxEntries + 1> FPrefix{};
    std::array<std::array<double, MaxCount>, MaxEntries + 1> FSuffix{};
};

struct TInterval {
    double Left = 0;
    double Right = 0;
    // The largest estimated error of its wanted chances.
    double Error = 0;
    std::array<double, MaxEntries> Result{};
    std::array<double, MaxEntries> Errors{};
};

// Gauss-Kronrod 7-15 of every wanted entry on [left, right].
TInterval Integrate(TIntegrand& integrand, double left, double right) {
    TInterval interval;
    interval.Left = left;
    interval.Right = right;
    const double centre = (left + right) / 2;
    const double half = (right - left) / 2;
    const int count = integrand.Count();
    std::array<double, MaxEntries> kronrod{};
    std::array<double, MaxEntries> gauss{};
    double lower[MaxEntries] = {};
    double upper[MaxEntries] = {};
    for (int node = 0; node < int(KronrodNodes.size()); ++node) {
        const double offset = half * KronrodNodes[node];
        const bool isGauss = node % 2 == 1;
        const double gaussWeight = isGauss ? GaussWeights[node / 2] : 0.0;
        integrand.Evaluate(centre - offset, lower);
        const bool centreNode = offset == 0.0;
        if (!centreNode)
            integrand.Evaluate(centre + offset, upper);
        for (int i = 0; i < count; ++i) {
            if (!integrand.Wanted(i))
                continue;
            const double sum = centreNode ? lower[i] : lower[i] + upper[i];
            kronrod[i] += KronrodWeights[node] * sum;
            gauss[i] += gaussWeight * sum;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!integrand.Wanted(i))
            continue;
        interval.Result[i] = kronrod[i] * half;
        interval.Errors[i] = std::abs(kronrod[i] - gauss[i]) * half;
        interval.Error = std::max(interval.Error, interval.Errors[i]);
    }
    return interval;
}

} // namespace

void WeightedInclusionChances(const int* weights, int count, int k, double* chances,
                              const bool* wanted) {
    Q_ASSERT(count >= 0 && count <= MaxEntries && k >= 1 && k <= MaxCount);
    for (int i = 0; i < count; ++i)
        chances[i] = 0;
    if (count <= k) {
        for (int i = 0; i < count; ++i)
            if (!wanted || wanted[i])
                chances[i] = 1;
        return;
    }

    TIntegrand integrand(weights, count, k, wanted);
    std::vector<TInterval> intervals;
    intervals.reserve(64);
    constexpr int FirstIntervals = 4;
    for (int part = 0; part < FirstIntervals; ++part)
        intervals.push_back(
            Integrate(integrand, double(part) / FirstIntervals, double(part + 1) / FirstIntervals));

    // Split the interval with the largest error until every chance's summed error is small.
    for (;;) {
        std::array<double, MaxEntries> error{};
        for (const TInterval& interval : intervals)
            for (int i = 0; i < count; ++i)
                error[i] += interval.Errors[i];
        const double largest = *std::max_element(error.begin(), error.begin() + count);
        if (largest <= Tolerance || int(intervals.size()) >= MaxIntervals)
            break;
        const auto worst = std::max_element(
            intervals.begin(), intervals.end(),
            [](const TInterval& a, const TInterval& b) { return a.Error < b.Error; });
        const double left = worst->Left;
        const double right = worst->Right;
        const double middle = (left + right) / 2;
        *worst = Integrate(integrand, left, middle);
        intervals.push_back(Integrate(integrand, middle, right));
    }

    for (const TInterval& interval : intervals)
        for (int i = 0; i < count; ++i)
            chances[i] += interval.Result[i];
}
