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

// The question before an import that has new draws: what will be added to which game, what is
// there already, what could not be read; it ends with 「追加しますか？」.
QString ImportQuestion(const TImportPlan& plan);

// The message when an import has no new draw.
QString NothingToImportText(const TImportPlan& plan);
