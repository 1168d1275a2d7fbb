// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/ShapeStats.h"
#include "tables/GridModel.h"

#include <QStringList>
#include <QVector>

// The table of one shape in the section 「組合せの形」 as a grid: row 0 the headings, then one row
// per class of values; column 0 the values, then the past draws and the combinations, as the
// page shows them. Read only, like the per-number table.
class TShapeGridModel : public TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;

    void SetFigures(const TShapeFigures& figures);

    int GridRowCount() const override { return FRows.size() + 1; }
    int GridColCount() const override { return FHeadings.size(); }
    void SetGridRowCount(int) override {}
    void SetGridColCount(int) override {}
    QString Cell(int col, int row) const override;
    void SetCell(int, int, const QString&) override {}

private:
    QStringList FHeadings = ShapeHeadings();
    QVector<QStringList> FRows;
};
