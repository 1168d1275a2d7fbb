// SPDX-License-Identifier: GPL-3.0-or-later
// The window's table routines: resets, fitting, transfers and the key rule of the past-data table.
#include "app/Main.h"

#include "calc/CalculateUnit.h"
#include "calc/ResultTable.h"
#include "game/Game.h"
#include "store/DataTransfer.h"
#include "tables/EntryRules.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Room around the widest text of the 等級 column: the right-aligned text's margin and a little air.
constexpr int CheckColumnMargin = 12;

} // namespace

void TForm1::InitCalculateGrid() {
    // A run in progress draws for a table that is no more: it ends at its next look at the stop
    // request, and the table drops what it still hands over.
    if (CalculateThread)
        CalculateThread->requestInterruption();
    NextResultRow = 1;
    FResultTable->Reset(Game());
    CalcRowHeight = LayoutCalculateGrid(*CalculateStringGrid, Game());
}

void TForm1::InitDataGrid() {
    DataRowHeight = InitDataGridLayout(*DataStringGrid, Game());
    LoadDataGrid();
}

void TForm1::StoreDataGrid() {
    ::StoreDataGrid(*DataStringGrid, *FPreservateData, Game());
}

void TForm1::LoadDataGrid() {
    ::LoadDataGrid(*DataStringGrid, *FPreservateData, Game(), DataRowHeight);
}

void TForm1::StringGridTopLeftChanged(TStringGrid* sender) {
    if (sender == CalculateStringGrid && FResultTable->HasCheck())
        FitResultGridToCheck();
    else if (sender == CalculateStringGrid)
        CalculateGridTopLeftChanged(*sender, Game());
    else
        DataGridTopLeftChanged(*sender, Game());
}

void TForm1::CheckChanged() {
    TStringGrid& grid = *CalculateStringGrid;
    if (FResultTable->HasCheck() && FUncheckedColWidths.isEmpty()) {
        for (int col = 0; col < FResultTable->CountCol() + 1; ++col)
            FUncheckedColWidths << grid.ColWidths(col);
        for (int row = 0; row < grid.RowCount(); ++row)
            FUncheckedRowHeights << grid.RowHeights(row);
    }
    CheckSummaryLabel->setText(FResultTable->CheckSummary());
    CheckSummaryLabel->setVisible(FResultTable->HasCheck());
    LayOutPages();
    if (!FResultTable->HasCheck() && !FUncheckedColWidths.isEmpty()) {
        TGridUpdate update(grid);
        for (int col = 0; col < FUncheckedColWidths.size() && col < grid.ColCount(); ++col)
            grid.SetColWidths(col, FUncheckedColWidths[col]);
        for (int row = 0; row < FUncheckedRowHeights.size() && row < grid.RowCount(); ++row)
            grid.SetRowHeights(row, FUncheckedRowHeights[row]);
        FUncheckedColWidths.clear();
        FUncheckedRowHeights.clear();
    }
}

void TForm1::FitResultGridToCheck() {
    TStringGrid& grid = *CalculateStringGrid;
    // The rows of a table that fits its height without the summary fit the smaller one too.
    if (grid.RowCount() <= CalculateGridRowCount && !FUncheckedRowHeights.isEmpty()) {
        int needed = 0;
        for (int row = 0; row < grid.RowCount(); ++row)
            needed += FUncheckedRowHeights.value(row, FUncheckedRowHeights.value(1)) + 1;
        const TSplit heights = RowHeightsFor(grid.ClientHeight(), grid.RowCount());
        TGridUpdate update(grid);
        for (int row = 0; row < grid.RowCount(); ++row) {
            const int unchecked = FUncheckedRowHeights.value(row, FUncheckedRowHeights.value(1));
            const int fitted = row == 0 ? heights.First : heights.Size;
            grid.SetRowHeights(row, needed > grid.ClientHeight() + 1 ? fitted : unchecked);
        }
    }
    // The 等級 column as wide as its widest text; the other columns share the rest.
    const QFontMetrics metrics(grid.font());
    const int gradeCol = FResultTable->CountCol() + 1;
    int gradeWidth = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        gradeWidth = std::max(gradeWidth, metrics.horizontalAdvance(grid.Cells(gradeCol, row)));
    gradeWidth += CheckColumnMargin;
    const TSplit widths = SplitExtent(grid.ClientWidth() - grid.ColCount() - gradeWidth, gradeCol);
    TGridUpdate update(grid);
    for (int col = 0; col < gradeCol; ++col)
        grid.SetColWidths(col, col == 0 ? widths.First : widths.Size);
    grid.SetColWidths(gradeCol, gradeWidth);
}

// While a calculation runs the table is not editable, and no key reaches this rule.
void TForm1::DataStringGridKeyPress(QChar& key) {
    ::DataStringGridKeyPress(*DataStringGrid, key, Game(), DataRowHeight);
}
