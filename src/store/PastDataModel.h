// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"
#include "tables/GridModel.h"

#include <QtGlobal>

#include <array>
#include <vector>

class TPreservateData;

// The past-data table as a view over the store: the store is the one truth of the past draws.
// Rows 1 onwards show the game's stored draws in the store's order, each in its row; between and
// after them stand the rows that are not (or no longer) complete draws: rows being typed, rows
// emptied, and the empty rows below the last draw. A number written into a cell goes straight
// into the store: a row that becomes complete takes its place in the game's list (after the
// stored rows above it), a stored row that loses a number leaves the list, and a changed number
// of a stored row changes the stored draw. So the store always holds exactly the complete rows of
// the table, in table order, and nothing ever reads the table's text back.
//
// Grid layout: row 0 holds the headings ("No1" to "No{k}", cell (0, 0) empty), column 0 the row
// numbers, columns 1 to k the numbers; an empty cell is the empty text. Numbers are any 32-bit
// integers as the store holds them, shown as decimal text.
class TPastDataModel : public TGridModel {
    Q_OBJECT
public:
    explicit TPastDataModel(QObject* parent = nullptr);

    // Shows the game's draws of the store (not owned; it must outlive the model or be replaced
    // first): rows 1 to n hold them, empty rows follow, so that the table has at least
    // minimumRows rows and one empty row below the last draw. Rows that were not complete are
    // gone. A null store shows none.
    void Show(TPreservateData* store, const TGame& game, int minimumRows);
    // Shows the store's draws again (after the store changed behind the table, as an import
    // changes it), keeping the row count the table had: the rows that are not complete draws go,
    // empty rows stand below the draws, and the table grows only to keep one empty row.
    void Reload();
    TPreservateData* Store() const { return FStore; }
    const TGame& Game() const { return *FGame; }

    // Whether the row holds a complete draw (it is in the store).
    bool IsStored(int row) const;
    // The first row whose first number cell is empty, or 0 when there is none.
    int FirstRowWithoutFirstNumber() const;

    // TGridModel
    int GridRowCount() const override;
    int GridColCount() const override { return FGame->LotoCols(); }
    // Rows added are empty; rows dropped from the bottom take their draws out of the store.
    void SetGridRowCount(int rows) override;
    // The game decides the columns: a change is ignored.
    void SetGridColCount(int cols) override;
    QString Cell(int col, int row) const override;
    // A number cell takes the empty text or a decimal integer of 32 bits (anything else leaves the
    // cell as it is); headings and row numbers follow from the table's shape.
    void SetCell(int col, int row, const QString& text) override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // A row that is not a complete draw: its numbers, and which of its cells are empty.
    struct TPendingRow {
        int Row = 0;
        std::array<qint32, TGame::MaxCount> Numbers{};
        quint32 EmptyCells = 0; // bit c - 1 for column c
    };

    // The place of the row in FPending (the first one at or after it), and how many pending rows
    // stand above it.
    std::vector<TPendingRow>::const_iterator PendingAt(int row) const;
    const TPendingRow* FindPending(int row) const;
    int StoreIndex(int row) const;
    int StoredCount() const;
    // The rows that are stored draws or in FPending: 1 to ListedRows(). The FEmptyBelow rows
    // below them are empty and kept as a count only.
    int ListedRows() const;
    bool IsEmptyBelow(int row) const;
    // Lists the empty rows below down to row, as empty rows of FPending.
    void ListRowsDownTo(int row);
    quint32 AllEmpty() const { return (quint32(1) << FGame->Count()) - 1; }

    TPreservateData* FStore = nullptr;
    const TGame* FGame = &TGame::First();
    // Sorted by row.
    std::vector<TPendingRow> FPending;
    // Empty rows below the listed ones: a table of a million rows emptied costs no memory.
    int FEmptyBelow = 0;
    // The row count as last shown or set (the store may have changed since).
    int FShownRows = 1;
};
