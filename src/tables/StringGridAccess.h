// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the table routines (transfers, layout, entry rules, printing) need of a string grid.
// Coordinates are grid coordinates: row 0 is the heading row, column 0 the row-number column.
// The on-screen grid widget implements it; TMemoryGrid is a plain in-memory implementation.

// Read-only view: what printing and the transfers read.
class TGridReader {
public:
    virtual ~TGridReader() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual QString Cells(int col, int row) const = 0;
    virtual int ColWidths(int col) const = 0;
    // Pixels per inch of the surface the grid is drawn on.
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
};

// Full access: what the layout, the transfers and the entry rules change.
class TStringGridAccess : public TGridReader {
public:
    virtual void SetRowCount(int rows) = 0;
    virtual void SetColCount(int cols) = 0;
    virtual void SetCells(int col, int row, const QString& text) = 0;
    virtual int RowHeights(int row) const = 0;
    virtual void SetRowHeights(int row, int height) = 0;
    // Gives every row from row on the height (rows added later too, until the next call).
    virtual void SetRowHeightsFrom(int row, int height) {
        for (int r = row; r < RowCount(); ++r)
            SetRowHeights(r, height);
    }
    virtual void SetColWidths(int col, int width) = 0;
    // The current cell; never in row 0 or column 0.
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    virtual void SetCol(int col) = 0;
    virtual void SetRow(int row) = 0;
    // Sizes: outer width includes border and a shown vertical scroll bar; the client area
    // excludes both.
    virtual int OuterWidth() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    // Many changes at once: between BeginUpdate and EndUpdate the grid may put off telling what
    // it shows about each change, and tells once at the end. Calls nest.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

// BeginUpdate and EndUpdate for a scope.
class TGridUpdate {
public:
    explicit TGridUpdate(TStringGridAccess& grid) : FGrid(grid) { FGrid.BeginUpdate(); }
    ~TGridUpdate() { FGrid.EndUpdate(); }
    TGridUpdate(const TGridUpdate&) = delete;
    TGridUpdate& operator=(const TGridUpdate&) = delete;

private:
    TStringGridAccess& FGrid;
};
