// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/GridLayout.h"
#include "common/TestGames.h"

#include "GridFixture.h"
#include "game/Game.h"
#include "tables/MemoryGrid.h"

#include <gtest/gtest.h>

namespace {

// Widths of columns 1 onward are all equal to `width`, column 0 is `first`.
void ExpectColumns(const TStringGridAccess& grid, int cols, int first, int width) {
    // ASSERT_EQ returns only from this helper, so a wrong column count skips the width checks
    // instead of reading columns the grid lacks, and the test goes on.
    ASSERT_EQ(grid.ColCount(), cols);
    EXPECT_EQ(grid.ColWidths(0), first);
    for (int c = 1; c < cols; ++c)
        EXPECT_EQ(grid.ColWidths(c), width) << "column " << c;
}

void ExpectRows(const TStringGridAccess& grid, int rows, int first, int height) {
    ASSERT_EQ(grid.RowCount(), rows);
    EXPECT_EQ(grid.RowHeights(0), first);
    for (int r = 1; r < rows; ++r)
        EXPECT_EQ(grid.RowHeights(r), height) << "row " << r;
}

} // namespace

// The first case traces as 236 / 9 = 26 rem 2, so First = 26 + 2 = 28, and 521 / 7 = 74 rem 3
// gives 77. Negative extents follow C++ truncation: -20 / 9 = -2 rem -2 gives First = -4. Zero
// parts yields all zeros rather than a division by zero.
TEST(GridLayout, SplitTruncatesTowardZeroAndGivesTheRemainderToTheFirst) {
    struct {
        int Extent, Parts, Size, First;
    } const cases[] = {
        {236, 9, 26, 28}, {520, 8, 65, 65}, {521, 7, 74, 77}, {278, 11, 25, 28},
        {8, 9, 0, 8},     {-5, 9, 0, -5},   {-20, 9, -2, -4}, {100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TSplit split = SplitExtent(c.Extent, c.Parts);
        EXPECT_EQ(split.Size, c.Size) << c.Extent << " / " << c.Parts;
        EXPECT_EQ(split.First, c.First) << c.Extent << " / " << c.Parts;
    }
}

// The design size of the window: tables 528 pixels wide, client heights 244 (result table) and
// 288 (past-data table).
struct TWorkedExample {
    // Expected sizes per game: the row height, heading-row height, column width and column-0
    // width, first for the result table, then for the past-data table.
    const char* Game;
    int LotoCols;
    int CalcRow, CalcRow0, CalcCol, CalcCol0;
    int DataRow, DataRow0, DataCol, DataCol0;
};

class WorkedExample : public ::testing::TestWithParam<TWorkedExample> {};

TEST_P(WorkedExample, ResultTable) {
    const TWorkedExample& e = GetParam();
    // The three sizes are 528 outer width, 524 client width and 244 client height, the design size
    // named above.
    TMemoryGrid grid(e.LotoCols + 1, CalculateGridRowCount);
    grid.SetSizes(528, 524, 244);

    // Rows span 245 with 9 lines, so 236 / 9 gives 26 rem 2 and 28. For Loto6, (528 - 8) / 8 = 65
    // rem 0. For MiniLoto, (528 - 7) / 7 = 74 rem 3, giving 77.
    EXPECT_EQ(LayoutCalculateGrid(grid, GameWithLotoCols(e.LotoCols)), e.CalcRow);
    ExpectRows(grid, 9, e.CalcRow0, e.CalcRow);
    ExpectColumns(grid, e.LotoCols + 1, e.CalcCol0, e.CalcCol);
    // With their grid lines the columns span the outer width, the rows the client height + 1.
    EXPECT_EQ(ColumnsSpan(grid), 528);
    EXPECT_EQ(RowsSpan(grid), 245);
}

TEST_P(WorkedExample, PastDataTable) {
    const TWorkedExample& e = GetParam();
    // A table left over from before: more rows and columns, cells filled everywhere.
    TMemoryGrid grid(8, 30);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 8; ++c)
            grid.SetCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    grid.SetSizes(528, 524, 288);

    // The span is 289 with 11 lines, so 278 / 11 gives 25 rem 3 and 28. Columns span 527: for
    // Loto6, (527 - 7) / 7 = 74 rem 2, giving 76. For MiniLoto, (527 - 6) / 6 = 86 rem 5, giving
    // 91.
    EXPECT_EQ(InitDataGridLayout(grid, GameWithLotoCols(e.LotoCols)), e.DataRow);
    ExpectRows(grid, 11, e.DataRow0, e.DataRow);
    ExpectColumns(grid, e.LotoCols, e.DataCol0, e.DataCol);
    EXPECT_EQ(ColumnsSpan(grid), 527);
    EXPECT_EQ(RowsSpan(grid), 289);

    for (int c = 1; c < e.LotoCols; ++c) {
        EXPECT_EQ(grid.Cells(c, 0), QStringLiteral("No%1").arg(c));
        for (int r = 1; r < 11; ++r)
            EXPECT_EQ(grid.Cells(c, r), QString()) << c << "," << r;
    }
    // Column 0 is left to the filling of the table.
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(grid.Cells(0, r), QStringLiteral("0/%1").arg(r));
}

INSTANTIATE_TEST_SUITE_P(
    BothGames, WorkedExample,
    ::testing::Values(TWorkedExample{"Loto6", 7, 26, 28, 65, 65, 25, 28, 74, 76},
                      TWorkedExample{"MiniLoto", 6, 26, 28, 74, 77, 25, 28, 86, 91}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Game); });

// Going to 6 columns and back must write the heading No6 again into the column that returns. The
// corner cell is left empty.
TEST(GridLayout, GameSwitchWritesTheHeadingOfTheColumnAddedBack) {
    TMemoryGrid grid(7, 11);
    InitDataGridLayout(grid, GameWithLotoCols(7));
    InitDataGridLayout(grid, GameWithLotoCols(6));
    EXPECT_EQ(grid.ColCount(), 6);
    InitDataGridLayout(grid, GameWithLotoCols(7));
    EXPECT_EQ(grid.Cells(6, 0), QStringLiteral("No6"));
    EXPECT_EQ(grid.Cells(0, 0), QString());
}

// A Loto 6 past-data table of more than 11 rows whose client width is 508 while the scroll bar
// shows.
TEST(GridLayout, ScrollFitsColumnsToClientWidthLessOne) {
    // With 12 rows the grid is longer than a reset's limit, so a scroll fits it. The span is 508 -
    // 1 = 507, and (507 - 7) / 7 = 71 rem 3 gives 74 for column 0.
    TMemoryGrid grid(7, 12);
    grid.SetSizes(528, 508, 288);
    StringGridTopLeftChanged(grid, 7, DataGridRowCount);
    ExpectColumns(grid, 7, 74, 71);
    EXPECT_EQ(ColumnsSpan(grid), 507);
}

TEST(GridLayout, ShowingThePageFitsColumnsToClientWidth) {
    TMemoryGrid grid(7, 12);
    grid.SetSizes(528, 508, 288);
    // Unlike a scroll, showing the page fits to the full 508: (508 - 7) / 7 = 71 rem 4, so column
    // 0 is 75.
    FitDataColumnsOnShow(grid, GameWithLotoCols(7));
    ExpectColumns(grid, 7, 75, 71);
    EXPECT_EQ(ColumnsSpan(grid), 508);
}

TEST(GridLayout, FittingWaitsForMoreRowsThanAReset) {
    enum TWhat { Scroll, Show };
    struct {
        TWhat What;
        int Cols, Rows, Limit;
        bool Fits;
    } const cases[] = {
        {Scroll, 8, 9, CalculateGridRowCount, false}, {Scroll, 8, 10, CalculateGridRowCount, true},
        {Scroll, 7, 11, DataGridRowCount, false},     {Scroll, 7, 12, DataGridRowCount, true},
        {Show, 7, 11, DataGridRowCount, false},       {Show, 7, 12, DataGridRowCount, true},
    };
    for (const auto& c : cases) {
        TMemoryGrid grid(c.Cols, c.Rows);
        grid.SetSizes(528, 508, 288);
        for (int col = 0; col < c.Cols; ++col)
            grid.SetColWidths(col, 50);
        if (c.What == Scroll)
            StringGridTopLeftChanged(grid, c.Cols, c.Limit);
        else
            FitDataColumnsOnShow(grid, GameWithLotoCols(c.Cols));
        // An unfitted grid keeps its 50-pixel columns plus one line each, so 7 columns span 357.
        const int expectedSpan = c.Fits ? (c.What == Scroll ? 507 : 508) : 51 * c.Cols;
        EXPECT_EQ(ColumnsSpan(grid), expectedSpan)
            << (c.What == Scroll ? "scroll" : "show") << " with " << c.Rows << " rows";
    }
}
