// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/MemoryGrid.h"

TMemoryGrid::TMemoryGrid(int cols, int rows) : FCols(0), FRows(0) {
    SetColCount(cols);
    SetRowCount(rows);
}

QString TMemoryGrid::Cells(int col, int row) const {
    if (row < 0 || row >= FRows || col < 0 || col >= FCols)
        return QString();
    return FCells[row][col];
}

int TMemoryGrid::ColWidths(int col) const {
    return col >= 0 && col < FCols ? FColWidths[col] : 0;
}

void TMemoryGrid::SetRowCount(int rows) {
    rows = qMax(rows, 0);
    FCells.resize(rows);
    for (auto& r : FCells)
        r.resize(FCols);
    FRowHeights.resize(rows);
    for (int r = FRows; r < rows; ++r)
        FRowHeights[r] = FDefaultRowHeight;
    FRows = rows;
}

void TMemoryGrid::SetColCount(int cols) {
    cols = qMax(cols, 0);
    for (auto& r : FCells)
        r.resize(cols);
    FColWidths.resize(cols);
    for (int c = FCols; c < cols; ++c)
        FColWidths[c] = FDefaultColWidth;
    FCols = cols;
}

void TMemoryGrid::SetCells(int col, int row, const QString& text) {
    if (row < 0 || row >= FRows || col < 0 || col >= FCols)
        return;
    FCells[row][col] = text;
}

int TMemoryGrid::RowHeights(int row) const {
    return row >= 0 && row < FRows ? FRowHeights[row] : 0;
}

void TMemoryGrid::SetRowHeights(int row, int height) {
    if (row >= 0 && row < FRows)
        FRowHeights[row] = height;
}

void TMemoryGrid::SetColWidths(int col, int width) {
    if (col >= 0 && col < FCols)
        FColWidths[col] = width;
}

void TMemoryGrid::SetSizes(int outerWidth, int clientWidth, int clientHeight) {
    FOuterWidth = outerWidth;
    FClientWidth = clientWidth;
    FClientHeight = clientHeight;
}

void TMemoryGrid::SetPixelsPerInch(int x, int y) {
    FPpiX = x;
    FPpiY = y;
}
