// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/DrawParser.h"

#include <QString>

// The draws of a data file of the program (another player's, a copy kept aside), so that a data
// file opened with the program, dropped on its window or named on its command line is imported
// as a result file is: its rows of both games, in their order, as draws without number or date.
// A row whose numbers are not distinct numbers of the game is rejected, by its row in the game's
// table. Throws the reader's message when the file cannot be read, and "ファイル %s には抽せん
// 結果がありません。" (full path) when it holds no draw.
TParsedDraws ReadDataFileDraws(const QString& path);
