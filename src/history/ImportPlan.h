// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "history/DrawParser.h"

#include <QVector>

class TPreservateData;

// What an import does: the draws read are merged into the past draws of their game.
//
// A draw is already present when the table holds a row with the same numbers (in any order: rows
// are kept as they were typed). The rows are counted as a multiset: a combination the table holds
// once takes one draw of the file; a second draw of the file with the same numbers but another
// draw number is a draw of its own and is added, for real draws do repeat (Mini Loto's 1,400
// draws out of 169,911 combinations hold several such pairs). So importing the same file twice
// adds nothing, and no real draw is lost. A line written twice in the file (the same draw number,
// or the same date when there is no number, and the same numbers) counts once; lines with neither
// draw number nor date are each a draw, as equal rows typed into the table are.
//
// New draws are appended below the rows already there, which keep their order: in draw-number
// order when every draw of the game has a number, else in date order when every one has a date,
// else in the order of the lines.

// The merge for one game.
struct TGameImport {
    const TGame* Game = nullptr;
    // The draws to append, in the order they are appended.
    QVector<TDraw> NewDraws;
    // Draws whose numbers the table already holds.
    int Present = 0;
    // Lines that repeat a draw of an earlier line.
    int Repeated = 0;
};

// The merge for both games and what could not be read.
struct TImportPlan {
    TGameImport Loto6;
    TGameImport MiniLoto;
    QVector<TRejectedLine> Rejected;
    int RejectedCount = 0;

    const TGameImport& For(const TGame& game) const;
    // New draws of both games.
    int NewCount() const;
};

// The merge of the draws of game among draws (other games' draws are passed over) into rows, the
// complete rows of the game's table in table order.
TGameImport PlanGameImport(const TGame& game, const QVector<TDraw>& draws, const TPastRows& rows);

// The merge of what was read into the rows of both games.
TImportPlan PlanImport(const TParsedDraws& parsed, const TPastRows& loto6Rows,
                       const TPastRows& miniLotoRows);
// The same with the rows of the store; the window stores the table first, so that the store
// holds the complete rows shown.
TImportPlan PlanImport(const TParsedDraws& parsed, const TPreservateData& store);

// The game's list of the store as rows.
TPastRows StoredRows(const TPreservateData& store, const TGame& game);

// Appends the new draws of both games to the store's lists.
void ApplyImport(const TImportPlan& plan, TPreservateData& store);
