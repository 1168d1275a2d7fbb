// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridFixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// What the grid really shows: fixed column and the sections of the other columns; heading row
// and the sections of the other rows.
int ShownColumnsSpan(TStringGrid& grid) {
    // This measures Qt's header views, not the grid's stored widths, so tests can tell that the
    // widget lays out what the grid holds.
    return grid.verticalHeader()->width() + grid.horizontalHeader()->length();
}

int ShownRowsSpan(TStringGrid& grid) {
    return grid.horizontalHeader()->height() + grid.verticalHeader()->length();
}

bool ScrollBarShown(TStringGrid& grid) {
    return grid.verticalScrollBar()->isVisible();
}

// The new rows are numbered in column 0 as the fixture does. Processing events lets the view lay
// itself out again and show or hide the scroll bar before anything is checked.
void AddRows(TStringGrid& grid, int count) {
    const int first = grid.RowCount();
    grid.SetRowCount(first + count);
    for (int r = first; r < first + count; ++r)
        grid.SetCells(0, r, QString::number(r));
    QCoreApplication::processEvents();
}

} // namespace

// The design size: 528 x 248 with a 2-pixel frame gives the client area of the worked example.
TEST(StringGrid, ResetResultTableFillsItsOuterWidthAndClientHeight) {
    for (int lotoCols : {7, 6}) {
        TResultTableOnScreen table(lotoCols);
        ASSERT_TRUE(table.Exposed);
        TStringGrid& grid = table.Grid;
        // 248 - 2 * 2 frame pixels gives a client height of 244, and 528 - 4 gives a client width
        // of 524.
        EXPECT_EQ(grid.ClientHeight(), 244);
        EXPECT_EQ(grid.ClientWidth(), 524);
        EXPECT_EQ(table.CalcRowHeight, 26);
        EXPECT_EQ(grid.RowHeights(0), 28);
        EXPECT_EQ(grid.ColWidths(1), lotoCols == 7 ? 65 : 74);
        EXPECT_EQ(grid.ColWidths(0), lotoCols == 7 ? 65 : 77);

        EXPECT_EQ(ColumnsSpan(grid), grid.OuterWidth()) << lotoCols;
        EXPECT_EQ(ShownColumnsSpan(grid), grid.OuterWidth()) << lotoCols;
        EXPECT_EQ(RowsSpan(grid), grid.ClientHeight() + 1) << lotoCols;
        EXPECT_EQ(ShownRowsSpan(grid), grid.ClientHeight() + 1) << lotoCols;
        // The line under the last row alone does not call for scrolling.
        EXPECT_FALSE(ScrollBarShown(grid)) << lotoCols;
        // A maximum of 0 means neither bar has anything to scroll.
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0) << lotoCols;
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << lotoCols;
    }
}

TEST(StringGrid, ResetPastDataTableMatchesTheWorkedExample) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    // 292 less the frame gives 288. The columns span the outer width less one, 527, as in the
    // worked example.
    EXPECT_EQ(grid.ClientHeight(), 288);
    EXPECT_EQ(table.DataRowHeight, 25);
    EXPECT_EQ(grid.RowHeights(0), 28);
    EXPECT_EQ(grid.ColWidths(0), 76);
    EXPECT_EQ(grid.ColWidths(6), 74);
    EXPECT_EQ(ShownColumnsSpan(grid), grid.OuterWidth() - 1);
    EXPECT_EQ(ShownRowsSpan(grid), grid.ClientHeight() + 1);
    EXPECT_FALSE(ScrollBarShown(grid));
}

TEST(StringGrid, ShowsTheScrollBarOnlyWhileTheRowsDoNotFit) {
    TResultTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    const auto expectClientWidthIsWhatIsShown = [&] {
        // The client width must count the fixed column as well as the viewport. The heading header
        // must cover exactly the viewport, with or without the bar.
        EXPECT_EQ(grid.ClientWidth(), grid.viewport()->width() + grid.verticalHeader()->width());
        EXPECT_EQ(grid.ClientHeight(),
                  grid.viewport()->height() + grid.horizontalHeader()->height());
        EXPECT_EQ(grid.horizontalHeader()->width(), grid.viewport()->width());
    };
    expectClientWidthIsWhatIsShown();

    // A tenth row no longer fits in 245. The bar that appears takes client width, but the outer
    // width stays 528.
    AddRows(grid, 1);
    EXPECT_TRUE(grid.VerticalScrollBarNeeded());
    EXPECT_TRUE(ScrollBarShown(grid));
    EXPECT_LT(grid.ClientWidth(), 524);
    EXPECT_EQ(grid.OuterWidth(), 528);
    expectClientWidthIsWhatIsShown();

    grid.SetRowCount(9);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ScrollBarShown(grid));
    expectClientWidthIsWhatIsShown();
}

TEST(StringGrid, RowsAppendedByTheModelGetTheHeightOfRow1) {
    TResultTableOnScreen table(7);
    table.Grid.SetRowHeights(1, 33);
    // The new rows 9 to 11 copy row 1's height, 33. Existing rows keep the reset height, 26.
    table.Model.SetGridRowCount(12);
    EXPECT_EQ(table.Grid.RowHeights(9), 33);
    EXPECT_EQ(table.Grid.RowHeights(11), 33);
    EXPECT_EQ(table.Grid.RowHeights(2), 26);
}

TEST(StringGrid, FixedRowAndColumnStayWhileTheRestScrolls) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    AddRows(grid, 20);
    ASSERT_TRUE(ScrollBarShown(grid));
    const QRect headingRow = grid.horizontalHeader()->geometry();
    const QRect numberColumn = grid.verticalHeader()->geometry();
    QSignalSpy topLeft(&grid, &TStringGrid::TopLeftChanged);

    // Scrolling emits TopLeftChanged once. The fixed heading row and number column keep their
    // geometry.
    grid.verticalScrollBar()->setValue(5);
    EXPECT_EQ(topLeft.count(), 1);
    // TopRow counts grid rows and here runs one ahead of the view's row index, rowAt(0) = 5.
    EXPECT_EQ(grid.TopRow(), 6);
    EXPECT_EQ(grid.LeftCol(), 1);
    EXPECT_EQ(grid.horizontalHeader()->geometry(), headingRow);
    EXPECT_EQ(grid.verticalHeader()->geometry(), numberColumn);
    // The row numbers scroll with their rows.
    EXPECT_EQ(grid.verticalHeader()->logicalIndexAt(0), grid.rowAt(0));
    EXPECT_EQ(grid.rowAt(0), 5);

    // Setting the same value again emits nothing more, because only a change signals.
    grid.verticalScrollBar()->setValue(5);
    EXPECT_EQ(topLeft.count(), 1);
}

TEST(StringGrid, CurrentCellMovedOutOfViewScrollsIt) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    AddRows(grid, 20);
    QSignalSpy topLeft(&grid, &TStringGrid::TopLeftChanged);
    // Moving the current cell down to row 25 must scroll until the whole cell lies inside the
    // viewport.
    grid.SetRow(25);
    EXPECT_EQ(grid.Row(), 25);
    EXPECT_GE(topLeft.count(), 1);
    EXPECT_GT(grid.TopRow(), 1);
    const QRect cell = grid.visualRect(table.Model.GridIndex(1, 25));
    EXPECT_TRUE(grid.viewport()->rect().contains(cell)) << "row 25 fully in view";

    // A cell above the view requested by the model scrolls up only until row 2 is the top row.
    emit table.Model.CurrentCellRequested(3, 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TopRow(), 2) << "scrolled just far enough";
}

// As the window binds them: a scroll of a table longer than its reset fits the columns to the
// client width the scroll bar leaves, less one pixel.
TEST(StringGrid, ScrollingALongTableFitsItsColumns) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    QObject::connect(&grid, &TStringGrid::TopLeftChanged,
                     [&] { StringGridTopLeftChanged(grid, 7, DataGridRowCount); });
    AddRows(grid, 5);
    ASSERT_TRUE(ScrollBarShown(grid));
    // Adding rows alone does not refit. The reset widths still span 527 even though the bar now
    // narrows the client area.
    EXPECT_EQ(ColumnsSpan(grid), grid.OuterWidth() - 1);

    grid.verticalScrollBar()->setValue(2);
    // The scroll refits the columns to the narrower client width less one.
    EXPECT_EQ(ColumnsSpan(grid), grid.ClientWidth() - 1);
    EXPECT_EQ(ShownColumnsSpan(grid), grid.ClientWidth() - 1);
    EXPECT_EQ(grid.ClientWidth(), grid.viewport()->width() + grid.verticalHeader()->width());
}

TEST(StringGrid, TakesItsFontFromItsParent) {
    // The grid takes no font of its own, so it inherits both family and pixel size from its parent
    // window.
    QWidget window;
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    window.setFont(font);
    TStringGrid grid(&window);
    EXPECT_EQ(grid.font().family(), font.family());
    EXPECT_EQ(grid.font().pixelSize(), 12);
}

// A window that grows or shrinks resizes the tables, and that alone changes no column width:
// not even when the grid, grown, shows the rows above its first one.
TEST(StringGrid, AResizeChangesNoColumnWidthNorRowHeight) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    QObject::connect(&grid, &TStringGrid::TopLeftChanged,
                     [&] { StringGridTopLeftChanged(grid, 7, DataGridRowCount); });
    AddRows(grid, 20);
    // Scrolling to the bottom puts the first rows out of view, so growing later can bring them
    // back.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    ASSERT_GT(grid.TopRow(), 1);
    const auto widths = [&] {
        QList<int> w;
        for (int c = 0; c < grid.ColCount(); ++c)
            w << grid.ColWidths(c);
        return w;
    };
    const auto heights = [&] {
        QList<int> h;
        for (int r = 0; r < grid.RowCount(); ++r)
            h << grid.RowHeights(r);
        return h;
    };
    const QList<int> widthsBefore = widths();
    const QList<int> heightsBefore = heights();
    QSignalSpy topLeft(&grid, &TStringGrid::TopLeftChanged);

    // Each size is smaller, larger, then original. None may change a width or height, or emit
    // TopLeftChanged.
    for (const QSize size : {QSize(400, 200), QSize(700, 900), QSize(528, 292)}) {
        grid.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(widths(), widthsBefore) << size.width() << "x" << size.height();
        EXPECT_EQ(heights(), heightsBefore) << size.width() << "x" << size.height();
    }
    EXPECT_EQ(topLeft.count(), 0);

    // Grown to show every row, the grid shows them from the first; a scroll then is a scroll and
    // fits the columns to the wider client area.
    grid.resize(528, 1000);
    QCoreApplication::processEvents();
    // The top row returns to 1 through the resize, yet no TopLeftChanged fires, so no fitting
    // runs.
    EXPECT_EQ(grid.TopRow(), 1);
    grid.resize(700, 292);
    QCoreApplication::processEvents();
    EXPECT_EQ(topLeft.count(), 0);
    // Only a real scroll signals. It fits the columns to the 700-wide client area less one.
    grid.verticalScrollBar()->setValue(3);
    EXPECT_EQ(topLeft.count(), 1);
    EXPECT_EQ(ColumnsSpan(grid), grid.ClientWidth() - 1);
}
