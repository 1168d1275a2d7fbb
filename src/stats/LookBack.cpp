// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LookBack.h"

#include "calc/Selection.h"
#include "game/Game.h"
#include "stats/InclusionChance.h"

#include <algorithm>
#include <cmath>

namespace {

double Mean(const QVector<double>& values) {
    if (values.isEmpty())
        return 0;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / values.size();
}

// Far below the four decimals shown, far above the error of the computed chances.
constexpr double NegligibleDifference = 1e-6;
// A difference beyond this many standard errors is more than chance usually makes.
constexpr double ChanceLimit = 2;

// A difference with the given decimals: a sign unless it rounds to zero.
QString Signed(double value, int decimals) {
    QString text = QString::number(std::abs(value), 'f', decimals);
    if (text.toDouble() == 0)
        return text;
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + text;
}

bool WithinChance(double difference, double error) {
    return std::abs(difference) <= ChanceLimit * error ||
           std::abs(difference) < NegligibleDifference;
}

// The figures of the verdict as the player reads them: the difference and its standard error
// with four decimals, or as many more as it takes for the standard error to show two significant
// digits and for the shown figures to stand on the verdict's side of twice the error; and their
// ratio, with one decimal or more for the same reason.
struct TDifferenceTexts {
    QString Difference;
    QString Error;
    QString Ratio; // empty when the differences have no spread
};

TDifferenceTexts DifferenceTexts(double difference, double error) {
    const bool within = WithinChance(difference, error);
    const auto sameSide = [&](double shownDifference, double shownError) {
        return within == (std::abs(shownDifference) <= ChanceLimit * shownError ||
                          std::abs(difference) < NegligibleDifference);
    };
    int decimals = 4;
    if (error > 0)
        decimals = std::max(decimals, 1 - int(std::floor(std::log10(error))));
    constexpr int MostDecimals = 12;
    for (; decimals < MostDecimals; ++decimals) {
        const double shownError = QString::number(error, 'f', decimals).toDouble();
        const double shownDifference = QString::number(difference, 'f', decimals).toDouble();
        if (error == 0 || sameSide(shownDifference, shownError))
            break;
    }
    TDifferenceTexts texts;
    texts.Difference = Signed(difference, decimals);
    texts.Error = QString::number(error, 'f', decimals);
    if (error > 0) {
        const double ratio = std::abs(difference) / error;
        int ratioDecimals = 1;
        for (; ratioDecimals < MostDecimals; ++ratioDecimals) {
            const double shown = QString::number(ratio, 'f', ratioDecimals).toDouble();
            if (sameSide(shown * error, error))
                break;
        }
        texts.Ratio = QString::number(ratio, 'f', ratioDecimals);
    }
    return texts;
}

} // namespace

double TLookBackResult::WeightedMean() const {
    return Mean(Weighted);
}

double TLookBackResult::UniformMean() const {
    return Mean(Uniform);
}

double TLookBackResult::DifferenceMean() const {
    return WeightedMean() - UniformMean();
}

double TLookBackResult::DifferenceStandardError() const {
    const int n = DrawCount();
    if (n < 2)
        return 0;
    const double mean = DifferenceMean();
    double squares = 0;
    for (int i = 0; i < n; ++i) {
        const double deviation = Weighted[i] - Uniform[i] - mean;
        squares += deviation * deviation;
    }
    return std::sqrt(squares / (n - 1) / n);
}

TLookBackResult LookBack(const TPastRows& pastRows, const TGame& game,
                         const std::function<bool(int done)>& goOn) {
    TLookBackResult result;
    const int highest = game.Highest();
    const int k = game.Count();
    const TCandidates all = TCandidates::ForGame(game);
    result.Weighted.reserve(pastRows.size());
    result.Uniform.reserve(pastRows.size());

    // The draws before the one being tried: grown by one row a step, so that the weighted list
    // is the generator's own for exactly those rows.
    TPastRows before;
    before.reserve(pastRows.size());
    int weights[TCandidates::MaxNumber];
    double chances[TCandidates::MaxNumber];
    for (const QVector<int>& row : pastRows) {
        // The numbers of the draw, each once; the entries of the weighted list are the numbers
        // 1 to highest in order.
        bool wanted[TCandidates::MaxNumber] = {};
        int numbers = 0;
        for (int value : row) {
            if (value >= 1 && value <= highest && !wanted[value - 1]) {
                wanted[value - 1] = true;
                ++numbers;
            }
        }

        const TWeightTable table(all, before);
        Q_ASSERT(table.Size() == highest);
        for (int i = 0; i < table.Size(); ++i)
            weights[i] = table.DrawWeight(i);
        WeightedInclusionChances(weights, table.Size(), k, chances, wanted);
        double weighted = 0;
        for (int i = 0; i < table.Size(); ++i)
            if (wanted[i])
                weighted += chances[i];

        result.Weighted.append(weighted);
        result.Uniform.append(double(numbers) * k / highest);
        before.append(row);
        if (goOn && !goOn(result.DrawCount()))
            return result;
    }
    result.Complete = true;
    return result;
}

QVector<double> RunningMeans(const QVector<double>& values) {
    QVector<double> means;
    means.reserve(values.size());
    double sum = 0;
    for (int i = 0; i < values.size(); ++i) {
        sum += values[i];
        means.append(sum / (i + 1));
    }
    return means;
}

QString LookBackAverages(const TLookBackResult& result) {
    if (result.DrawCount() == 0)
        return QStringLiteral("振り返る過去のデータがありません。");
    const TDifferenceTexts texts =
        DifferenceTexts(result.DifferenceMean(), result.DifferenceStandardError());
    return QStringLiteral(
               "過去 %1 回分の抽せんで振り返りました。１回あたり平均で、重み付きの方法は "
               "%2 個、一様な方法は %3 個の数字が当たる計算です（差 %4 個、標準誤差 "
               "%5 個）。")
        .arg(result.DrawCount())
        .arg(QString::number(result.WeightedMean(), 'f', 3))
        .arg(QString::number(result.UniformMean(), 'f', 3))
        .arg(texts.Difference, texts.Error);
}

QString LookBackVerdict(const TLookBackResult& result) {
    if (result.DrawCount() < LookBackMinimumDraws)
        return QStringLiteral("過去のデータが %1 回分しかないため、まだ判定できません。%2 "
                              "回分以上あると判定します。")
            .arg(result.DrawCount())
            .arg(LookBackMinimumDraws);
    const double mean = result.DifferenceMean();
    const double error = result.DifferenceStandardError();
    const TDifferenceTexts texts = DifferenceTexts(mean, error);
    // A difference far below what is shown is no difference: it may be the rounding of the
    // chances alone.
    if (WithinChance(mean, error)) {
        QString times = QStringLiteral("標準誤差の %1 倍で、２倍以内").arg(texts.Ratio);
        if (std::abs(mean) > ChanceLimit * error)
            times = QStringLiteral("差が 0.000001 個に満たず、ないに等しい差です");
        else if (texts.Ratio.isEmpty())
            times = QStringLiteral("標準誤差の２倍以内");
        return QStringLiteral("重み付きの方法と一様な方法の差（１回あたり %1 個）は偶然の範囲内です"
                              "（%2）。過去のデータで重みを付けても、当たる数字が"
                              "増えたとは言えません。")
            .arg(texts.Difference, times);
    }
    if (mean > 0)
        return QStringLiteral("重み付きの方法の方が多く当たっていました（１回あたり %1 個、標準誤差"
                              "の %2 倍）。偶然だけでこれほどの差が出ることはまれです。ただし差は"
                              "わずかで、これからも同じように当たるとは限りません。")
            .arg(texts.Difference, texts.Ratio);
    return QStringLiteral("一様な方法の方が多く当たっていました（重み付きは１回あたり %1 個、標準"
                          "誤差の %2 倍）。偶然だけでこれほどの差が出ることはまれです。これまでの"
                          "抽せんでは、重み付けは役に立っていません。")
        .arg(texts.Difference, texts.Ratio);
}
