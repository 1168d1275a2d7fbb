// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/GridPrint.h"

#include "Exception.h"
#include "print/RecordingCanvas.h"
#include "tables/MemoryGrid.h"

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("過去のデータを印刷　　　2003/05/17/21:04:09");

// A past-data table of Loto 6 as the screen shows it at 96 pixels per inch: column 0 76 pixels
// wide, columns 1 to 6 74 pixels; rows numbered in column 0, two-digit numbers in the others.
void FillLoto6Table(TMemoryGrid& table, int rows) {
    table.SetColCount(7);
    table.SetRowCount(rows);
    table.SetPixelsPerInch(96, 96);
    table.SetColWidths(0, 76);
    for (int c = 1; c < 7; ++c) {
        table.SetColWidths(c, 74);
        table.SetCells(c, 0, QStringLiteral("No%1").arg(c));
    }
    for (int r = 1; r < rows; ++r) {
        table.SetCells(0, r, QString::number(r));
        for (int c = 1; c < 7; ++c)
            table.SetCells(c, r, QString::number(10 + (r * 7 + c * 5) % 34));
    }
}

// The layout of a job in printer pixels, worked out by hand for each case.
struct TLayout {
    int TitleX, TitleY;
    int Top, Left;
    int LineHeight, TextOffset, Inset;
    int FirstCol, Col;
};

// The calls that print one page: the title line, headings, rows first .. first + n - 1, rules.
QStringList ExpectedPage(const TLayout& e, const TGridReader& table, const TRecordingCanvas& canvas,
                         int page, int pages, int first, int n) {
    QStringList calls;
    calls << QStringLiteral("Text %1 %2 %3         Page( %4 / %5 )")
                 .arg(e.TitleX)
                 .arg(e.TitleY)
                 .arg(Title)
                 .arg(page)
                 .arg(pages);
    const int cols = table.ColCount();
    for (int c = 0; c < cols; ++c) {
        const QString text = table.Cells(c, 0);
        const int x = e.Left + e.FirstCol + (c - 1) * e.Col + (e.Col - canvas.WidthOf(text)) / 2;
        calls << QStringLiteral("Text %1 %2 %3").arg(x).arg(e.Top + e.TextOffset).arg(text);
    }
    for (int k = 1; k <= n; ++k) {
        const int y = e.Top + e.TextOffset + k * e.LineHeight;
        for (int c = 0; c < cols; ++c) {
            const QString text = table.Cells(c, first + k - 1);
            const int x = e.Left + e.FirstCol + c * e.Col - canvas.WidthOf(text) - e.Inset;
            calls << QStringLiteral("Text %1 %2 %3").arg(x).arg(y).arg(text);
        }
    }
    const int right = e.Left + e.FirstCol + (cols - 1) * e.Col;
    auto line = [&](int x1, int y1, int x2, int y2) {
        calls << QStringLiteral("Move %1 %2").arg(x1).arg(y1)
              << QStringLiteral("Line %1 %2").arg(x2).arg(y2);
    };
    calls << QStringLiteral("Pen 5");
    line(e.Left, e.Top, right, e.Top);
    line(e.Left, e.Top + e.LineHeight, right, e.Top + e.LineHeight);
    calls << QStringLiteral("Pen 1");
    for (int k = 1; k <= n; ++k)
        line(e.Left, e.Top + (k + 1) * e.LineHeight, right, e.Top + (k + 1) * e.LineHeight);
    const int bottom = e.Top + (n + 1) * e.LineHeight;
    calls << QStringLiteral("Pen 5");
    line(e.Left, e.Top, e.Left, bottom);
    line(e.Left + e.FirstCol, e.Top, e.Left + e.FirstCol, bottom);
    calls << QStringLiteral("Pen 1");
    for (int j = 1; j < cols; ++j)
        line(e.Left + e.FirstCol + j * e.Col, e.Top, e.Left + e.FirstCol + j * e.Col, bottom);
    return calls;
}

// The whole job for a table whose pages hold the given numbers of rows.
QStringList ExpectedJob(const TLayout& e, const TGridReader& table, const TRecordingCanvas& canvas,
                        const QList<int>& rowsPerPage) {
    QStringList calls{QStringLiteral("BeginDoc")};
    int first = 1;
    for (int i = 0; i < rowsPerPage.size(); ++i) {
        if (i > 0)
            calls << QStringLiteral("NewPage");
        calls << ExpectedPage(e, table, canvas, i + 1, static_cast<int>(rowsPerPage.size()), first,
                              rowsPerPage[i]);
        first += rowsPerPage[i];
    }
    calls << QStringLiteral("EndDoc");
    return calls;
}

// Compares call lists and names the first difference instead of dumping both.
void ExpectSameCalls(const QStringList& actual, const QStringList& expected) {
    const int common = static_cast<int>(std::min(actual.size(), expected.size()));
    for (int i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "call " << i << " is \"" << actual[i].toStdString()
                          << "\", expected \"" << expected[i].toStdString() << "\"";
            return;
        }
    }
    EXPECT_EQ(actual.size(), expected.size()) << "same first " << common << " calls";
}

// The texts of the pages of a recorded job, split at NewPage.
QList<QStringList> TextsByPage(const QStringList& calls) {
    QList<QStringList> pages;
    for (const QString& call : calls) {
        if (call == QLatin1String("NewPage") || (pages.isEmpty() && call.startsWith("Text ")))
            pages.append(QStringList());
        if (call.startsWith("Text "))
            pages.last() << call;
    }
    return pages;
}

TEST(GridPrintTest, WorkedExampleAt300DpiPrintsThreePagesExactly) {
    TMemoryGrid table;
    FillLoto6Table(table, 101);
    TRecordingCanvas canvas(300, 300, 38);
    for (int d = 1; d <= 9; ++d) // one-digit row numbers are 19 pixels wide
        canvas.Widths.insert(QString::number(d), 19);

    PrintStringGrid(table, Title, canvas);

    const TLayout layout{375, 219, 312, 375, 69, 15, 16, 238, 231};
    ExpectSameCalls(canvas.Calls, ExpectedJob(layout, table, canvas, {40, 40, 20}));

    // The figures of the worked example, literally.
    const QStringList& calls = canvas.Calls;
    EXPECT_TRUE(calls.contains(QStringLiteral("Text 375 219 ") + Title +
                               QStringLiteral("         Page( 3 / 3 )")));
    EXPECT_TRUE(calls.contains(QStringLiteral("Text 698 327 No1"))); // 60 px heading
    EXPECT_TRUE(calls.contains(QStringLiteral("Text 578 396 1")));   // 19 px row number
    EXPECT_TRUE(calls.contains(QStringLiteral("Text 788 396 ") + table.Cells(1, 1))); // 40 px
    EXPECT_TRUE(calls.contains(QStringLiteral("Text 1943 3087 ") + table.Cells(6, 40)));
    const QStringList firstPageRules = calls.mid(calls.indexOf("Pen 5"));
    EXPECT_EQ(firstPageRules.mid(0, 7),
              (QStringList{"Pen 5", "Move 375 312", "Line 1999 312", "Move 375 381",
                           "Line 1999 381", "Pen 1", "Move 375 450"}));
    EXPECT_EQ(firstPageRules.mid(84, 7),
              (QStringList{"Move 375 3141", "Line 1999 3141", "Pen 5", "Move 375 312",
                           "Line 375 3141", "Move 613 312", "Line 613 3141"}));
    EXPECT_EQ(calls.mid(calls.size() - 13),
              (QStringList{"Move 844 312", "Line 844 1761", "Move 1075 312", "Line 1075 1761",
                           "Move 1306 312", "Line 1306 1761", "Move 1537 312", "Line 1537 1761",
                           "Move 1768 312", "Line 1768 1761", "Move 1999 312", "Line 1999 1761",
                           "EndDoc"}));
}

TEST(GridPrintTest, LayoutFollowsThePrinterResolution) {
    struct TCase {
        const char* Name;
        int ScreenPpi, PpiX, PpiY, TextHeight;
        TLayout Layout;
    };
    const TCase cases[] = {
        // 6.25 times the screen: 62.5 goes down to 62, 437.5 up to 438, 462.5 down to 462.
        {"600 dpi", 96, 600, 600, 76, {750, 438, 625, 750, 138, 31, 31, 475, 462}},
        // Horizontal and vertical scales taken each from their own resolution.
        {"300 x 600 dpi", 96, 300, 600, 50, {375, 438, 625, 375, 112, 31, 16, 238, 231}},
        // The screen's own resolution: the screen constants unchanged.
        {"96 dpi", 96, 96, 96, 16, {120, 70, 100, 120, 26, 5, 5, 76, 74}},
        // 1.5 times: an odd gap of 15 whose half truncates to 7; 7.5 goes up to 8.
        {"144 dpi", 96, 144, 144, 20, {180, 105, 150, 180, 35, 7, 8, 114, 111}},
        // A screen of 120 pixels per inch: the scale is five.
        {"120 dpi screen", 120, 600, 600, 70, {600, 350, 500, 600, 120, 25, 25, 380, 370}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TMemoryGrid table;
        FillLoto6Table(table, 4);
        table.SetPixelsPerInch(tc.ScreenPpi, tc.ScreenPpi);
        TRecordingCanvas canvas(tc.PpiX, tc.PpiY, tc.TextHeight);
        PrintStringGrid(table, Title, canvas);
        ExpectSameCalls(canvas.Calls, ExpectedJob(tc.Layout, table, canvas, {3}));
    }
}

TEST(GridPrintTest, EqualResolutionsUseScreenPixelsAndColumnOneWidthForAllColumns) {
    TMemoryGrid table(3, 3);
    table.SetPixelsPerInch(96, 96);
    table.SetColWidths(0, 50);
    table.SetColWidths(1, 74);
    table.SetColWidths(2, 200); // ignored: every column from 1 on is as wide as column 1
    table.SetCells(1, 0, QStringLiteral("No1"));
    table.SetCells(2, 0, QStringLiteral("WIDE"));
    table.SetCells(0, 1, QStringLiteral("1"));
    table.SetCells(1, 1, QStringLiteral("LONGTEXT"));
    table.SetCells(0, 2, QStringLiteral("2"));
    TRecordingCanvas canvas(96, 96, 20);
    canvas.Widths.insert(QStringLiteral("WIDE"), 81);
    canvas.Widths.insert(QStringLiteral("LONGTEXT"), 100);

    PrintStringGrid(table, Title, canvas);

    ExpectSameCalls(canvas.Calls,
                    ExpectedJob({120, 70, 100, 120, 30, 5, 5, 50, 74}, table, canvas, {2}));
    const QStringList& calls = canvas.Calls;
    EXPECT_EQ(calls[1], QStringLiteral("Text 120 70 ") + Title + "         Page( 1 / 1 )");
    // Column 0's empty heading sits centred in a box of column 1's width ending at column 0's
    // right edge.
    EXPECT_EQ(calls[2], QStringLiteral("Text 133 105 "));
    // A heading 7 pixels wider than its box overhangs 3 pixels on the left (truncated half).
    EXPECT_EQ(calls[4], QStringLiteral("Text 241 105 WIDE"));
    // A cell wider than its box runs to the left, past the box's left edge at 170.
    EXPECT_EQ(calls[6], QStringLiteral("Text 139 135 LONGTEXT"));
    // Blank cells are still placed; the right edge is at 120 + 50 + 2 * 74.
    EXPECT_TRUE(calls.contains(QStringLiteral("Line 318 100")));
}

TEST(GridPrintTest, PagesHoldFortyRows) {
    struct TCase {
        int BodyRows;
        QList<int> RowsPerPage;
    };
    const TCase cases[] = {
        {1, {1}}, {40, {40}}, {41, {40, 1}}, {80, {40, 40}}, {81, {40, 40, 1}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.BodyRows);
        TMemoryGrid table;
        FillLoto6Table(table, tc.BodyRows + 1);
        TRecordingCanvas canvas(300, 300, 38);
        PrintStringGrid(table, Title, canvas);

        const QList<QStringList> pages = TextsByPage(canvas.Calls);
        ASSERT_EQ(pages.size(), tc.RowsPerPage.size());
        int first = 1;
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList& texts = pages[i];
            // The title line, 7 headings, 7 cells a row.
            EXPECT_EQ(texts.size(), 1 + 7 + 7 * tc.RowsPerPage[i]) << "page " << i + 1;
            EXPECT_TRUE(texts[0].endsWith(
                Title + QStringLiteral("         Page( %1 / %2 )").arg(i + 1).arg(pages.size())));
            EXPECT_TRUE(texts[8].endsWith(QStringLiteral(" 396 %1").arg(first)))
                << texts[8].toStdString();
            first += tc.RowsPerPage[i];
        }
        EXPECT_EQ(canvas.Calls.count(QStringLiteral("NewPage")), pages.size() - 1);
        EXPECT_EQ(canvas.Calls.last(), QStringLiteral("EndDoc"));
    }
}

TEST(GridPrintTest, PageTwoOfThreeCarriesTheSameTitle) {
    TMemoryGrid table;
    FillLoto6Table(table, 82);
    TRecordingCanvas canvas(300, 300, 38);
    PrintStringGrid(table, Title, canvas);

    const QList<QStringList> pages = TextsByPage(canvas.Calls);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[1][0], QStringLiteral("Text 375 219 過去のデータを印刷　　　2003/05/17/21:04:09"
                                          "         Page( 2 / 3 )"));
}

TEST(GridPrintTest, HeadingOnlyTableBeginsAndEndsWithNoPage) {
    TMemoryGrid table;
    FillLoto6Table(table, 1);
    TRecordingCanvas canvas(300, 300, 38);
    PrintStringGrid(table, Title, canvas);
    EXPECT_EQ(canvas.Calls, (QStringList{"BeginDoc", "EndDoc"}));
}

TEST(GridPrintTest, RowCountIsReadAnewForEachPage) {
    // 41 rows at the start: two pages. The table grows to 60 rows while page 1 is finished; page
    // 2 prints rows 41 to 60, and the page count stays 2.
    TMemoryGrid table;
    FillLoto6Table(table, 42);
    TRecordingCanvas canvas(300, 300, 38);
    canvas.OnNewPage = [&table] { FillLoto6Table(table, 61); };

    PrintStringGrid(table, Title, canvas);

    const TLayout layout{375, 219, 312, 375, 69, 15, 16, 238, 231};
    ExpectSameCalls(canvas.Calls, ExpectedJob(layout, table, canvas, {40, 20}));
}

TEST(GridPrintTest, FailureAfterBeginAbortsTheJob) {
    TMemoryGrid table;
    FillLoto6Table(table, 50);
    TRecordingCanvas canvas(300, 300, 38);
    canvas.OnNewPage = [] { throw Exception(QStringLiteral("改ページできません")); };

    EXPECT_THROW(PrintStringGrid(table, Title, canvas), Exception);
    EXPECT_EQ(canvas.Calls.first(), QStringLiteral("BeginDoc"));
    EXPECT_EQ(canvas.Calls.last(), QStringLiteral("Abort"));
    EXPECT_FALSE(canvas.Calls.contains(QStringLiteral("EndDoc")));
}

TEST(GridPrintTest, ExtraPagesFollowTheTableWithTitlesCountingEveryPage) {
    struct TCase {
        const char* Name;
        int BodyRows;
        int ExtraPages;
        QList<int> RowsPerPage;
    };
    const TCase cases[] = {
        {"two table pages and one more", 41, 1, {40, 1}},
        {"one table page and two more", 3, 2, {3}},
        // No table page: the extra pages alone.
        {"heading only", 0, 1, {}},
    };
    const TLayout layout{375, 219, 312, 375, 69, 15, 16, 238, 231};
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TMemoryGrid table;
        FillLoto6Table(table, tc.BodyRows + 1);
        TRecordingCanvas canvas(300, 300, 38);
        const int pages = int(tc.RowsPerPage.size()) + tc.ExtraPages;

        PrintStringGridAndPages(
            table, Title, canvas, tc.ExtraPages, [&](int extraPage, int left, int top) {
                canvas.Calls << QStringLiteral("Extra %1 %2 %3").arg(extraPage).arg(left).arg(top);
            });

        QStringList expected{QStringLiteral("BeginDoc")};
        int first = 1;
        for (int i = 0; i < tc.RowsPerPage.size(); ++i) {
            if (i > 0)
                expected << QStringLiteral("NewPage");
            expected << ExpectedPage(layout, table, canvas, i + 1, pages, first, tc.RowsPerPage[i]);
            first += tc.RowsPerPage[i];
        }
        for (int extra = 0; extra < tc.ExtraPages; ++extra) {
            const int page = int(tc.RowsPerPage.size()) + extra + 1;
            if (page > 1)
                expected << QStringLiteral("NewPage");
            expected << QStringLiteral("Text 375 219 %1         Page( %2 / %3 )")
                            .arg(Title)
                            .arg(page)
                            .arg(pages)
                     << QStringLiteral("Extra %1 375 312").arg(extra);
        }
        expected << QStringLiteral("EndDoc");
        ExpectSameCalls(canvas.Calls, expected);
    }
}

TEST(GridPrintTest, FailureOnAnExtraPageAbortsTheJob) {
    TMemoryGrid table;
    FillLoto6Table(table, 3);
    TRecordingCanvas canvas(300, 300, 38);
    EXPECT_THROW(PrintStringGridAndPages(
                     table, Title, canvas, 1,
                     [](int, int, int) { throw Exception(QStringLiteral("描けません")); }),
                 Exception);
    EXPECT_EQ(canvas.Calls.last(), QStringLiteral("Abort"));
    EXPECT_FALSE(canvas.Calls.contains(QStringLiteral("EndDoc")));
}

} // namespace
