// The window's table routines: resets, fitting, transfers and the key rule of the past-data table.
#include "app/Main.h"

#include "calc/ResultTable.h"
#include "store/DataTransfer.h"
#include "tables/EntryRules.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

void TForm1::InitCalculateGrid() {
    NextResultRow = 1;
    FResultTable->Reset(FLotoCols);
    CalcRowHeight = LayoutCalculateGrid(*CalculateStringGrid, FLotoCols);
}

void TForm1::InitDataGrid() {
    DataRowHeight = InitDataGridLayout(*DataStringGrid, FLotoCols);
    LoadDataGrid();
}

void TForm1::StoreDataGrid() {
    ::StoreDataGrid(*DataStringGrid, *FPreservateData, FLotoCols);
}

void TForm1::LoadDataGrid() {
    ::LoadDataGrid(*DataStringGrid, *FPreservateData, FLotoCols, DataRowHeight);
}

void TForm1::StringGridTopLeftChanged(TStringGrid* sender) {
    if (sender == CalculateStringGrid)
        ::StringGridTopLeftChanged(*sender, FLotoCols + 1, 9);
    else
        ::StringGridTopLeftChanged(*sender, FLotoCols, 11);
}

// While a calculation runs the table is not editable, and no key reaches this rule.
void TForm1::DataStringGridKeyPress(QChar& key) {
    ::DataStringGridKeyPress(*DataStringGrid, key, FLotoCols, DataRowHeight);
}
