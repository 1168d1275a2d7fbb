// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class TGame;

// The figures of one number of the game on the statistics page.
struct TNumberFigures {
    int Number = 0;
    // In how many complete past rows the number occurs, counted as the weighted method counts
    // it.
    int Appearances = 0;
    // How many complete rows came after the newest one that holds the number: 0 when the
    // newest row (the last in table order) holds it; -1 when no row does.
    int DrawsSince = -1;
    // Whether the weighted and the uniform draw may pick it (the exclusion page leaves it on).
    bool IsCandidate = false;
    // The weight a weighted draw gives it now, the floor applied: TWeightTable's DrawWeight. 0
    // for a number that is no candidate.
    int Weight = 0;
    // The chance that one weighted draw, and one uniform draw, picks it among its numbers.
    double WeightedChance = 0;
    double UniformChance = 0;
};

// Every figure of the statistics page for one state of the window: the game, its candidates
// and its complete past rows.
struct TStatsFigures {
    const TGame* Game = nullptr;
    // P, the number of complete past rows.
    int DrawCount = 0;
    // Numbers[n - 1] holds number n, for n from 1 to the game's highest number.
    QVector<TNumberFigures> Numbers;
};

// Works out the figures: the weights and the weighted chances from the generator's own weighted
// list (TWeightTable) for exactly these candidates and rows; the uniform chance k / n, n being
// the candidates within the game's numbers.
TStatsFigures ComputeStatsFigures(const TGame& game, const TCandidates& candidates,
                                  const TPastRows& pastRows);

// How the figures are written: on the page and on paper, or in the CSV file.
enum class TStatsText {
    // Percentages with a percent sign, 「外した」 as the weight of a switched-off number, 「－」
    // for a number that no row holds.
    Shown,
    // Bare numbers; empty fields where there is no figure.
    Csv,
};

// The headings of the per-number table: 数字, 出現回数, 出現率, 何回前, 重み, 確率(重み付き),
// 確率(一様).
QStringList StatsHeadings();
// The cells of the number's row in the per-number table, in the order of the headings.
// Percentages have one decimal, rounded half up; the appearance rate is left empty when there is
// no past row to count.
QStringList StatsRowTexts(const TStatsFigures& figures, int number, TStatsText style);

// A chance (0 to 1) as a percentage with one decimal, rounded half up, without a sign: "14.2".
QString PercentText(double chance);
// count / total as a percentage with one decimal, rounded half up exactly; total > 0.
QString RateText(int count, int total);

// The per-number table as a UTF-8 CSV file (CsvDocument): the headings, then one line per
// number of the game in ascending order.
QByteArray StatsCsv(const TStatsFigures& figures);

// The figures of the number in a few lines, for the chart's tooltip.
QString NumberToolTip(const TStatsFigures& figures, int number);
