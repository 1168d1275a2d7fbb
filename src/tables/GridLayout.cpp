// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/GridLayout.h"

#include "game/Game.h"

namespace {

void SetRowHeights(TStringGridAccess& grid, int rows, const TSplit& heights) {
    for (int r = 0; r < rows; ++r)
        grid.SetRowHeights(r, heights.Size);
    if (rows > 0)
        grid.SetRowHeights(0, heights.First);
}

void SetColWidths(TStringGridAccess& grid, int cols, const TSplit& widths) {
    for (int c = 0; c < cols; ++c)
        grid.SetColWidths(c, widths.Size);
    if (cols > 0)
        grid.SetColWidths(0, widths.First);
}

} // namespace

TSplit SplitExtent(int extent, int parts) {
    if (parts <= 0)
        return {};
    const int size = extent / parts;
    return {size, size + extent % parts};
}

TSplit RowHeightsFor(int clientHeight, int rowCount) {
    return SplitExtent(clientHeight - rowCount + 1, rowCount);
}

TSplit ResetColumnWidthsFor(int outerWidth, int lotoCols, int colCount) {
    return SplitExtent(outerWidth - lotoCols - 1, colCount);
}

int LayoutCalculateGrid(TStringGridAccess& grid, const TGame& game) {
    const int lotoCols = game.LotoCols();
    const TSplit heights = RowHeightsFor(grid.ClientHeight(), CalculateGridRowCount);
    SetRowHeights(grid, CalculateGridRowCount, heights);
    SetColWidths(grid, game.ResultCols(),
                 ResetColumnWidthsFor(grid.OuterWidth(), lotoCols, game.ResultCols()));
    return heights.Size;
}

int LayOutDataGrid(TStringGridAccess& grid, const TGame& game) {
    const int lotoCols = game.LotoCols();
    const TSplit heights = RowHeightsFor(grid.ClientHeight(), DataGridRowCount);
    grid.SetRowHeights(0, heights.First);
    grid.SetRowHeightsFrom(1, heights.Size);
    SetColWidths(grid, lotoCols, ResetColumnWidthsFor(grid.OuterWidth(), lotoCols, lotoCols));
    return heights.Size;
}

int InitDataGridLayout(TStringGridAccess& grid, const TGame& game) {
    const int lotoCols = game.LotoCols();
    grid.SetRowCount(DataGridRowCount);
    grid.SetColCount(lotoCols);
    const int rowHeight = LayOutDataGrid(grid, game);
    for (int r = 1; r < DataGridRowCount; ++r)
        for (int c = 1; c < lotoCols; ++c)
            grid.SetCells(c, r, QString());
    for (int c = 1; c < lotoCols; ++c)
        grid.SetCells(c, 0, QStringLiteral("No%1").arg(c));
    return rowHeight;
}

void StringGridTopLeftChanged(TStringGridAccess& grid, int n, int limit) {
    if (grid.RowCount() <= limit)
        return;
    SetColWidths(grid, n, SplitExtent(grid.ClientWidth() - n - 1, n));
}

void CalculateGridTopLeftChanged(TStringGridAccess& grid, const TGame& game) {
    StringGridTopLeftChanged(grid, game.ResultCols(), CalculateGridRowCount);
}

void DataGridTopLeftChanged(TStringGridAccess& grid, const TGame& game) {
    StringGridTopLeftChanged(grid, game.LotoCols(), DataGridRowCount);
}

void FitDataColumnsOnShow(TStringGridAccess& grid, const TGame& game) {
    const int lotoCols = game.LotoCols();
    if (grid.RowCount() <= DataGridRowCount)
        return;
    SetColWidths(grid, lotoCols, SplitExtent(grid.ClientWidth() - lotoCols, lotoCols));
}
