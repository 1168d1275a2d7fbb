// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/StringGridAccess.h"

class TGame;

// Sizing of the two tables. Every division truncates toward zero and gives its remainder to row 0
// or column 0, so that the cells with their 1-pixel grid lines fill the table exactly.

// Row count of the result table and of the past-data table after a reset. A table scrolled while
// it holds no more rows than this keeps its column widths.
constexpr int CalculateGridRowCount = 9;
constexpr int DataGridRowCount = 11;

// An extent shared out among equal parts: every part gets Size, the first part First (Size plus
// the remainder, which has the extent's sign).
struct TSplit {
    int Size = 0;
    int First = 0;
};

TSplit SplitExtent(int extent, int parts);

// Heights of rowCount rows that, each followed by its grid line, span clientHeight + 1 pixels.
TSplit RowHeightsFor(int clientHeight, int rowCount);

// Widths of colCount columns at a reset: outerWidth - lotoCols - 1 shared out among them.
TSplit ResetColumnWidthsFor(int outerWidth, int lotoCols, int colCount);

// Sizes the result table (already with the game's result columns and 9 rows) to its client height
// and outer width. Returns the height of its ordinary rows (CalcRowHeight).
int LayoutCalculateGrid(TStringGridAccess& grid, const TGame& game);

// Sizes the past-data table of the game, which holds its rows already, to its client height and
// outer width as its reset does: the heading row and rows 1 to 10 share the height of 11 rows,
// and every row from 1 on gets the height of an ordinary row, which is returned (DataRowHeight).
int LayOutDataGrid(TStringGridAccess& grid, const TGame& game);

// Resets the past-data table for the game: 11 rows, the game's past-data columns, sized to the
// table, number cells of rows 1 to 10 emptied (column 0 untouched), headings "No1" onward. Returns
// the height of its ordinary rows (DataRowHeight). The window fills the table afterwards.
int InitDataGridLayout(TStringGridAccess& grid, const TGame& game);

// Fitting after a scroll: when the table holds more than limit rows, its n columns are sized to
// client width - n - 1.
void StringGridTopLeftChanged(TStringGridAccess& grid, int n, int limit);
// The same for the result table (n: its columns, limit 9) and the past-data table (n: its
// columns, limit 11) of the game.
void CalculateGridTopLeftChanged(TStringGridAccess& grid, const TGame& game);
void DataGridTopLeftChanged(TStringGridAccess& grid, const TGame& game);

// Fitting when the past-data page is shown: when the table holds more than 11 rows, its columns
// are sized to client width - (its column count).
void FitDataColumnsOnShow(TStringGridAccess& grid, const TGame& game);
