// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/ResultTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <vector>

class TGame;
struct TWinningDraw;

// The lines of a wheel on their way out of the dialog: copied, exported, checked against a draw
// or against the past draws.
// A line is k numbers in ascending order.
using TWheelLines = std::vector<std::vector<int>>;

// The lines at the given places (0 onwards, in any order, each taken once, in line order), one a
// line of text: the numbers separated by tabs, each line ended by a line feed, as the result
// table copies its rows. No places: every line.
QString WheelLinesText(const TWheelLines& lines, QList<int> places);

// Every line as a CSV file (CsvDocument): the heading No1,…,Nok, then one line a line.
QByteArray WheelLinesCsv(const TWheelLines& lines, int k);

// The name offered for the export: "組合せ保証_ロト６.csv".
QString WheelExportFileName(const TGame& game);

// The lines as bit sets (bit v for the number v), for the prize check.
QVector<quint64> WheelLineBits(const TWheelLines& lines);

// Each line's tier in the draw, the numbers it holds of the draw marked, and the summary with the
// count of each tier: the prize check of the result table (CheckAgainstDraw, ShownDrawCheck).
TResultTable::TShownCheck WheelDrawCheck(const TGame& game, const TWheelLines& lines,
                                         const TWinningDraw& draw);

// Each line's best tier in the past draws and the row of the past-data table where it came, the
// numbers of that draw marked, and the summary: the result table's check against the past draws
// (CheckAgainstPastDraws, ShownHistoryCheck). rows: the past draws; tableRows: the row of the
// past-data table that shows each. Throws Exception when no past draw is complete.
TResultTable::TShownCheck WheelHistoryCheck(const TGame& game, const TWheelLines& lines,
                                            const TPastRows& rows, const QVector<int>& tableRows);
