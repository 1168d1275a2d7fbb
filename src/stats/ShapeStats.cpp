// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeStats.h"

#include "csv/CsvWriter.h"
#include "shape/ShapeDistribution.h"

#include <algorithm>
#include <cmath>

namespace {

// The sum's table goes in tens.
constexpr int SumClassWidth = 10;
// Chances in percent at which the verdict changes.
constexpr double NotableChance = 5.0;
constexpr double RareChance = 0.1;
// Below this percentage a chance is shown as "less than".
constexpr double SmallestChanceShown = 0.01;

QVector<TShapeSpan> ClassesOf(TShape shape, const TShapeSpan& span) {
    QVector<TShapeSpan> classes;
    if (shape != TShape::Sum) {
        for (int value = span.Low; value <= span.High; ++value)
            classes.append({value, value});
        return classes;
    }
    for (int low = span.Low; low <= span.High;) {
        const int high = std::min(span.High, (low / SumClassWidth + 1) * SumClassWidth - 1);
        classes.append({low, high});
        low = high + 1;
    }
    return classes;
}

int ClassOf(const QVector<TShapeSpan>& classes, int value) {
    for (int i = 0; i < classes.size(); ++i) {
        if (classes[i].Contains(value))
            return i;
    }
    return -1;
}

// count * 10^(decimals + 2) / total, rounded half up, in integers.
qint64 ScaledShare(qint64 count, qint64 total, int decimals) {
    qint64 scale = 100;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // count <= total, and the counts here stay below 2^31, so the product fits 64 bits for the
    // decimals used (at most 8).
    return (count * scale * 2 + total) / (total * 2);
}

QString DecimalText(qint64 scaled, int decimals) {
    QString digits = QString::number(scaled);
    if (decimals == 0)
        return digits;
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    return digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
}

} // namespace

QVector<TShapeFigures> ComputeShapeFigures(int k, int highest, const TPastRows& pastRows) {
    // The values of each row that is a combination of the game; 前回 only where the row before
    // it is one too.
    QVector<TShapeValues> values;
    QVector<bool> hasPrevious;
    values.reserve(pastRows.size());
    hasPrevious.reserve(pastRows.size());
    bool previousValid = false;
    quint64 previous = 0;
    for (const QVector<int>& row : pastRows) {
        TShapeValues v{};
        const bool valid = ShapesOfRow(row, k, highest, previous, v);
        if (valid) {
            values.append(v);
            hasPrevious.append(previousValid);
        }
        previousValid = valid;
        previous = valid ? NumberMask(row) : 0;
    }

    QVector<TShapeFigures> shapes;
    for (TShape shape : AllShapes) {
        TShapeFigures f;
        f.Shape = shape;
        f.K = k;
        f.Highest = highest;
        f.CombinationTotal = Binomial(highest, k);
        f.Classes = ClassesOf(shape, ShapeSpan(shape, k, highest));
        f.Past.fill(0, f.Classes.size());
        f.Combinations.fill(0, f.Classes.size());
        // 前回 against a draw of k numbers: any k numbers give the same counts.
        const quint64 anyDraw = (quint64(1) << (k + 1)) - 2;
        const TShapeDistribution exact = ExactDistribution(shape, k, highest, anyDraw);
        for (int value = exact.Low; value <= exact.High(); ++value)
            f.Combinations[ClassOf(f.Classes, value)] += exact.Count(value);
        for (int i = 0; i < values.size(); ++i) {
            if (shape == TShape::Previous && !hasPrevious[i])
                continue;
            ++f.Past[ClassOf(f.Classes, ShapeValue(values[i], shape))];
            ++f.PastDraws;
        }
        f.Fit = ChiSquareGoodnessOfFit(f.Past, f.Combinations);
        shapes.append(f);
    }
    return shapes;
}

QString ShapeClassText(const TShapeSpan& values) {
    if (values.Low == values.High)
        return QString::number(values.Low);
    return QStringLiteral("%1～%2").arg(values.Low).arg(values.High);
}

QString GroupedNumber(qint64 count) {
    QString digits = QString::number(std::abs(count));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString ShareText(qint64 count, qint64 total) {
    int decimals = 1;
    qint64 scaled = ScaledShare(count, total, decimals);
    while (decimals < 8) {
        qint64 whole = 100;
        for (int i = 0; i < decimals; ++i)
            whole *= 10;
        const bool hidesSome = count > 0 && scaled == 0;
        const bool hidesMissing = count < total && scaled == whole;
        if (!hidesSome && !hidesMissing)
            break;
        scaled = ScaledShare(count, total, ++decimals);
    }
    return DecimalText(scaled, decimals);
}

QString ChanceText(double chance) {
    const double percent = 100 * chance;
    if (percent < SmallestChanceShown)
        return QStringLiteral("%1% 未満").arg(QString::number(SmallestChanceShown));
    QString text;
    for (int digits = 3; digits <= 15; ++digits) {
        text = QString::number(percent, 'g', digits);
        const double shown = text.toDouble();
        if ((shown < NotableChance) == (percent < NotableChance) &&
            (shown < RareChance) == (percent < RareChance))
            break;
    }
    return text + QLatin1Char('%');
}

QString FilterCountText(qint64 passing, qint64 total) {
    return QStringLiteral("条件に合う組合せ %1 通り（全体の %2%）")
        .arg(GroupedNumber(passing), total > 0 ? ShareText(passing, total) : QStringLiteral("0"));
}

QStringList ShapeHeadings() {
    return {QStringLiteral("値"), QStringLiteral("過去の回数"), QStringLiteral("過去の割合"),
            QStringLiteral("組合せの数"), QStringLiteral("組合せの割合")};
}

QStringList ShapeRowTexts(const TShapeFigures& figures, int row, TStatsText style) {
    const bool display = style == TStatsText::Shown;
    const QString percent = display ? QStringLiteral("%") : QString();
    QStringList cells;
    cells << ShapeClassText(figures.Classes[row]) << QString::number(figures.Past[row]);
    cells << (figures.PastDraws > 0 ? RateText(int(figures.Past[row]), figures.PastDraws) + percent
                                    : QString());
    cells << (display ? GroupedNumber(figures.Combinations[row])
                      : QString::number(figures.Combinations[row]));
    cells << ShareText(figures.Combinations[row], figures.CombinationTotal) + percent;
    return cells;
}

QString ShapeIntroduction(int k, int highest) {
    return QStringLiteral(
               "過去の抽せんの形（数字の合計、奇数の個数など）の分かれ方を、すべての組合せ"
               "（%1 通り）の分かれ方と比べます。どの形の組合せも、当たる確率は"
               "同じです。")
        .arg(GroupedNumber(Binomial(highest, k)));
}

QString ShapeVerdict(const TShapeFigures& figures) {
    const QString name = ShapeName(figures.Shape);
    if (figures.PastDraws < ShapeVerdictMinimumDraws)
        return QStringLiteral(
                   "%1を比べられる過去のデータが %2 回分しかないため、まだ判定できません。"
                   "%3 回分以上あると判定します。")
            .arg(name)
            .arg(figures.PastDraws)
            .arg(ShapeVerdictMinimumDraws);
    // Nearly every combination has the same value (下一桁 of Loto 6 is 2 for 70% of them): with
    // few draws the other values would expect fewer than five between them.
    if (!figures.Fit.IsValid())
        return QStringLiteral("%1はほとんどの組合せで同じ値になるため、過去のデータ %2 回分では"
                              "まだ判定できません。抽せんが増えると判定します。")
            .arg(name)
            .arg(figures.PastDraws);
    const TChiSquareTest& fit = figures.Fit;
    const double percent = 100 * fit.PValue;
    const QString draws = QString::number(figures.PastDraws);
    const QString statistic = QString::number(fit.Statistic, 'f', 2);
    const QString freedom = QString::number(fit.DegreesOfFreedom);
    const QString chance = ChanceText(fit.PValue);
    if (percent >= NotableChance)
        return QStringLiteral("過去 %1 回の抽せんの%2の分かれ方は、すべての組合せの分かれ方と比べて"
                              "偶然の範囲内です（カイ二乗 %3、自由度 %4。偶然だけでもこれ以上"
                              "ずれる確率 %5）。過去の抽せんに%2のかたよりは見られません。")
            .arg(draws, name, statistic, freedom, chance);
    if (percent >= RareChance)
        return QStringLiteral("過去 %1 回の抽せんの%2の分かれ方は、すべての組合せの分かれ方から"
                              "ずれています（カイ二乗 %3、自由度 %4。偶然だけでこれ以上ずれる確率 "
                              "%5、5% 未満）。ただし形は６つ見ているので、どれか１つがこのくらい"
                              "ずれることは偶然でも珍しくありません。これからの抽せんが同じように"
                              "ずれるとは限りません。")
            .arg(draws, name, statistic, freedom, chance);
    return QStringLiteral("過去 %1 回の抽せんの%2の分かれ方は、すべての組合せの分かれ方から大きく"
                          "ずれています（カイ二乗 %3、自由度 %4。偶然だけでこれ以上ずれる確率 "
                          "%5）。偶然だけでこれほどずれるのは 1,000 回に１回もない、まれなこと"
                          "です。過去のデータに入力の誤りがないか確かめてください。これからの"
                          "抽せんが同じようにずれるとは限りません。")
        .arg(draws, name, statistic, freedom, chance);
}

QList<QStringList> ShapeCsvRows(const QVector<TShapeFigures>& shapes) {
    QList<QStringList> rows;
    rows << QStringList();
    rows << (QStringList{QStringLiteral("形")} + ShapeHeadings());
    for (const TShapeFigures& f : shapes) {
        for (int row = 0; row < f.Classes.size(); ++row)
            rows << (QStringList{ShapeName(f.Shape)} + ShapeRowTexts(f, row, TStatsText::Csv));
    }
    rows << QStringList();
    rows << QStringList{QStringLiteral("形"), QStringLiteral("抽せん回数"),
                        QStringLiteral("カイ二乗"), QStringLiteral("自由度"),
                        QStringLiteral("確率(偶然でこれ以上ずれる)")};
    for (const TShapeFigures& f : shapes) {
        QStringList row{ShapeName(f.Shape), QString::number(f.PastDraws)};
        if (f.Fit.IsValid())
            row << QString::number(f.Fit.Statistic, 'f', 4)
                << QString::number(f.Fit.DegreesOfFreedom) << QString::number(f.Fit.PValue, 'g', 6);
        else
            row << QString() << QString() << QString();
        rows << row;
    }
    return rows;
}

QByteArray StatsAndShapesCsv(const TStatsFigures& figures, const QVector<TShapeFigures>& shapes) {
    QList<QStringList> rows;
    for (const TNumberFigures& f : figures.Numbers)
        rows << StatsRowTexts(figures, f.Number, TStatsText::Csv);
    rows << ShapeCsvRows(shapes);
    return CsvDocument(StatsHeadings(), rows);
}
