// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/CombinationIndex.h"
#include "game/Game.h"
#include "tables/GridModel.h"

#include <QPair>
#include <QStringList>
#include <QVector>
#include <array>

// The result table: one row for each listed combination, with its numbers and how often it was
// drawn. Grid layout: row 0 holds the headings ("No1" to "No{k}" and "出現回数"; cell (0, 0)
// empty), column 0 of every other row its row number, columns 1 to k the numbers and column
// k + 1 the count. Rows are kept typed; their text is made when a cell is shown.
//
// An index maps each listed combination (a row whose k number cells are all filled) to its
// row, so that a draw is looked up without scanning the table.
//
// The model lives on the UI thread and is changed only there. A run works on its own copy of
// the index (Index()) and hands its results back by queued calls that carry the table's
// generation at the start of the run: every change of the table's shape or of its listed
// combinations (a reset, a new row count or column count, a number written by SetCell) starts a
// new generation, and the results of a run begun before it are dropped. So nothing that the UI
// thread does to the table during a run, whatever control or menu it comes from, can tear the
// table or let a run write into rows that now mean something else.
//
// A check of the listed combinations against a draw (see results/) is shown with the table: one
// more column, headed "等級", after the count, the numbers that matched marked in their cells and
// a summary line. Showing and removing it leaves the numbers, counts, index and generation as
// they are. A check describes the combinations listed when it was made: any change of them (a
// reset, a new row, a number written, rows dropped) removes it.
class TResultTable : public TGridModel {
    Q_OBJECT
public:
    // Row count after a reset: the heading row and 8 empty rows.
    static constexpr int InitialRowCount = 9;

    // What the table shows of a check. Row r of the table (1 onwards) takes Grades[r - 1] in its
    // 等級 cell and has the number v marked when bit v of Marked[r - 1] is set; rows beyond the
    // lists show nothing.
    struct TShownCheck {
        QStringList Grades;
        QVector<quint64> Marked;
        QString Summary;
    };

    // A table reset for Loto 6.
    explicit TResultTable(QObject* parent = nullptr);

    // Empties the table for the game: 9 rows, the game's result columns, the headings written
    // anew, rows 1 to 8 numbered and empty.
    void Reset(const TGame& game);

    // k, the numbers of a combination (column count - 2, without a check's column).
    int NumberCount() const { return FCols - 2; }
    // The grid column of the counts: k + 1.
    int CountCol() const { return FCols - 1; }

    // Copies the numbers of the row into numbers[0] to numbers[k - 1]; false (and nothing copied)
    // when the row lists no combination (a number cell is empty, or the row does not exist).
    bool Combination(int row, int* numbers) const;

    // A copy of the index of the listed combinations, for a run to read on its own thread.
    TCombinationIndex Index() const { return FIndex; }
    // The generation of the table's shape and listed combinations.
    quint64 Generation() const { return FGeneration; }

    // The count of a row (0 when its count cell is empty).
    quint64 Count(int row) const;

    // Writes the combination into row nextRow with the count 1. When that leaves no empty row
    // below it, the table grows by one row (numbered, empty). Then asks the grid to make
    // (1, nextRow + 1) the current cell. Returns the next row, nextRow + 1.
    int AddCombination(int nextRow, const int* combination);

    // Shows the check, replacing one shown before: the 等級 column appears after the count (the
    // column count grows by one) and the marked numbers are drawn marked.
    void ShowCheck(TShownCheck check);
    // Removes a shown check: the table is again exactly as it was before.
    void RemoveCheck();
    bool HasCheck() const { return FHasCheck; }
    // The summary line of the shown check; empty without one.
    QString CheckSummary() const { return FCheck.Summary; }

    // TGridModel
    int GridRowCount() const override { return FRows.size() + 1; }
    int GridColCount() const override { return FCols + (FHasCheck ? 1 : 0); }
    // Rows added are numbered and empty; rows dropped leave the index.
    void SetGridRowCount(int rows) override;
    // A new column count is a new game: every row is emptied (the headings follow the column
    // count) and a shown check goes. Kept within 2 to 8 columns (0 to 6 numbers); the count that
    // the table shows (a check's column included) changes nothing.
    void SetGridColCount(int cols) override;
    QString Cell(int col, int row) const override;
    // Number cells take a decimal number from 1 to 255 (anything else empties them); the count
    // cell takes a decimal count (anything else empties it). Headings and row numbers follow
    // from the table's shape; writing them changes nothing, nor does writing the 等級 column.
    void SetCell(int col, int row, const QString& text) override;
    // A number cell whose number the shown check marks.
    bool IsMarked(int col, int row) const override;

signals:
    // A check was shown or removed (also when a change of the listed combinations removed it).
    void CheckChanged();

public slots:
    // Raises the counts of rows by the given amounts (row, increment). Counts stop at the
    // largest 64-bit value. A run hands its counts over this way, in batches; a batch of an
    // older generation is dropped.
    void RaiseCounts(quint64 generation, const QVector<QPair<int, quint64>>& increments);
    // AddCombination for a run: dropped when the generation is an older one.
    void ListCombination(quint64 generation, int row, const QVector<int>& combination);

private:
    struct TRow {
        std::array<quint8, TGame::MaxCount> Numbers{}; // 0: empty cell
        bool HasCount = false;
        quint64 Count = 0;
    };

    bool IsListed(const TRow& row) const;
    quint64 RowKey(const TRow& row) const;
    // Index upkeep for changes to single rows: a key maps to the first row that lists it.
    void IndexRow(int row);
    void UnindexRow(int row);
    void NewGeneration() { ++FGeneration; }
    // The number cells of all rows changed their marks.
    void NotifyMarksChanged();
    TRow& RowAt(int row) { return FRows[row - 1]; }
    const TRow& RowAt(int row) const { return FRows[row - 1]; }

    int FCols = 8;
    QVector<TRow> FRows; // grid rows 1 to R - 1
    TCombinationIndex FIndex;
    quint64 FGeneration = 0;
    bool FHasCheck = false;
    TShownCheck FCheck;
};
