// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/DataGridModel.h"

void TDataGridModel::SetGridRowCount(int rows) {
    rows = qMax(rows, 0);
    const int oldRows = FCells.size();
    if (rows == oldRows)
        return;
    // Model rows are grid rows 1 onward.
    const int oldModelRows = qMax(0, oldRows - 1);
    const int newModelRows = qMax(0, rows - 1);
    const auto resize = [&] {
        FCells.resize(rows);
        for (int r = oldRows; r < rows; ++r)
            FCells[r].resize(FCols);
    };
    if (newModelRows > oldModelRows) {
        beginInsertRows(QModelIndex(), oldModelRows, newModelRows - 1);
        resize();
        endInsertRows();
    } else if (newModelRows < oldModelRows) {
        beginRemoveRows(QModelIndex(), newModelRows, oldModelRows - 1);
        resize();
        endRemoveRows();
    } else {
        resize();
    }
    // The heading row appeared or went: the column headings changed.
    if ((oldRows == 0 || rows == 0) && FCols > 1)
        emit headerDataChanged(Qt::Horizontal, 0, FCols - 2);
}

void TDataGridModel::SetGridColCount(int cols) {
    cols = qMax(cols, 0);
    if (cols == FCols)
        return;
    const int oldCols = FCols;
    const int oldModelCols = qMax(0, oldCols - 1);
    const int newModelCols = qMax(0, cols - 1);
    const auto resize = [&] {
        for (auto& r : FCells)
            r.resize(cols);
        FCols = cols;
    };
    if (newModelCols > oldModelCols) {
        beginInsertColumns(QModelIndex(), oldModelCols, newModelCols - 1);
        resize();
        endInsertColumns();
    } else if (newModelCols < oldModelCols) {
        beginRemoveColumns(QModelIndex(), newModelCols, oldModelCols - 1);
        resize();
        endRemoveColumns();
    } else {
        resize();
    }
    // The row-number column appeared or went: the row headings changed.
    if ((oldCols == 0 || cols == 0) && FCells.size() > 1)
        emit headerDataChanged(Qt::Vertical, 0, FCells.size() - 2);
}

QString TDataGridModel::Cell(int col, int row) const {
    if (row < 0 || row >= FCells.size() || col < 0 || col >= FCols)
        return QString();
    return FCells[row][col];
}

void TDataGridModel::SetCell(int col, int row, const QString& text) {
    if (row < 0 || row >= FCells.size() || col < 0 || col >= FCols)
        return;
    QString& cell = FCells[row][col];
    if (cell == text)
        return;
    cell = text;
    NotifyCellChanged(col, row);
}

Qt::ItemFlags TDataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TDataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.model() != this)
        return false;
    SetCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}
