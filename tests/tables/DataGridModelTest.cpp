// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(DataGridModel, PassesTheModelTesterThroughResizesAndEdits) {
    TDataGridModel model;
    // In Fatal mode the tester fails the test at the first mismatch between the model's signals
    // and its counts, checked through every resize and edit below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetGridColCount(7);
    model.SetGridRowCount(11);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 7; ++c)
            model.SetCell(c, r, QStringLiteral("%1").arg(c * 100 + r));
    EXPECT_TRUE(model.setData(model.index(2, 3), QStringLiteral("12")));
    model.SetGridRowCount(30);
    // Narrowing while other texts are present takes Resize's re-keying path.
    model.SetGridColCount(6);
    model.SetGridRowCount(1);
    model.SetGridColCount(8);
    // The model passes through zero rows and then zero columns, where no model rows or columns
    // exist at all.
    model.SetGridRowCount(0);
    model.SetGridColCount(0);
    model.SetGridRowCount(4);
    model.SetGridColCount(3);
    // 4 grid rows less the heading row give 3 model rows, and 3 grid columns less the row-number
    // column give 2.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
}

TEST(DataGridModel, ShowsTheFixedRowAndColumnAsHeadersAndEditsTheRest) {
    TDataGridModel model;
    model.SetGridColCount(7);
    model.SetGridRowCount(11);
    // Row 0 and column 0 reach the view as headers: grid column 3 is horizontal section 2, and
    // grid row 4 is vertical section 3.
    model.SetCell(3, 0, QStringLiteral("No3"));
    model.SetCell(0, 4, QStringLiteral("4"));
    model.SetCell(3, 4, QStringLiteral("17"));

    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("No3"));
    EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), QStringLiteral("4"));
    const QModelIndex cell = model.GridIndex(3, 4);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("17"));
    EXPECT_EQ(model.flags(cell), Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    EXPECT_TRUE(model.setData(cell, QStringLiteral("21")));
    EXPECT_EQ(model.Cell(3, 4), QStringLiteral("21"));
    // DisplayRole is refused, so the cell keeps "21".
    EXPECT_FALSE(model.setData(cell, QStringLiteral("22"), Qt::DisplayRole));
    EXPECT_EQ(model.Cell(3, 4), QStringLiteral("21"));
}

TEST(DataGridModel, KeepsTextOfRowsAndColumnsThatStayAndEmptiesThoseAddedBack) {
    TDataGridModel model;
    model.SetGridColCount(7);
    model.SetGridRowCount(12);
    // The last column and the last row are dropped by the shrinks below and then added back empty.
    model.SetCell(6, 11, QStringLiteral("43"));
    model.SetCell(2, 3, QStringLiteral("8"));
    model.SetGridColCount(6);
    model.SetGridRowCount(11);
    model.SetGridColCount(7);
    model.SetGridRowCount(12);
    EXPECT_EQ(model.Cell(6, 11), QString());
    EXPECT_EQ(model.Cell(2, 3), QStringLiteral("8"));
    // Outside the grid nothing is read or written.
    model.SetCell(7, 0, QStringLiteral("x"));
    // Row 12 lies one past the 12 rows, and column 7 one past the 7 columns.
    model.SetCell(0, 12, QStringLiteral("x"));
    EXPECT_EQ(model.Cell(7, 0), QString());
    EXPECT_EQ(model.Cell(-1, 0), QString());
}

// A cell set to the text it holds tells no view: the duplicate rule empties cells while a table
// paints, and an unchanged cell must not ask for painting again.
TEST(DataGridModel, ReportsOnlyCellsThatChange) {
    TDataGridModel model;
    model.SetGridColCount(7);
    model.SetGridRowCount(11);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.SetCell(2, 2, QStringLiteral("5"));
    // The same text again keeps its code, so there is no second dataChanged.
    model.SetCell(2, 2, QStringLiteral("5"));
    model.SetCell(0, 2, QStringLiteral("2"));
    model.SetCell(2, 0, QStringLiteral("No2"));
    // Only the first write to (2, 2) reaches dataChanged. The writes to column 0 and row 0 come as
    // header changes, vertical first, in the order they were made.
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toModelIndex(), model.GridIndex(2, 2));
    ASSERT_EQ(headers.count(), 2);
    EXPECT_EQ(headers.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(headers.at(1).at(0).value<Qt::Orientation>(), Qt::Horizontal);
}
