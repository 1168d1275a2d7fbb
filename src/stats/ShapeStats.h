// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "shape/ChiSquare.h"
#include "shape/Shape.h"
#include "stats/NumberStats.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The section 「組合せの形」 of the statistics page: for each shape, how the past draws fall over
// its values beside how all combinations of the game fall over them, and a chi-square test of
// the one against the other.

// The figures of one shape.
struct TShapeFigures {
    TShape Shape = TShape::Sum;
    int K = 0;
    int Highest = 0;
    // The rows of its table, in ascending order: each a range of values, one value but for the
    // sum, whose values go in tens (21～29, 30～39, … for Loto 6).
    QVector<TShapeSpan> Classes;
    // Per class: the past draws that fall in it, and the combinations of the game.
    QVector<qint64> Past;
    QVector<qint64> Combinations;
    // The past draws counted: the complete rows that are a combination of the game (k distinct
    // numbers within 1 to highest); for 前回 those with such a row right before them.
    int PastDraws = 0;
    // C(highest, k).
    qint64 CombinationTotal = 0;
    // The past draws per class against the chances of the classes.
    TChiSquareTest Fit;
};

// Fewer past draws than this give no verdict: their pooled cells would be two or three.
constexpr int ShapeVerdictMinimumDraws = 20;

// The figures of every shape, in the order of AllShapes, for a game of k numbers of 1 to
// highest and its complete past rows in table order (the newest last). 前回 of a draw is taken
// against the row before it; the first has none.
QVector<TShapeFigures> ComputeShapeFigures(int k, int highest, const TPastRows& pastRows);

// A class as the table names it: "3", or "21～29".
QString ShapeClassText(const TShapeSpan& values);
// A count with thousands separators: "6,096,454".
QString GroupedNumber(qint64 count);
// count / total in percent, one decimal rounded half up, with more decimals when one would show
// 0 for a count above 0 or 100 for a count below the total: "20.3", "0.002", "99.98"; total > 0.
QString ShareText(qint64 count, qint64 total);
// A chance in percent with three significant digits, or more where fewer would put it on the
// other side of 5% or 0.1% than it is: "43.2%", "4.9996%"; below 0.01% "0.01% 未満".
QString ChanceText(double chance);

// The count line of the filter dialog: 「条件に合う組合せ 1,234,567 通り（全体の 20.3%）」,
// total being all combinations of the game (ShareText).
QString FilterCountText(qint64 passing, qint64 total);

// The headings of a shape's table: 値, 過去の回数, 過去の割合, 組合せの数, 組合せの割合.
QStringList ShapeHeadings();
// The cells of row `row` (from 0) of the shape's table, in the order of the headings. The shares
// are those of the past draws counted and of all combinations, one decimal rounded half up; the
// past share is left empty without past draws.
QStringList ShapeRowTexts(const TShapeFigures& figures, int row, TStatsText style);

// The section's introduction, with the count of all combinations of the game.
QString ShapeIntroduction(int k, int highest);
// The verdict in plain Japanese: whether the past draws differ from what chance gives, by the
// p-value of the chi-square test, which it shows.
QString ShapeVerdict(const TShapeFigures& figures);

// The section as CSV lines after the per-number table: an empty line, the headings 形, 値, …
// and one line per class of each shape; another empty line, then per shape its test: 形,
// 抽せん回数, カイ二乗, 自由度, 確率.
QList<QStringList> ShapeCsvRows(const QVector<TShapeFigures>& shapes);
// The page's CSV file: the per-number table (StatsCsv), then the section.
QByteArray StatsAndShapesCsv(const TStatsFigures& figures, const QVector<TShapeFigures>& shapes);
