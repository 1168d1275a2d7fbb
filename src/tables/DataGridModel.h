// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/GridModel.h"

#include <QVector>

// The past-data table's data: a rectangle of text cells, every cell below the heading row and
// right of the row-number column editable in place.
class TDataGridModel : public TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;

    int GridRowCount() const override { return FCells.size(); }
    int GridColCount() const override { return FCols; }
    // Rows and columns added are empty; those dropped lose their text.
    void SetGridRowCount(int rows) override;
    void SetGridColCount(int cols) override;
    QString Cell(int col, int row) const override;
    // Cells outside the grid are ignored.
    void SetCell(int col, int row, const QString& text) override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVector<QVector<QString>> FCells; // [row][col]
    int FCols = 0;
};
