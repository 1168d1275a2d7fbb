// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class TGame;
class TGridReader;
class TStringGridAccess;
class TPreservateData;

// Moves past draws between the past-data table and the store, and writes the data file at exit.
// The game selects the store's list (Loto 6: "Lt6", six numbers a row; Mini Loto: "Min", five)
// and the table's columns.

// Replaces the current game's list by the complete rows of the table (rows whose number cells
// are all non-empty), in table order. A complete row holding a cell that is not a decimal
// integer throws "'%s' は整数ではありません" with the cell's text; the rows above it are stored
// by then.
void StoreDataGrid(const TGridReader& grid, TPreservateData& store, const TGame& game);

// Writes the current game's list into rows 1 .. n of the table, growing it so that one free row
// stays below the last record (new rows get dataRowHeight), empties the last row and numbers
// the rows. The table must have at least 2 rows.
void LoadDataGrid(TStringGridAccess& grid, const TPreservateData& store, const TGame& game,
                  int dataRowHeight);

// Writes the row numbers into column 0 and puts the cursor in column 1 of the first row whose
// column-1 cell is empty; when there is none the current row stays.
void NumberDataRows(TStringGridAccess& grid);

// The data file "Korobin.lst" in the executable's folder, with exactly one separator between
// folder and file name.
QString DataFilePath(const QString& executableDir);

// Writes the data file at path when the volume has room for it: the stream's length plus 128
// must be below the free bytes (-1 when unknown). The file being replaced does not count: the
// new file is written whole beside it first. Answers whether the file now holds the store; a
// file that holds exactly its bytes already is not written again (and needs no room). An
// existing file that cannot be opened for reading and writing throws
// "ファイルへのアクセスが拒否されました" when access is refused, otherwise "I/O エラー (%d)" with
// the system's error number and a sentence that says what it means for the file; writing throws
// WriteStoreFile's messages.
bool SaveStoreAtExit(const TPreservateData& store, const QString& path, qint64 freeBytes);
