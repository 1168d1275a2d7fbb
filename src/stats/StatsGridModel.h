// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/NumberStats.h"
#include "tables/GridModel.h"

#include <QStringList>
#include <QVector>

// The per-number table of the statistics page as a grid: row 0 the headings, then one row per
// number of the game; column 0 the number, then the figures, as the page shows and prints them.
// Its texts are made once when the figures are set. The table is read only: the figures are
// its one source, and what a grid would write into it is ignored.
class TStatsGridModel : public TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;

    void SetFigures(TStatsFigures figures);
    const TStatsFigures& Figures() const { return FFigures; }

    int GridRowCount() const override { return FRows.size() + 1; }
    int GridColCount() const override { return FHeadings.size(); }
    void SetGridRowCount(int) override {}
    void SetGridColCount(int) override {}
    QString Cell(int col, int row) const override;
    void SetCell(int, int, const QString&) override {}

private:
    TStatsFigures FFigures;
    QStringList FHeadings = StatsHeadings();
    QVector<QStringList> FRows;
};
