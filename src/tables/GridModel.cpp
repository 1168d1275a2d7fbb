// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/GridModel.h"

int TGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qMax(0, GridRowCount() - 1);
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qMax(0, GridColCount() - 1);
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return Cell(index.column() + 1, index.row() + 1);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return Cell(section + 1, 0);
    return Cell(0, section + 1);
}

QModelIndex TGridModel::GridIndex(int col, int row) const {
    if (col < 1 || row < 1)
        return QModelIndex();
    return index(row - 1, col - 1);
}

void TGridModel::EndUpdate() {
    if (FUpdating == 0 || --FUpdating > 0 || !FChangedWhileUpdating)
        return;
    FChangedWhileUpdating = false;
    const int rows = rowCount();
    const int cols = columnCount();
    if (cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TGridModel::NotifyCellChanged(int col, int row) {
    if (FUpdating > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (col > 0 && row > 0) {
        const QModelIndex i = GridIndex(col, row);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}
