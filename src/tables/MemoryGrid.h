// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/StringGridAccess.h"

#include <QVector>

// A string grid held in memory: the routines that work on grids run on it without a window.
class TMemoryGrid : public TStringGridAccess {
public:
    TMemoryGrid(int cols = 5, int rows = 5);

    int RowCount() const override { return FRows; }
    int ColCount() const override { return FCols; }
    QString Cells(int col, int row) const override;
    int ColWidths(int col) const override;
    int PixelsPerInchX() const override { return FPpiX; }
    int PixelsPerInchY() const override { return FPpiY; }

    void SetRowCount(int rows) override;
    void SetColCount(int cols) override;
    void SetCells(int col, int row, const QString& text) override;
    int RowHeights(int row) const override;
    void SetRowHeights(int row, int height) override;
    void SetColWidths(int col, int width) override;
    int Col() const override { return FCol; }
    int Row() const override { return FRow; }
    void SetCol(int col) override { FCol = col; }
    void SetRow(int row) override { FRow = row; }
    int OuterWidth() const override { return FOuterWidth; }
    int ClientWidth() const override { return FClientWidth; }
    int ClientHeight() const override { return FClientHeight; }

    void SetSizes(int outerWidth, int clientWidth, int clientHeight);
    void SetPixelsPerInch(int x, int y);

private:
    int FCols;
    int FRows;
    QVector<QVector<QString>> FCells; // [row][col]
    QVector<int> FRowHeights;
    QVector<int> FColWidths;
    int FCol = 1;
    int FRow = 1;
    int FOuterWidth = 528;
    int FClientWidth = 524;
    int FClientHeight = 288;
    int FPpiX = 96;
    int FPpiY = 96;
    int FDefaultRowHeight = 24;
    int FDefaultColWidth = 64;
};
