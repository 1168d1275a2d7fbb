// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "history/DrawParser.h"

#include <QHash>
#include <QVector>

#include <functional>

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
//
// The merge is linear in the draws and rows and holds integers only: the table's rows as number
// sets (64-bit masks), the draws as TDraw. A worker plans against a snapshot of these sets.

// The number sets of a game's rows (bit n for number n; 0 for a row that cannot equal a draw).
using TRowSets = QVector<quint64>;
TRowSets RowSets(const TPastRows& rows, const TGame& game);
TRowSets StoredRowSets(const TPreservateData& store, const TGame& game);
// The number sets of every game's rows; a game missing has none.
using TGameRowSets = QHash<const TGame*, TRowSets>;
TGameRowSets StoredRowSets(const TPreservateData& store);
// The rows of some games, for the rows of the others are none.
using TGamePastRows = QHash<const TGame*, TPastRows>;

// The merge for one game.
struct TGameImport {
    const TGame* Game = nullptr;
    // The draws to append, in the order they are appended; those read from doubtful lines
    // (TDraw::Doubtful) among them.
    QVector<TDraw> NewDraws;
    // Draws whose numbers the table already holds.
    int Present = 0;
    // Lines that repeat a draw of an earlier line.
    int Repeated = 0;

    // New draws from doubtful lines, from lines that could be another game too
    // (TDraw::Ambiguous), and from the others.
    int DoubtfulCount() const;
    int AmbiguousCount() const;
    int CertainCount() const {
        return static_cast<int>(NewDraws.size()) - DoubtfulCount() - AmbiguousCount();
    }
};

// The merge for every game and what could not be read.
struct TImportPlan {
    // One merge for each game of the game table, in its order.
    QVector<TGameImport> Games;
    QVector<TRejectedLine> Rejected;
    int RejectedCount = 0;

    // The game's merge; an empty one for a game the plan does not know.
    const TGameImport& For(const TGame& game) const;
    // New draws of every game, doubtful ones included.
    int NewCount() const;
};

// What the player chose to add of a game's new draws: those of ordinary lines, those of doubtful
// lines, those of lines that could be another game too. Without a choice, the ordinary ones.
struct TGameChoice {
    bool Certain = true;
    bool Doubtful = false;
    bool Ambiguous = false;
};
struct TImportChoice {
    // The choice for each game that the player was asked about; the others take the default.
    QHash<const TGame*, TGameChoice> Games;

    TGameChoice& For(const TGame& game) { return Games[&game]; }
    TGameChoice For(const TGame& game) const { return Games.value(&game); }
};

// Whether a long merge goes on: called from time to time; false stops it (the plan is then
// incomplete and must not be applied).
using TKeepGoing = std::function<bool()>;

// The merge of the draws of game among draws (other games' draws are passed over; an ambiguous
// draw that may be the game is taken as the game's) into the rows of the game's table, in table
// order.
TGameImport PlanGameImport(const TGame& game, const QVector<TDraw>& draws, const TRowSets& rows,
                           const TKeepGoing& keepGoing = {});

// The merge of what was read into the rows of every game.
TImportPlan PlanImport(const TParsedDraws& parsed, const TGameRowSets& rows,
                       const TKeepGoing& keepGoing = {});
TImportPlan PlanImport(const TParsedDraws& parsed, const TGamePastRows& rows);
// The same with the rows of the store; the window stores the table first, so that the store
// holds the complete rows shown.
TImportPlan PlanImport(const TParsedDraws& parsed, const TPreservateData& store);

// The game's list of the store as rows.
TPastRows StoredRows(const TPreservateData& store, const TGame& game);

// Appends the chosen new draws of every game to the store's lists, in the plan's order; answers
// how many were added.
int ApplyImport(const TImportPlan& plan, TPreservateData& store,
                const TImportChoice& choice = TImportChoice());
