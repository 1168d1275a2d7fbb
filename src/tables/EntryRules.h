// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/StringGridAccess.h"

#include <QChar>

class TGame;

// The rules of the past-data table: a number appears once in a row, and only digits that keep a
// number within the game's range are typed.

// Whether cell (col, row) is non-empty and repeats the text of a non-empty cell to its left
// (columns 1 to col - 1). Always false for columns below 2.
bool IsDuplicateInRow(const TGridReader& grid, int col, int row);

// Whether text may stand in a number cell of the past-data table as it is: empty, or a number the
// key rule lets the player type (no leading zero, at most the game's highest number).
bool IsEnterableNumber(const QString& text, const TGame& game);

// The key rule of the past-data table, run for every character typed into the table or its cell
// editor before either acts on it. key is '\r' for Enter and '\b' for Backspace; the rule
// swallows a key by setting it to QChar(0). Enter moves the current cell along the row and on to
// the next one, appending a row of height dataRowHeight after the last. Throws Exception when the
// cell's text with the typed digit is not a whole number; the key is then swallowed.
void DataStringGridKeyPress(TStringGridAccess& grid, QChar& key, const TGame& game,
                            int dataRowHeight);
