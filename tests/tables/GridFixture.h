// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataGridModel.h"
#include "common/TestGames.h"
#include "game/Game.h"
#include "tables/EntryRules.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QTest>
#include <memory>

// What the columns (rows) of a grid span with their grid lines.
inline int ColumnsSpan(const TStringGridAccess& grid) {
    int span = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        span += grid.ColWidths(c) + 1;
    return span;
}

inline int RowsSpan(const TStringGridAccess& grid) {
    int span = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        span += grid.RowHeights(r) + 1;
    return span;
}

// The row height the key rule gives to rows appended by Enter in these tests; deliberately not the
// height a reset gives, so that the rule's own height is seen.
constexpr int AppendedRowHeight = 31;

// A past-data table as the window sets it up: 528 x 292 on screen, reset for the game, rows
// numbered, the key rule installed.
struct TDataTableOnScreen {
    explicit TDataTableOnScreen(int lotoCols) : LotoCols(lotoCols) {
        Grid.SetGridModel(&Model);
        Grid.SetEditable(true);
        Grid.SetCheckDuplicates(true);
        Grid.OnKeyPress = [this](QChar& key) {
            DataStringGridKeyPress(Grid, key, GameWithLotoCols(LotoCols), AppendedRowHeight);
        };
        Grid.OnAcceptText = [this](const QString& text) {
            return IsEnterableNumber(text, GameWithLotoCols(LotoCols));
        };
        Grid.resize(528, 292);
        Grid.show();
        Grid.activateWindow();
        Active = QTest::qWaitForWindowActive(&Grid);
        DataRowHeight = InitDataGridLayout(Grid, GameWithLotoCols(lotoCols));
        for (int r = 1; r < Grid.RowCount(); ++r)
            Grid.SetCells(0, r, QString::number(r));
        Grid.SetCurrentCell(1, 1);
        Grid.setFocus();
    }

    int LotoCols;
    TDataGridModel Model;
    TStringGrid Grid;
    int DataRowHeight = 0;
    bool Active = false;
};

// A result-shaped table (lotoCols + 1 columns, 9 rows) of the given size, laid out by the reset
// arithmetic. The data model stands in for the result model: the grid shows any grid model.
struct TResultTableOnScreen {
    TResultTableOnScreen(int lotoCols, int width = 528, int height = 248) {
        Model.SetGridColCount(lotoCols + 1);
        Model.SetGridRowCount(CalculateGridRowCount);
        for (int c = 1; c < lotoCols; ++c)
            Model.SetCell(c, 0, QStringLiteral("No%1").arg(c));
        Model.SetCell(lotoCols, 0, QStringLiteral("出現回数"));
        for (int r = 1; r < CalculateGridRowCount; ++r)
            Model.SetCell(0, r, QString::number(r));
        Grid.SetGridModel(&Model);
        Grid.resize(width, height);
        Grid.show();
        Exposed = QTest::qWaitForWindowExposed(&Grid);
        CalcRowHeight = LayoutCalculateGrid(Grid, GameWithLotoCols(lotoCols));
        QCoreApplication::processEvents();
    }

    TDataGridModel Model;
    TStringGrid Grid;
    int CalcRowHeight = 0;
    bool Exposed = false;
};
