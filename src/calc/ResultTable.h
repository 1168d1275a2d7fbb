#pragma once

#include "calc/CombinationIndex.h"
#include "tables/GridModel.h"

#include <QPair>
#include <QVector>
#include <array>

// The result table: one row for each listed combination, with its numbers and how often it was
// drawn. Grid layout: row 0 holds the headings ("No1" to "No{k}" and "出現回数"; cell (0, 0)
// empty), column 0 of every other row its row number, columns 1 to k the numbers and column
// k + 1 the count. Rows are kept typed; their text is made when a cell is shown.
//
// An index maps each listed combination (a row whose k number cells are all filled) to its
// row, so that a draw is looked up without scanning the table; Prefetch lets the worker load
// what a look-up reads while it makes its next draw.
//
// The model lives on the UI thread and is changed only there. The one exception is FindRow,
// which the worker calls from its own thread during a run: see FindRow.
class TResultTable : public TGridModel {
    Q_OBJECT
public:
    static constexpr int MaxNumbers = 6;
    // Row count after a reset: the heading row and 8 empty rows.
    static constexpr int InitialRowCount = 9;

    // A table reset for Loto 6.
    explicit TResultTable(QObject* parent = nullptr);

    // Empties the table for the game: 9 rows, lotoCols + 1 columns, the headings written
    // anew, rows 1 to 8 numbered and empty.
    void Reset(int lotoCols);

    // k, the numbers of a combination (column count - 2).
    int NumberCount() const { return FCols - 2; }

    // The row that lists the combination (k ascending numbers), or -1.
    //
    // Thread use: the worker calls this from its own thread while a run is in progress. That
    // is safe because the listed combinations, and so the index, do not change during a run:
    // the calculation control keeps everything that could reset, resize or edit the table
    // locked for the run, the count increments that arrive during the run change only the counts
    // (which the worker never reads), and the new row is added on the UI thread while the worker
    // waits for it.
    int FindRow(const int* combination) const;

    // Starts loading the memory that FindRow(combination) reads first, so that work done in
    // between hides the wait. Changes nothing; safe where FindRow is.
    void Prefetch(const int* combination) const;

    // The count of a row (0 when its count cell is empty).
    quint64 Count(int row) const;

    // When the combination is listed, raises its count by one and returns true.
    bool CountIfListed(const int* combination);

    // Writes the combination into row nextRow with the count 1. When that leaves no empty row
    // below it, the table grows by one row (numbered, empty). Then asks the grid to make
    // (1, nextRow + 1) the current cell. Returns the next row, nextRow + 1.
    int AddCombination(int nextRow, const int* combination);

    // TGridModel
    int GridRowCount() const override { return FRows.size() + 1; }
    int GridColCount() const override { return FCols; }
    // Rows added are numbered and empty; rows dropped leave the index.
    void SetGridRowCount(int rows) override;
    // A new column count is a new game: every row is emptied (the headings follow the column
    // count). Kept within 2 to 8 columns (0 to 6 numbers).
    void SetGridColCount(int cols) override;
    QString Cell(int col, int row) const override;
    // Number cells take a decimal number from 1 to 255 (anything else empties them); the count
    // cell takes a decimal count (anything else empties it). Headings and row numbers follow
    // from the table's shape; writing them changes nothing.
    void SetCell(int col, int row, const QString& text) override;

    // Keys of combinations: the numbers packed into one 64-bit value, 8 bits each.
    static quint64 CombinationKey(const int* combination, int count);

public slots:
    // Raises the counts of rows by the given amounts (row, increment). The worker hands its
    // counts over this way, in batches. Counts stop at the largest 64-bit value.
    void RaiseCounts(const QVector<QPair<int, quint64>>& increments);

private:
    struct TRow {
        std::array<quint8, MaxNumbers> Numbers{}; // 0: empty cell
        bool HasCount = false;
        quint64 Count = 0;
    };

    bool IsListed(const TRow& row) const;
    quint64 RowKey(const TRow& row) const;
    // Index upkeep for changes to single rows: a key maps to the first row that lists it.
    void IndexRow(int row);
    void UnindexRow(int row);
    TRow& RowAt(int row) { return FRows[row - 1]; }
    const TRow& RowAt(int row) const { return FRows[row - 1]; }

    int FCols = 8;
    QVector<TRow> FRows; // grid rows 1 to R - 1
    TCombinationIndex FIndex;
};
