// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PastDataPage.h"

#include "app/PageContext.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"
#include "history/ExportDraws.h"
#include "print/GridPrint.h"
#include "print/PrinterCanvas.h"
#include "results/ResultsText.h"
#include "store/PastDataModel.h"
#include "store/PreservateData.h"
#include "tables/EntryRules.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QDateTime>

TPastDataPage::TPastDataPage(TPageContext& context, QWidget* parent)
    : TPage(parent), FContext(context) {
    setObjectName(QStringLiteral("TabSheet2"));
    FModel = new TPastDataModel(this);
    DataStringGrid = new TStringGrid(this);
    DataStringGrid->setObjectName(QStringLiteral("DataStringGrid"));
    DataStringGrid->SetGridModel(FModel);
    DataStringGrid->SetEditable(true);
    DataStringGrid->SetCheckDuplicates(true);
    DataStringGrid->OnKeyPress = [this](QChar& key) { DataStringGridKeyPress(key); };
    DataStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    DataStringGrid->OnAcceptText = [this](const QString& text) {
        return IsEnterableNumber(text, FContext.Game());
    };
    connect(DataStringGrid, &TStringGrid::TopLeftChanged, this,
            [this] { DataGridTopLeftChanged(*DataStringGrid, FContext.Game()); });
    connect(DataStringGrid, &TStringGrid::RepeatedNumberShown, this,
            &TPastDataPage::RepeatedNumberFound);
}

// The table fills its page.
void TPastDataPage::LayOut() {
    DataStringGrid->setGeometry(rect());
}

void TPastDataPage::InitDataGrid() {
    InitDataGridPending();
    ShowPendingDraws();
}

void TPastDataPage::InitDataGridPending() {
    // The rows' height is set while the table holds its empty rows only: the row header resizes
    // every row it holds one by one, and a new row takes the height set last.
    FModel->Show(nullptr, FContext.Game(), DataGridRowCount);
    FDataRowHeight = LayOutDataGrid(*DataStringGrid, FContext.Game());
    FDrawsPending = true;
}

void TPastDataPage::ShowPendingDraws() {
    if (!FDrawsPending)
        return;
    FDrawsPending = false;
    FModel->Show(&FContext.Store(), FContext.Game(), DataGridRowCount);
    NumberDataRows();
}

void TPastDataPage::ReloadDataGrid() {
    if (FDrawsPending) {
        ShowPendingDraws();
        return;
    }
    FModel->Reload();
    DataStringGrid->SetRowHeightsFrom(1, FDataRowHeight);
    NumberDataRows();
}

// The cursor to column 1 of the first row whose first number is empty; the current row stays
// when there is none.
void TPastDataPage::CommitEdit() {
    DataStringGrid->CloseCellEditor();
}

void TPastDataPage::DetachStore() {
    FDrawsPending = false;
    DataStringGrid->CloseCellEditor();
    FModel->Show(nullptr, FContext.Game(), FModel->GridRowCount());
}

void TPastDataPage::NumberDataRows() {
    DataStringGrid->SetCol(1);
    if (const int row = FModel->FirstRowWithoutFirstNumber())
        DataStringGrid->SetRow(row);
}

QVector<int> TPastDataPage::StoredRows() const {
    QVector<int> rows;
    const int count = FContext.Store().Count(FContext.Game());
    rows.reserve(count);
    // The rows that the pending draws are shown in.
    if (FDrawsPending) {
        for (int row = 1; row <= count; ++row)
            rows << row;
        return rows;
    }
    for (int row = 1; row < FModel->GridRowCount(); ++row)
        if (FModel->IsStored(row))
            rows << row;
    return rows;
}

void TPastDataPage::SetEditable(bool editable) {
    DataStringGrid->SetEditable(editable);
}

void TPastDataPage::SelectAll() {
    ShowPendingDraws();
    DataStringGrid->selectAll();
}

void TPastDataPage::PageShow() {
    ShowPendingDraws();
    DataStringGrid->setFocus();
    FitDataColumnsOnShow(*DataStringGrid, FContext.Game());
}

// Leaving the page: the draws are in the store already; the table is rebuilt from it (the rows
// that are no complete draws go) and the data file is written.
void TPastDataPage::PageHide() {
    DataStringGrid->CloseCellEditor();
    FContext.SavePastData();
    ReloadDataGrid();
    FContext.PastDataChanged();
}

void TPastDataPage::PrintPage() {
    ShowPendingDraws();
    PrintTableOnDefaultPrinter(this, *DataStringGrid, TPrintKind::PastData,
                               PrintTitle(TPrintKind::PastData, QDateTime::currentDateTime()));
}

TPage::TExport TPastDataPage::Export() const {
    const TPageContext* context = &FContext;
    return {QStringLiteral("過去のデータを書き出す"), ExportFileName(FContext.Game()),
            [context] { return PastDrawsCsv(context->PastRows(), context->Game()); }};
}

QString TPastDataPage::CopyText() const {
    return PastRowsText(*DataStringGrid, DataStringGrid->SelectedRows());
}

// While a calculation runs the table is not editable, and no key reaches this rule.
void TPastDataPage::DataStringGridKeyPress(QChar& key) {
    ::DataStringGridKeyPress(*DataStringGrid, key, FContext.Game(), FDataRowHeight);
}

void TPastDataPage::RepeatedNumberFound(int col, int row) {
    // Shown a second time before this came: it is gone already.
    if (!IsDuplicateInRow(*DataStringGrid, col, row))
        return;
    TDialogs::Instance().Beep();
    FModel->SetCell(col, row, QString());
    TDialogs::Instance().ShowError(DataStringGrid,
                                   QStringLiteral("同じ数字がすでに入力されています。"));
}
