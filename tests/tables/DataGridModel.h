// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/GridModel.h"

#include <QHash>
#include <QString>
#include <QVector>

// A table of text cells for the grid tests: every cell below the heading row and right of the
// row-number column editable in place, as in the past-data table, but holding its text itself
// instead of showing a store. Each cell is a 16-bit code (empty, a number of up to two digits,
// or its row's number), and only a text of another form is kept as text beside.
class TDataGridModel : public TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;

    int GridRowCount() const override { return FRows; }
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
    // The code of text in cell (col, row).
    quint16 Encode(const QString& text, int row) const;
    qint64 Key(int col, int row) const { return qint64(row) * FCols + col; }
    void Resize(int rows, int cols);

    QVector<quint16> FCodes;            // [row * FCols + col]
    QHash<qint64, QString> FOtherTexts; // by Key, for cells of OtherCode
    int FRows = 0;
    int FCols = 0;
};
