// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/StatsGridModel.h"

void TStatsGridModel::SetFigures(TStatsFigures figures) {
    QVector<QStringList> rows;
    rows.reserve(figures.Numbers.size());
    for (const TNumberFigures& f : figures.Numbers)
        rows.append(StatsRowTexts(figures, f.Number, TStatsText::Shown));
    FFigures = std::move(figures);

    // The same game keeps its rows and their numbers: the views keep their place and current
    // cell.
    if (rows.size() == FRows.size()) {
        FRows = std::move(rows);
        if (!FRows.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                             {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

QString TStatsGridModel::Cell(int col, int row) const {
    if (col < 0 || col >= FHeadings.size() || row < 0 || row > FRows.size())
        return QString();
    return row == 0 ? FHeadings[col] : FRows[row - 1][col];
}
