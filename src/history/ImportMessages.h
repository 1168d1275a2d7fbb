// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ImportPlan.h"

#include <QString>

// The texts an import shows the player.

// How many rejected lines the texts list with their reasons.
constexpr int RejectedLinesShown = 5;

// The rejected lines for a message: empty when there are none; otherwise a blank line, their
// count, the first RejectedLinesShown with line number and reason, and how many more there are.
QString RejectedLinesText(const QVector<TRejectedLine>& rejected, int count);

// Why a text holds no draw, for the refusal: its first lines that could not be read (rejected
// or passed over), in line order, as RejectedLinesText writes them; empty when every line was
// blank or a heading.
QString UnreadLinesText(const TParsedDraws& parsed);

// The question before an import that has new draws: what will be added to which game, what is
// there already, what could not be read; it ends with 「追加しますか？」. With more than one
// choice (ImportOptions) it ends with 「チェックを付けた抽せん結果を追加しますか？」 instead, and
// says which lines are doubtful and which could be more than one game.
QString ImportQuestion(const TImportPlan& plan);

// One check box of the import question.
struct TImportOption {
    const TGame* Game = nullptr;
    // The box of the draws of doubtful lines, not ticked at first; else that of the others.
    bool Doubtful = false;
    // The box of the lines that could be this game or another, read as this game's; not ticked at
    // first.
    bool Ambiguous = false;
    QString Text;
};

// The choices of the import question: the new draws of each game, then those of doubtful lines of
// each game, then for each game the lines that could be it or another game. A plan with a single
// choice of ordinary draws is asked about as a plain question.
QVector<TImportOption> ImportOptions(const TImportPlan& plan);

// Whether the question has check boxes.
bool ImportHasChoices(const TImportPlan& plan);

// The message when an import has no new draw.
QString NothingToImportText(const TImportPlan& plan);
