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
    if (sender == CalculateStringGrid)
        CalculateGridTopLeftChanged(*sender, Game());
    else
        DataGridTopLeftChanged(*sender, Game());
}

// While a calculation runs the table is not editable, and no key reaches this rule.
void TForm1::DataStringGridKeyPress(QChar& key) {
    ::DataStringGridKeyPress(*DataStringGrid, key, Game(), DataRowHeight);
}
