// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeSection.h"

#include "game/Game.h"
#include "stats/ShapeChart.h"
#include "stats/StatsPage.h"
#include "tables/StringGrid.h"
#include "tables/StringGridAccess.h"

#include "StatsTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class T> T* Child(const QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QStringList Column(const TGridReader& table, int col) {
    QStringList cells;
    for (int row = 0; row < table.RowCount(); ++row)
        cells << table.Cells(col, row);
    return cells;
}

// The section sits below the per-number table and follows the tab the player clicks.
TEST(ShapeSectionTest, TabsShowEachShapesChartVerdictAndTable) {
    QWidget window;
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    window.setFont(font);
    auto* page = new TStatsPage(&window);
    window.resize(536, 348);
    page->resize(536, 348);
    const TPastRows rows = RandomRows(300, TGame::Loto6(), 4242u);
    page->SetData(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()), rows);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* section = Child<TShapeSection>(*page, "ShapeGroupBox");
    auto* numbers = Child<TStringGrid>(*page, "StatsStringGrid");
    ASSERT_TRUE(section && numbers);
    EXPECT_EQ(section->title(), QStringLiteral("組合せの形"));
    EXPECT_GT(section->mapTo(page, QPoint()).y(), numbers->mapTo(page, QPoint()).y());
    EXPECT_EQ(Child<QLabel>(*section, "ShapeIntroLabel")->text(), ShapeIntroduction(6, 43));
    EXPECT_TRUE(Child<QLabel>(*section, "ShapeIntroLabel")
                    ->text()
                    .contains(QStringLiteral("6,096,454 通り")));

    auto* tabs = Child<QTabBar>(*section, "ShapeTabBar");
    auto* chart = Child<TShapeChart>(*section, "ShapeChart");
    auto* verdict = Child<QLabel>(*section, "ShapeVerdictLabel");
    ASSERT_TRUE(tabs && chart && verdict);
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->tabText(i);
    EXPECT_EQ(names, (QStringList{"合計", "奇数", "小", "連番", "前回", "下一桁"}));
    EXPECT_EQ(tabs->tabToolTip(2), QStringLiteral("22 以下の数字の個数"));

    // The sum at first: its classes in tens, from 21 to 243.
    const TGridReader& table = section->Table();
    EXPECT_EQ(Column(table, 0).mid(0, 3), (QStringList{"値", "21～29", "30～39"}));
    EXPECT_EQ(table.Cells(0, table.RowCount() - 1), QStringLiteral("240～243"));
    EXPECT_EQ(chart->Figures().Shape, TShape::Sum);

    const QVector<TShapeFigures> expected = ComputeShapeFigures(6, 43, rows);
    const struct {
        TShape Shape;
        QStringList Values;
    } cases[] = {
        {TShape::Odd, {"値", "0", "1", "2", "3", "4", "5", "6"}},
        {TShape::Previous, {"値", "0", "1", "2", "3", "4", "5", "6"}},
        {TShape::LastDigit, {"値", "1", "2", "3", "4", "5"}},
        {TShape::Consecutive, {"値", "0", "1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShapeName(c.Shape).toStdString());
        const int index = int(c.Shape);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        EXPECT_EQ(section->CurrentShape(), c.Shape);
        EXPECT_EQ(chart->Figures().Shape, c.Shape);
        EXPECT_EQ(Column(table, 0), c.Values);
        const TShapeFigures& f = expected[index];
        EXPECT_EQ(
            verdict->text(),
            QStringLiteral("%1：%2。").arg(ShapeName(c.Shape), ShapeDescription(c.Shape, 43)) +
                ShapeVerdict(f));
        // Row 1: the first value's past draws and share, its combinations and their share.
        EXPECT_EQ(table.Cells(1, 1), QString::number(f.Past[0]));
        EXPECT_EQ(table.Cells(3, 1), GroupedNumber(f.Combinations[0]));
        EXPECT_EQ(table.Cells(4, 1), ShareText(f.Combinations[0], 6096454) + QLatin1Char('%'));
    }
    // 前回 counts every draw but the first.
    EXPECT_EQ(expected[int(TShape::Previous)].PastDraws, 299);
    EXPECT_EQ(page->ShapeFigures().size(), ShapeCount);

    // At the window's size the page scrolls down, never sideways.
    QApplication::processEvents();
    auto* scroll = Child<QScrollArea>(*page, "StatsScrollArea");
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_LE(section->mapTo(scroll->widget(), QPoint(section->width(), 0)).x(),
              scroll->viewport()->width());
}

// Another game or other draws bring their figures; other candidates change nothing here.
TEST(ShapeSectionTest, FollowsTheGameAndThePastDraws) {
    TStatsPage page;
    page.resize(536, 348);
    page.SetData(TGame::MiniLoto(), TCandidates::ForGame(TGame::MiniLoto()),
                 RandomRows(40, TGame::MiniLoto(), 11u));
    const TShapeFigures sum = page.ShapeFigures()[0];
    EXPECT_EQ(sum.CombinationTotal, 169911);
    EXPECT_EQ(sum.PastDraws, 40);
    EXPECT_EQ(ShapeClassText(sum.Classes.first()), QStringLiteral("15～19"));

    TCandidates fewer = TCandidates::ForGame(TGame::MiniLoto());
    fewer.SetState(7, true, true);
    page.SetData(TGame::MiniLoto(), fewer, RandomRows(40, TGame::MiniLoto(), 11u));
    EXPECT_EQ(page.ShapeFigures()[0].Combinations, sum.Combinations);

    page.SetData(TGame::MiniLoto(), fewer, RandomRows(41, TGame::MiniLoto(), 11u));
    EXPECT_EQ(page.ShapeFigures()[0].PastDraws, 41);
    page.SetData(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()), {});
    EXPECT_EQ(page.ShapeFigures()[0].CombinationTotal, 6096454);
    EXPECT_EQ(page.ShapeFigures()[0].PastDraws, 0);
    EXPECT_TRUE(page.ExportCsv().contains(QStringLiteral("合計,240～243,0,,").toUtf8()));
}

} // namespace
