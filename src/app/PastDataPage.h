// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/Page.h"

#include <QVector>

class TPageContext;
class TPastDataModel;
class TStringGrid;

// The past-data page, 「過去のデータのページ」 (TabSheet2): the past-data table, where the player
// types the past draws of the game shown. The table is a view over the store (TPastDataModel): what
// the player types goes into the store through the key rules, and the store is all there is.
class TPastDataPage : public TPage {
    Q_OBJECT
public:
    TPastDataPage(TPageContext& context, QWidget* parent = nullptr);

    TStringGrid* Grid() const { return DataStringGrid; }
    TPastDataModel* Model() const { return FModel; }
    // The row height worked out at the last reset.
    int DataRowHeight() const { return FDataRowHeight; }

    // Resets the table for the game shown: 11 rows at least, laid out to the table's size, and
    // the game's stored draws in rows 1 to n; the cursor on the first empty row.
    void InitDataGrid();
    // The same for a page that is not in front: the rows are laid out now, the draws come into
    // them with ShowPendingDraws(), or before the page is used in any way. With a million draws
    // the table's row header takes a size for every row, which need not hold up the window's
    // first paint.
    void InitDataGridPending();
    void ShowPendingDraws();
    // The stored draws again, in rows 1 to n, the table keeping its row count: the rows that are
    // no complete draws go. The cursor goes to the first empty row.
    void ReloadDataGrid();
    // The table row of each stored draw of the game shown, in the store's order.
    QVector<int> StoredRows() const;

    // A number still in the cell editor goes into its cell (and so into the store).
    void CommitEdit();
    // The store goes (the program ends): the table shows nothing and writes nowhere any more.
    void DetachStore();

    // During a run the table cannot be edited.
    void SetEditable(bool editable);
    void SelectAll();

    // TPage
    void PageShow() override;
    void LayOut() override;
    void PageHide() override;
    bool CanPrint() const override { return true; }
    void PrintPage() override;
    TExport Export() const override;
    QString CopyText() const override;

private:
    void NumberDataRows();
    void DataStringGridKeyPress(QChar& key);
    // A number repeating one to its left was shown in its row: it is emptied, with a beep and the
    // error box.
    void RepeatedNumberFound(int col, int row);

    TPageContext& FContext;
    // The draws wait for ShowPendingDraws(): the table shows empty rows and writes nowhere.
    bool FDrawsPending = false;
    int FDataRowHeight = 0;
    TPastDataModel* FModel = nullptr;
    TStringGrid* DataStringGrid = nullptr;
};
