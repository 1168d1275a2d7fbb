// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeGridModel.h"

void TShapeGridModel::SetFigures(const TShapeFigures& figures) {
    QVector<QStringList> rows;
    rows.reserve(figures.Classes.size());
    for (int row = 0; row < figures.Classes.size(); ++row)
        rows.append(ShapeRowTexts(figures, row, TStatsText::Shown));
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

QString TShapeGridModel::Cell(int col, int row) const {
    if (col < 0 || col >= FHeadings.size() || row < 0 || row > FRows.size())
        return QString();
    return row == 0 ? FHeadings[col] : FRows[row - 1][col];
}
