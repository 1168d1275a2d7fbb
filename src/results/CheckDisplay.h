// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/ResultTable.h"

class TGame;
class TGridReader;
struct TPrizeCheck;
struct TWinningDraw;

// What the result table shows of a prize check: the 等級 column, the marks and the summary line.

// A check against one draw: the tier of each listed combination ("はずれ" for none), every
// number found among the main numbers marked (the bonus numbers too where the tier asks for them),
// and a summary with the draw and the count of each tier.
TResultTable::TShownCheck ShownDrawCheck(const TGame& game, const TPrizeCheck& check,
                                         const TWinningDraw& draw);

// A check against the past draws: the best tier of each listed combination and the row of the
// past-data table where it came, for example "3等（12行目）" ("当せんなし" for none), the
// numbers of that draw marked, and a summary that says which tiers (2等; for Loto 7 2等 and 6等)
// cannot be told without bonus numbers.
TResultTable::TShownCheck ShownHistoryCheck(const TGame& game, const TPrizeCheck& check,
                                            int pastDrawCount);

// The window's two commands: check the listed combinations of the table and show the outcome
// in it. Throw Exception when the table lists no combination, or (the history) when the
// past-data table holds no complete row.
void ShowDrawCheck(TResultTable& table, const TGame& game, const TWinningDraw& draw);
// rows: the past draws; tableRows: the row of the past-data table that shows each.
void ShowHistoryCheck(TResultTable& table, const TGame& game, const TPastRows& rows,
                      const QVector<int>& tableRows);
