// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/ResultTable.h"
#include "tables/GridModel.h"

#include <vector>

// The lines of a wheel as a grid: row 0 the headings No1 to Nok, then one row a line with its
// row number in column 0 and its numbers in ascending order. A prize check adds the column 等級
// with each line's tier and marks the numbers that the draw holds, as the result table does. The
// table is read only: the lines are its one source, and what a grid would write into it is
// ignored.
class TWheelGridModel final : public TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;

    // New lines of k numbers each: a shown check goes.
    void SetLines(int k, std::vector<std::vector<int>> lines);
    const std::vector<std::vector<int>>& Lines() const { return FLines; }
    int K() const { return FK; }

    // Shows a prize check of the lines (their grades and marks, in line order).
    void ShowCheck(TResultTable::TShownCheck check);
    bool HasCheck() const { return FHasCheck; }
    QString CheckSummary() const { return FHasCheck ? FCheck.Summary : QString(); }

    int GridRowCount() const override { return static_cast<int>(FLines.size()) + 1; }
    int GridColCount() const override { return FK + 1 + (FHasCheck ? 1 : 0); }
    void SetGridRowCount(int) override {}
    void SetGridColCount(int) override {}
    QString Cell(int col, int row) const override;
    void SetCell(int, int, const QString&) override {}
    bool IsMarked(int col, int row) const override;

private:
    int FK = 0;
    std::vector<std::vector<int>> FLines;
    bool FHasCheck = false;
    TResultTable::TShownCheck FCheck;
};
