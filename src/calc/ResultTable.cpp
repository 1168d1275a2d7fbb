// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ResultTable.h"

#include "HandOver.h"

#include <algorithm>
#include <limits>

namespace {

quint64 SaturatingAdd(quint64 count, quint64 increment) {
    const quint64 largest = std::numeric_limits<quint64>::max();
    return increment > largest - count ? largest : count + increment;
}

} // namespace

TResultTable::TResultTable(QObject* parent) : TGridModel(parent) {
    Reset(TGame::Loto6());
}

void TResultTable::Reset(const TGame& game) {
    NewGeneration();
    const bool hadCheck = FHasCheck;
    beginResetModel();
    FCols = game.ResultCols();
    FRows = QVector<TRow>(InitialRowCount - 1);
    FIndex.Clear();
    FHasCheck = false;
    FCheck = TShownCheck();
    endResetModel();
    if (hadCheck)
        emit CheckChanged();
}

bool TResultTable::IsListed(const TRow& row) const {
    for (int i = 0; i < NumberCount(); ++i) {
        if (row.Numbers[i] == 0)
            return false;
    }
    return true;
}

quint64 TResultTable::RowKey(const TRow& row) const {
    int numbers[TGame::MaxCount];
    for (int i = 0; i < NumberCount(); ++i)
        numbers[i] = row.Numbers[i];
    return TCombinationIndex::Key(numbers, NumberCount());
}

bool TResultTable::Combination(int row, int* numbers) const {
    if (row < 1 || row >= GridRowCount() || !IsListed(RowAt(row)))
        return false;
    for (int i = 0; i < NumberCount(); ++i)
        numbers[i] = RowAt(row).Numbers[i];
    return true;
}

quint64 TResultTable::Count(int row) const {
    if (row < 1 || row >= GridRowCount())
        return 0;
    return RowAt(row).Count;
}

int TResultTable::AddCombination(int nextRow, const int* combination) {
    Q_ASSERT(nextRow >= 1 && nextRow < GridRowCount());
    if (nextRow < 1 || nextRow >= GridRowCount())
        return nextRow;
    RemoveCheck();

    // The numbers and the count "1". The new row is what a run expects of the table: the
    // generation stays.
    UnindexRow(nextRow);
    TRow& entry = RowAt(nextRow);
    for (int i = 0; i < NumberCount(); ++i)
        entry.Numbers[i] = quint8(std::clamp(combination[i], 0, 255));
    entry.HasCount = true;
    entry.Count = 1;
    IndexRow(nextRow);
    emit dataChanged(GridIndex(1, nextRow), GridIndex(FCols - 1, nextRow),
                     {Qt::DisplayRole, Qt::EditRole});

    // Keep one empty row below the last listed combination: the new row R is numbered R and
    // empty.
    ++nextRow;
    if (nextRow >= GridRowCount()) {
        const int newRow = GridRowCount();
        beginInsertRows(QModelIndex(), newRow - 1, newRow - 1);
        FRows.append(TRow());
        endInsertRows();
    }

    emit CurrentCellRequested(1, nextRow);
    return nextRow;
}

void TResultTable::ListCombination(quint64 generation, int row, const QVector<int>& combination) {
    // The numbers were written on the worker's thread before it queued this call.
    AcquireHandOver(combination.constData());
    if (generation != FGeneration || combination.size() != NumberCount())
        return;
    AddCombination(row, combination.constData());
}

void TResultTable::RaiseCounts(quint64 generation, const QVector<QPair<int, quint64>>& increments) {
    // The batch was written on the worker's thread before it queued this call.
    AcquireHandOver(increments.constData());
    if (generation != FGeneration)
        return;
    int first = -1;
    int last = -1;
    for (const QPair<int, quint64>& increment : increments) {
        const int row = increment.first;
        if (row < 1 || row >= GridRowCount())
            continue;
        TRow& entry = RowAt(row);
        entry.Count = SaturatingAdd(entry.Count, increment.second);
        entry.HasCount = true;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    // One notification for the whole batch: the count cells from the first to the last row
    // that changed.
    if (first > 0) {
        emit dataChanged(GridIndex(FCols - 1, first), GridIndex(FCols - 1, last),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

void TResultTable::SetGridRowCount(int rows) {
    rows = std::max(rows, 1);
    const int oldRows = GridRowCount();
    if (rows != oldRows)
        NewGeneration();
    if (rows > oldRows) {
        beginInsertRows(QModelIndex(), oldRows - 1, rows - 2);
        FRows.resize(rows - 1);
        endInsertRows();
    } else if (rows < oldRows) {
        RemoveCheck();
        beginRemoveRows(QModelIndex(), rows - 1, oldRows - 2);
        FRows.resize(rows - 1);
        // A key maps to the first row listing it, so a key whose row is dropped has no other
        // row above.
        for (quint64 key : FIndex.KeysWithRowsFrom(rows))
            FIndex.Erase(key);
        endRemoveRows();
    }
}

void TResultTable::SetGridColCount(int cols) {
    if (cols == GridColCount())
        return;
    cols = std::clamp(cols, 2, TGame::MaxCount + 2);
    if (cols == GridColCount())
        return;
    NewGeneration();
    const bool hadCheck = FHasCheck;
    beginResetModel();
    FCols = cols;
    for (TRow& row : FRows)
        row = TRow();
    FIndex.Clear();
    FHasCheck = false;
    FCheck = TShownCheck();
    endResetModel();
    if (hadCheck)
        emit CheckChanged();
}

QString TResultTable::Cell(int col, int row) const {
    if (col < 0 || col >= GridColCount() || row < 0 || row >= GridRowCount())
        return QString();
    if (col == FCols)
        return row == 0 ? QStringLiteral("等級") : FCheck.Grades.value(row - 1);
    if (row == 0) {
        if (col == 0)
            return QString();
        if (col == FCols - 1)
            return QStringLiteral("出現回数");
        return QStringLiteral("No") + QString::number(col);
    }
    if (col == 0)
        return QString::number(row);
    const TRow& entry = RowAt(row);
    if (col == FCols - 1)
        return entry.HasCount ? QString::number(entry.Count) : QString();
    return entry.Numbers[col - 1] != 0 ? QString::number(entry.Numbers[col - 1]) : QString();
}

void TResultTable::SetCell(int col, int row, const QString& text) {
    if (col <= 0 || col >= FCols || row <= 0 || row >= GridRowCount())
        return;
    TRow& entry = RowAt(row);
    if (col == FCols - 1) {
        bool ok = false;
        const quint64 count = text.toULongLong(&ok);
        entry.HasCount = ok;
        entry.Count = ok ? count : 0;
    } else {
        bool ok = false;
        const int number = text.toInt(&ok);
        RemoveCheck();
        NewGeneration();
        UnindexRow(row);
        entry.Numbers[col - 1] = ok && number >= 1 && number <= 255 ? quint8(number) : 0;
        IndexRow(row);
    }
    NotifyCellChanged(col, row);
}

bool TResultTable::IsMarked(int col, int row) const {
    if (!FHasCheck || col < 1 || col > NumberCount() || row < 1 || row >= GridRowCount())
        return false;
    const int number = RowAt(row).Numbers[col - 1];
    return number >= 1 && number < 64 && ((FCheck.Marked.value(row - 1) >> number) & 1u) != 0;
}

void TResultTable::ShowCheck(TShownCheck check) {
    if (FHasCheck) {
        FCheck = std::move(check);
        if (GridRowCount() > 1) {
            emit dataChanged(GridIndex(FCols, 1), GridIndex(FCols, GridRowCount() - 1),
                             {Qt::DisplayRole, Qt::EditRole});
        }
    } else {
        beginInsertColumns(QModelIndex(), FCols - 1, FCols - 1);
        FCheck = std::move(check);
        FHasCheck = true;
        endInsertColumns();
    }
    NotifyMarksChanged();
    emit CheckChanged();
}

void TResultTable::RemoveCheck() {
    if (!FHasCheck)
        return;
    beginRemoveColumns(QModelIndex(), FCols - 1, FCols - 1);
    FHasCheck = false;
    FCheck = TShownCheck();
    endRemoveColumns();
    NotifyMarksChanged();
    emit CheckChanged();
}

void TResultTable::NotifyMarksChanged() {
    // The marks are no data role: the views are told that the number cells are to be drawn
    // anew.
    if (GridRowCount() > 1 && NumberCount() > 0)
        emit dataChanged(GridIndex(1, 1), GridIndex(NumberCount(), GridRowCount() - 1));
}

void TResultTable::IndexRow(int row) {
    const TRow& entry = RowAt(row);
    if (!IsListed(entry))
        return;
    const quint64 key = RowKey(entry);
    const int listedAt = FIndex.Value(key);
    if (listedAt < 0 || row < listedAt)
        FIndex.Insert(key, row);
}

void TResultTable::UnindexRow(int row) {
    const TRow& entry = RowAt(row);
    if (!IsListed(entry))
        return;
    const quint64 key = RowKey(entry);
    if (FIndex.Value(key) != row)
        return;
    // Another row may list the same combination (only through SetCell): the first of them
    // takes over the key.
    for (int other = row + 1; other < GridRowCount(); ++other) {
        if (IsListed(RowAt(other)) && RowKey(RowAt(other)) == key) {
            FIndex.Insert(key, other);
            return;
        }
    }
    FIndex.Erase(key);
}
