// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridFixture.h"
#include "calc/ResultTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <climits>
#include <gtest/gtest.h>

namespace {

QImage Render(TStringGrid& grid) {
    return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The last column of a reset result table reaches past the frame by a few pixels: the cells
// looked at here lie wholly inside the picture.
void ExpectInside(const QImage& image, const QRect& cell) {
    ASSERT_TRUE(image.rect().contains(cell.adjusted(0, 0, 1, 1)))
        << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
}

// Rectangles of cells in the grid's own coordinates, without their grid lines.
QRect CellRect(TStringGrid& grid, int col, int row) {
    const QPoint origin = grid.viewport()->geometry().topLeft();
    if (row == 0 && col > 0) {
        QHeaderView* header = grid.horizontalHeader();
        return QRect(header->geometry().left() + header->sectionViewportPosition(col - 1),
                     header->geometry().top(), grid.ColWidths(col), grid.RowHeights(0));
    }
    if (col == 0 && row > 0) {
        QHeaderView* header = grid.verticalHeader();
        return QRect(header->geometry().left(),
                     header->geometry().top() + header->sectionViewportPosition(row - 1),
                     grid.ColWidths(0), grid.RowHeights(row));
    }
    return grid.visualRect(grid.GridModel()->GridIndex(col, row)).translated(origin);
}

// The horizontal extent of the text in a cell: pixels that are neither the cell's fill nor the
// edges drawn around it.
struct TInk {
    int Left = INT_MAX, Right = INT_MIN;
    bool Found() const { return Left <= Right; }
};

TInk InkIn(const QImage& image, const QRect& cell) {
    ExpectInside(image, cell);
    const QRgb fill = image.pixel(cell.left() + 2, cell.top() + 2);
    TInk ink;
    for (int y = cell.top() + 2; y <= cell.bottom() - 2; ++y)
        for (int x = cell.left() + 2; x <= cell.right() - 1; ++x)
            if (image.pixel(x, y) != fill) {
                ink.Left = qMin(ink.Left, x);
                ink.Right = qMax(ink.Right, x);
            }
    return ink;
}

} // namespace

TEST(DrawCell, FillsFixedCellsWithButtonFaceAndOthersWithWhite) {
    TResultTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    const QImage image = Render(grid);
    const QRgb buttonFace = grid.palette().color(QPalette::Button).rgb();
    const QRgb white = qRgb(255, 255, 255);

    for (const QPoint cell : {QPoint(1, 0), QPoint(6, 0), QPoint(0, 1), QPoint(0, 8)}) {
        const QRect r = CellRect(grid, cell.x(), cell.y());
        EXPECT_EQ(image.pixel(r.left() + 1, r.top() + 1), buttonFace)
            << cell.x() << "," << cell.y();
        EXPECT_EQ(image.pixel(r.right(), r.bottom()), buttonFace) << cell.x() << "," << cell.y();
    }
    const QRect corner(grid.verticalHeader()->geometry().left(),
                       grid.horizontalHeader()->geometry().top(), grid.ColWidths(0),
                       grid.RowHeights(0));
    EXPECT_EQ(image.pixel(corner.center()), buttonFace);
    for (const QPoint cell : {QPoint(1, 1), QPoint(6, 8)}) {
        const QRect r = CellRect(grid, cell.x(), cell.y());
        EXPECT_EQ(image.pixel(r.topLeft()), white);
        EXPECT_EQ(image.pixel(r.bottomRight()), white);
    }
}

// Every cell is followed by one line of the same colour, right and below, fixed cells included.
TEST(DrawCell, DrawsOnePixelGridLinesBetweenAllCells) {
    TResultTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    const QImage image = Render(grid);
    const QRect first = CellRect(grid, 1, 1);
    const QRgb line = image.pixel(first.right() + 1, first.center().y());
    EXPECT_NE(line, qRgb(255, 255, 255));
    for (const QPoint cell :
         {QPoint(0, 0), QPoint(3, 0), QPoint(0, 4), QPoint(1, 1), QPoint(6, 7)}) {
        const QRect r = cell == QPoint(0, 0) ? QRect(grid.verticalHeader()->geometry().left(),
                                                     grid.horizontalHeader()->geometry().top(),
                                                     grid.ColWidths(0), grid.RowHeights(0))
                                             : CellRect(grid, cell.x(), cell.y());
        EXPECT_EQ(image.pixel(r.right() + 1, r.center().y()), line) << cell.x() << "," << cell.y();
        EXPECT_EQ(image.pixel(r.center().x(), r.bottom() + 1), line) << cell.x() << "," << cell.y();
        // The cell itself is two pixels from the next line.
        EXPECT_NE(image.pixel(r.right(), r.center().y()), line) << cell.x() << "," << cell.y();
    }
}

TEST(DrawCell, CentresHeadingsAndRightAlignsTheRestFivePixelsInside) {
    TResultTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    grid.SetCells(1, 1, QStringLiteral("43"));
    grid.SetCells(6, 1, QStringLiteral("1"));
    const QImage image = Render(grid);

    for (const int col : {1, 6}) {
        const QRect heading = CellRect(grid, col, 0);
        const TInk ink = InkIn(image, heading);
        ASSERT_TRUE(ink.Found()) << "heading " << col;
        const double middle = (ink.Left + ink.Right) / 2.0;
        EXPECT_NEAR(middle, heading.left() + (heading.width() - 1) / 2.0, 1.5) << "heading " << col;
    }
    for (const QPoint cell : {QPoint(1, 1), QPoint(6, 1), QPoint(0, 1), QPoint(0, 8)}) {
        const QRect r = CellRect(grid, cell.x(), cell.y());
        const TInk ink = InkIn(image, r);
        ASSERT_TRUE(ink.Found()) << cell.x() << "," << cell.y();
        // The last 5 pixel columns stay empty; the text ends right before them (a glyph may
        // keep a pixel or two of its own to the right).
        EXPECT_LE(ink.Right, r.right() - 5) << cell.x() << "," << cell.y();
        EXPECT_GE(ink.Right, r.right() - 7) << cell.x() << "," << cell.y();
    }
}

// A number that a check marks is drawn bold on a face of its own; the cells beside it, the same
// number in another row and the check's own column are drawn as ever.
TEST(DrawCell, DrawsMarkedNumbersBoldOnTheirOwnFace) {
    TResultTable model;
    TStringGrid grid;
    grid.SetGridModel(&model);
    grid.resize(528, 248);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    LayoutCalculateGrid(grid, TGame::Loto6());
    const int first[] = {1, 2, 3, 4, 5, 43};
    const int second[] = {6, 7, 8, 9, 10, 43};
    model.AddCombination(1, first);
    model.AddCombination(2, second);
    model.ShowCheck({{QStringLiteral("1等"), QString()}, {quint64(1) << 43, 0}, QString()});
    QCoreApplication::processEvents();
    const QImage image = Render(grid);

    const QRgb white = qRgb(255, 255, 255);
    const QRect marked = CellRect(grid, 6, 1);
    const QRect plain = CellRect(grid, 6, 2);
    ExpectInside(image, marked);
    EXPECT_EQ(image.pixel(marked.topLeft()), qRgb(0xFF, 0xE0, 0x82));
    EXPECT_EQ(image.pixel(marked.bottomRight()), qRgb(0xFF, 0xE0, 0x82));
    for (const QPoint cell : {QPoint(6, 2), QPoint(5, 1), QPoint(7, 1)}) {
        const QRect r = CellRect(grid, cell.x(), cell.y());
        EXPECT_EQ(image.pixel(r.topLeft()), white) << cell.x() << "," << cell.y();
    }
    // Bold strokes: the same "43" covers more pixels.
    const auto inkPixels = [&image](const QRect& cell) {
        const QRgb fill = image.pixel(cell.left() + 1, cell.top() + 1);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += image.pixel(x, y) != fill ? 1 : 0;
        return count;
    };
    EXPECT_GT(inkPixels(marked), inkPixels(plain));
    EXPECT_GT(inkPixels(plain), 0);
}

TEST(DrawCell, ClipsTextToItsCell) {
    TResultTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    grid.SetCells(2, 1, QStringLiteral("1234567890123456789012345"));
    const QImage image = Render(grid);
    const QRect r = CellRect(grid, 2, 1);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        EXPECT_EQ(image.pixel(r.left() - 2, y), white) << y; // inside the cell to the left
        EXPECT_EQ(image.pixel(r.right() - 2, y), white) << y;
    }
}

// A count too wide for the count column (65 pixels for Loto 6, 74 for Mini Loto, in the window's
// 12-pixel face) is drawn narrower, every digit of it: counts that differ only in their first
// digit look different. A count that fits is drawn at its full width, as any other text.
TEST(DrawCell, BigCountsKeepEveryDigit) {
    const struct {
        const char* Count;
        bool FitsLoto6, FitsMini;
    } counts[] = {
        {"1", true, true},
        {"9999999", true, true},
        {"154529521", false, true},
        {"1545295210", false, false},
        {"18446744073709551615", false, false},
    };
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPixelSize(12);
    for (const int lotoCols : {7, 6}) {
        TResultTableOnScreen table(lotoCols);
        TStringGrid& grid = table.Grid;
        grid.setFont(face);
        const QRect cell = CellRect(grid, lotoCols, 1);
        // The last column reaches under the table's frame by a few pixels.
        const QRect shown = cell.intersected(grid.viewport()->geometry());
        const QFontMetrics metrics(grid.font());
        for (const auto& c : counts) {
            SCOPED_TRACE(std::string(c.Count) + (lotoCols == 7 ? " Loto 6" : " Mini Loto"));
            const QString count = QString::fromLatin1(c.Count);
            const bool fits = lotoCols == 7 ? c.FitsLoto6 : c.FitsMini;
            ASSERT_EQ(metrics.horizontalAdvance(count) <= cell.width() - 5, fits);
            grid.SetCells(lotoCols, 1, count);
            const QImage image = Render(grid);
            const TInk ink = InkIn(image, shown);
            ASSERT_TRUE(ink.Found());
            // Right-aligned 5 pixels inside (a glyph keeps a few pixels of its own to the right).
            EXPECT_LE(ink.Right, cell.right() - 5);
            EXPECT_GE(ink.Right, cell.right() - 9);
            const int inkWidth = ink.Right - ink.Left + 1;
            if (fits)
                EXPECT_NEAR(inkWidth, metrics.tightBoundingRect(count).width(), 1);
            else
                EXPECT_GE(inkWidth, cell.width() - 5 - 5) << "fills the room it has";

            QString otherFirstDigit = count;
            otherFirstDigit[0] = QLatin1Char('7');
            grid.SetCells(lotoCols, 1, otherFirstDigit);
            EXPECT_NE(image.copy(shown), Render(grid).copy(shown)) << "the first digit shows";
        }
    }
}

// The past-data table keeps the table's own painting: raised edges on the fixed cells. The
// result table shows the drawing routine's output alone.
TEST(DrawCell, PastDataTableRaisesItsFixedCells) {
    TResultTableOnScreen result(7);
    TDataTableOnScreen data(7);
    const QRect plain = CellRect(result.Grid, 2, 0);
    const QRect raised = CellRect(data.Grid, 2, 0);
    const QImage resultImage = Render(result.Grid);
    const QImage dataImage = Render(data.Grid);
    const QPalette& palette = data.Grid.palette();

    EXPECT_EQ(dataImage.pixel(raised.center().x(), raised.top()),
              palette.color(QPalette::Light).rgb());
    EXPECT_EQ(dataImage.pixel(raised.center().x(), raised.bottom()),
              palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(resultImage.pixel(plain.center().x(), plain.top()),
              palette.color(QPalette::Button).rgb());
    EXPECT_EQ(resultImage.pixel(plain.center().x(), plain.bottom()),
              palette.color(QPalette::Button).rgb());
}

// Painting never changes the table: a repeated number shown is reported once painting is over,
// and the page that owns the table decides what becomes of it.
TEST(RepeatedNumber, IsReportedAfterPaintingAndLeftAsItIs) {
    TDataTableOnScreen table(7);
    TStringGrid& grid = table.Grid;
    QSignalSpy reported(&grid, &TStringGrid::RepeatedNumberShown);
    grid.SetCells(1, 2, QStringLiteral("7"));
    grid.SetCells(2, 2, QStringLiteral("12"));
    grid.SetCells(3, 2, QStringLiteral("7"));

    Render(grid);
    EXPECT_EQ(reported.count(), 0) << "nothing is said inside painting";
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("7"));
    QCoreApplication::processEvents();
    ASSERT_GE(reported.count(), 1);
    for (const QList<QVariant>& report : reported)
        EXPECT_EQ(report, (QList<QVariant>{3, 2}));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("7"));
}

TEST(RepeatedNumber, ResultTableNeverReports) {
    TResultTableOnScreen table(7);
    QSignalSpy reported(&table.Grid, &TStringGrid::RepeatedNumberShown);
    for (int c = 1; c <= 7; ++c)
        table.Grid.SetCells(c, 1, QStringLiteral("7"));
    Render(table.Grid);
    QCoreApplication::processEvents();
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(table.Grid.Cells(7, 1), QStringLiteral("7"));
}

// Typing 7 in column 3 while column 1 holds 7: leaving the cell repaints it, and it is reported.
// Typing 7 in column 1 while column 3 holds 7: column 1 has nothing to its left; column 3 is the
// cell reported.
TEST(RepeatedNumber, TypedIsReportedOnLeavingTheCellFurthestRight) {
    const struct {
        int HeldCol;
        int TypedCol;
    } cases[] = {{1, 3}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TypedCol);
        TDataTableOnScreen table(7);
        ASSERT_TRUE(table.Active);
        TStringGrid& grid = table.Grid;
        QSignalSpy reported(&grid, &TStringGrid::RepeatedNumberShown);
        grid.SetCells(c.HeldCol, 1, QStringLiteral("7"));
        grid.SetCurrentCell(c.TypedCol, 1);

        QTest::keyClick(&grid, '7');
        ASSERT_NE(grid.CellEditor(), nullptr);

        QTest::keyClick(grid.CellEditor(), Qt::Key_Return);
        EXPECT_EQ(grid.Col(), c.TypedCol + 1);
        Render(grid);
        QCoreApplication::processEvents();
        ASSERT_GE(reported.count(), 1);
        EXPECT_EQ(reported.first(), (QList<QVariant>{3, 1}));
        EXPECT_EQ(grid.Cells(c.TypedCol, 1), QStringLiteral("7"));
    }
}
