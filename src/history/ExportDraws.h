// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writing the past draws of a game as a CSV file that any spreadsheet opens and that imports back
// into the same table: the heading 回,第1数字,…,第k数字 and one draw a line in table order, 回
// being the row number 1, 2, …; UTF-8 with a byte order mark, lines ended by CR LF.

// The heading line of the game.
QStringList PastDrawsHeader(const TGame& game);

// The whole file of the rows (the complete rows of the game's table, in table order).
QByteArray PastDrawsCsv(const TPastRows& rows, const TGame& game);

// The name offered in the save dialog: "ロト６.csv" or "ミニロト.csv", and the dialog's filter.
QString ExportFileName(const TGame& game);
QString ExportFileFilter();
