// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/NumberStats.h"

#include "calc/Selection.h"
#include "csv/CsvWriter.h"
#include "game/Game.h"
#include "stats/InclusionChance.h"

#include <algorithm>
#include <cmath>

TStatsFigures ComputeStatsFigures(const TGame& game, const TCandidates& candidates,
                                  const TPastRows& pastRows) {
    TStatsFigures figures;
    figures.Game = &game;
    figures.DrawCount = pastRows.size();
    const int highest = game.Highest();
    figures.Numbers.resize(highest);
    for (int number = 1; number <= highest; ++number) {
        TNumberFigures& f = figures.Numbers[number - 1];
        f.Number = number;
        f.IsCandidate = candidates.IsCandidate(number);
    }

    // Every occurrence of a number counts, as in the weighted list, so that the weight shown
    // follows from the appearances shown.
    for (int row = 0; row < pastRows.size(); ++row) {
        for (int value : pastRows[row]) {
            if (value < 1 || value > highest)
                continue;
            TNumberFigures& f = figures.Numbers[value - 1];
            ++f.Appearances;
            f.DrawsSince = pastRows.size() - 1 - row;
        }
    }

    // The weighted list of the generator itself: its weights, floor and candidates (a candidate
    // beyond the game's numbers included, as a draw would include it).
    const TWeightTable table(candidates, pastRows);
    int weights[TCandidates::MaxNumber];
    double chances[TCandidates::MaxNumber];
    for (int i = 0; i < table.Size(); ++i)
        weights[i] = table.DrawWeight(i);
    WeightedInclusionChances(weights, table.Size(), game.Count(), chances);
    for (int i = 0; i < table.Size(); ++i) {
        const int number = table.Number(i);
        if (number > highest)
            continue;
        figures.Numbers[number - 1].Weight = table.DrawWeight(i);
        figures.Numbers[number - 1].WeightedChance = chances[i];
    }

    // The uniform draw leaves out candidates beyond the game's numbers.
    int inRange = 0;
    for (const TNumberFigures& f : figures.Numbers)
        inRange += f.IsCandidate ? 1 : 0;
    const double uniform = inRange > 0 ? std::min(1.0, double(game.Count()) / inRange) : 0.0;
    for (TNumberFigures& f : figures.Numbers)
        f.UniformChance = f.IsCandidate ? uniform : 0.0;
    return figures;
}

QStringList StatsHeadings() {
    return {QStringLiteral("数字"),      QStringLiteral("出現回数"),
            QStringLiteral("出現率"),    QStringLiteral("何回前"),
            QStringLiteral("重み"),      QStringLiteral("確率(重み付き)"),
            QStringLiteral("確率(一様)")};
}

namespace {

QString TenthsText(qint64 tenths) {
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

} // namespace

QString PercentText(double chance) {
    const double clamped = std::min(1.0, std::max(0.0, chance));
    return TenthsText(qint64(std::floor(clamped * 1000 + 0.5)));
}

QString RateText(int count, int total) {
    // count * 1000 / total rounded half up, in integers: (2000 count + total) div (2 total).
    return TenthsText((qint64(count) * 2000 + total) / (qint64(total) * 2));
}

QStringList StatsRowTexts(const TStatsFigures& figures, int number, TStatsText style) {
    const TNumberFigures& f = figures.Numbers[number - 1];
    const bool display = style == TStatsText::Shown;
    const QString percent = display ? QStringLiteral("%") : QString();
    QStringList cells;
    cells << QString::number(f.Number) << QString::number(f.Appearances);
    cells << (figures.DrawCount > 0 ? RateText(f.Appearances, figures.DrawCount) + percent
                                    : QString());
    if (f.DrawsSince >= 0)
        cells << QString::number(f.DrawsSince);
    else
        cells << (display ? QStringLiteral("－") : QString());
    if (f.IsCandidate)
        cells << QString::number(f.Weight);
    else
        cells << (display ? QStringLiteral("外した") : QString());
    cells << PercentText(f.WeightedChance) + percent << PercentText(f.UniformChance) + percent;
    return cells;
}

QByteArray StatsCsv(const TStatsFigures& figures) {
    QList<QStringList> rows;
    rows.reserve(figures.Numbers.size());
    for (const TNumberFigures& f : figures.Numbers)
        rows << StatsRowTexts(figures, f.Number, TStatsText::Csv);
    return CsvDocument(StatsHeadings(), rows);
}

QString NumberToolTip(const TStatsFigures& figures, int number) {
    const TNumberFigures& f = figures.Numbers[number - 1];
    QStringList lines;
    lines << QStringLiteral("数字 %1").arg(f.Number);
    if (figures.DrawCount > 0)
        lines << QStringLiteral("出現回数：%1 回（%2 回中 %3%）")
                     .arg(f.Appearances)
                     .arg(figures.DrawCount)
                     .arg(RateText(f.Appearances, figures.DrawCount));
    else
        lines << QStringLiteral("出現回数：0 回（過去のデータがありません）");
    lines << (f.DrawsSince >= 0 ? QStringLiteral("何回前：%1").arg(f.DrawsSince)
                                : QStringLiteral("何回前：まだ出ていません"));
    if (f.IsCandidate)
        lines << QStringLiteral("重み：%1").arg(f.Weight);
    else
        lines << QStringLiteral("重み：なし（外した数字です）");
    lines << QStringLiteral("確率(重み付き)：%1%").arg(PercentText(f.WeightedChance));
    lines << QStringLiteral("確率(一様)：%1%").arg(PercentText(f.UniformChance));
    return lines.join(QLatin1Char('\n'));
}
