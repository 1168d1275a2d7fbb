// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/StatsPage.h"

#include "calc/Random.h"
#include "common/PdfDestinations.h"
#include "common/ScriptedDialogs.h"
#include "game/Game.h"
#include "stats/LookBackChart.h"
#include "stats/StatsChart.h"
#include "tables/StringGridAccess.h"

#include "StatsTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class TDone> bool WaitFor(TDone done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TCandidates SwitchedOff(const TGame& game, const QVector<int>& off) {
    TCandidates candidates = TCandidates::ForGame(game);
    for (int number : off)
        candidates.SetState(number, true, true);
    return candidates;
}

// Mini Loto, three draws, the newest last.
const TPastRows SmallTable = {{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}, {2, 6, 10, 11, 12}};

template <class T> T* Child(const QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(StatsPageTest, ShowsTheFiguresOfTheDataItIsGiven) {
    QWidget window;
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    window.setFont(font);
    auto* page = new TStatsPage(&window);
    window.resize(600, 400);
    page->resize(600, 400);
    page->SetData(TGame::MiniLoto(), SwitchedOff(TGame::MiniLoto(), {3}), SmallTable);

    EXPECT_EQ(page->font().family(), font.family());
    const TGridReader& table = page->Table();
    ASSERT_EQ(table.RowCount(), 32);
    ASSERT_EQ(table.ColCount(), 7);
    QStringList headings;
    for (int c = 0; c < table.ColCount(); ++c)
        headings << table.Cells(c, 0);
    EXPECT_EQ(headings, (QStringList{"数字", "出現回数", "出現率", "何回前", "重み",
                                     "確率(重み付き)", "確率(一様)"}));
    // Number 1: twice in three draws, last one draw ago; weight (3 - 2) * 100 div 3 = 33.
    EXPECT_EQ(table.Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(table.Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(table.Cells(2, 1), QStringLiteral("66.7%"));
    EXPECT_EQ(table.Cells(3, 1), QStringLiteral("1"));
    EXPECT_EQ(table.Cells(4, 1), QStringLiteral("33"));
    EXPECT_EQ(table.Cells(6, 1), QStringLiteral("16.7%")); // 5 of 30 candidates
    // Number 3 is switched off.
    EXPECT_EQ(table.Cells(4, 3), QStringLiteral("外した"));
    EXPECT_EQ(table.Cells(5, 3), QStringLiteral("0.0%"));
    // Number 31 never came out.
    EXPECT_EQ(table.Cells(3, 31), QStringLiteral("－"));
    EXPECT_EQ(table.Cells(4, 31), QStringLiteral("100"));

    // Each column holds its heading.
    for (int c = 0; c < table.ColCount(); ++c)
        EXPECT_GE(table.ColWidths(c), page->fontMetrics().horizontalAdvance(table.Cells(c, 0)))
            << c;
    auto* chart = Child<TStatsChart>(*page, "StatsChart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Figures().Numbers.size(), 31);
    EXPECT_FALSE(chart->Figures().Numbers[2].IsCandidate);

    // Not shown yet: the look back waits.
    EXPECT_FALSE(page->IsLookingBack());
    EXPECT_TRUE(page->ExportCsv().startsWith(
        "\xEF\xBB\xBF" +
        QStringLiteral(
            "数字,出現回数,出現率,何回前,重み,確率(重み付き),確率(一様)\r\n1,2,66.7,1,33,")
            .toUtf8()));
}

TEST(StatsPageTest, LookBackRunsWhenShownAndShowsItsVerdict) {
    TStatsPage page;
    page.resize(600, 500);
    page.SetData(TGame::MiniLoto(), TCandidates::ForGame(TGame::MiniLoto()), SmallTable);
    page.show();
    ASSERT_TRUE(WaitFor([&] { return page.LookBackResult().Complete; }));

    const TLookBackResult expected = LookBack(SmallTable, TGame::MiniLoto());
    EXPECT_EQ(page.LookBackResult().Weighted, expected.Weighted);
    EXPECT_EQ(Child<QLabel>(page, "LookBackAveragesLabel")->text(), LookBackAverages(expected));
    EXPECT_EQ(Child<QLabel>(page, "LookBackVerdictLabel")->text(), LookBackVerdict(expected));
    EXPECT_EQ(Child<QProgressBar>(page, "LookBackProgressBar")->value(), 3);
    EXPECT_FALSE(Child<QPushButton>(page, "LookBackHaltBitBtn")->isEnabled());
    EXPECT_EQ(Child<TLookBackChart>(page, "LookBackChart")->Result().DrawCount(), 3);

    // Other candidates: the figures follow, the look back stays.
    page.SetData(TGame::MiniLoto(), SwitchedOff(TGame::MiniLoto(), {1}), SmallTable);
    EXPECT_FALSE(page.IsLookingBack());
    EXPECT_TRUE(page.LookBackResult().Complete);
    EXPECT_EQ(page.Table().Cells(4, 1), QStringLiteral("外した"));

    // Another draw: the look back starts again, for the new rows.
    TPastRows more = SmallTable;
    more << QVector<int>{3, 13, 14, 15, 16};
    page.SetData(TGame::MiniLoto(), TCandidates::ForGame(TGame::MiniLoto()), more);
    EXPECT_FALSE(page.LookBackResult().Complete);
    ASSERT_TRUE(WaitFor([&] { return page.LookBackResult().Complete; }));
    EXPECT_EQ(page.LookBackResult().DrawCount(), 4);

    // A game switch brings the other game's numbers.
    page.SetData(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()),
                 RandomRows(20, TGame::Loto6(), 4242u));
    EXPECT_EQ(page.Table().RowCount(), 44);
    ASSERT_TRUE(WaitFor([&] { return page.LookBackResult().Complete; }));
    EXPECT_EQ(page.LookBackResult().DrawCount(), 20);
}

// The page stays where the player scrolled it when 中止 is pressed: the focus goes from the halt
// button to the start button beside it, not to a control further down the page.
TEST(StatsPageTest, HaltLeavesThePageWhereItIs) {
    auto page = std::make_unique<TStatsPage>();
    page->resize(528, 292);
    page->SetData(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()),
                  RandomRows(2500, TGame::Loto6(), 4242u));
    page->show();
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(page->IsLookingBack());
    auto* scroll = Child<QScrollArea>(*page, "StatsScrollArea")->verticalScrollBar();
    auto* halt = Child<QPushButton>(*page, "LookBackHaltBitBtn");
    // Scrolled down so that the look back's buttons stand at the top of the page.
    scroll->setValue(halt->mapTo(scroll->parentWidget()->parentWidget(), QPoint(0, 0)).y() - 8);
    const int shown = scroll->value();
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(halt->visibleRegion().boundingRect().height() == halt->height());
    QTest::mouseClick(halt, Qt::LeftButton);
    ASSERT_FALSE(page->IsLookingBack());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->value(), shown);
    EXPECT_TRUE(Child<QPushButton>(*page, "LookBackStartBitBtn")->hasFocus());
}

TEST(StatsPageTest, HaltStopsTheLookBackAndTheStartButtonRunsItAgain) {
    auto page = std::make_unique<TStatsPage>();
    page->resize(600, 500);
    page->SetData(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()),
                  RandomRows(2500, TGame::Loto6(), 4242u));
    page->show();
    ASSERT_TRUE(page->IsLookingBack());
    auto* halt = Child<QPushButton>(*page, "LookBackHaltBitBtn");
    auto* start = Child<QPushButton>(*page, "LookBackStartBitBtn");
    ASSERT_TRUE(halt->isEnabled());
    EXPECT_FALSE(start->isEnabled());

    QTest::mouseClick(halt, Qt::LeftButton);
    EXPECT_FALSE(page->IsLookingBack());
    EXPECT_FALSE(halt->isEnabled());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(
        Child<QLabel>(*page, "LookBackVerdictLabel")->text().contains(QStringLiteral("中止")));
    // What the halted run still sends changes nothing.
    QTest::qWait(100);
    EXPECT_FALSE(page->LookBackResult().Complete);

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(page->IsLookingBack());
    EXPECT_TRUE(halt->isEnabled());
    // The page goes while its look back runs: it stops the run and waits for it.
    page.reset();
}

TEST(StatsPageTest, PrintsTheTableAndAChartPage) {
    struct TCase {
        const TGame& Game;
        int Pages;
    };
    // 31 rows fit one page of 40, 43 take two; the charts take one more, the shapes three.
    for (const TCase& tc : {TCase{TGame::MiniLoto(), 5}, TCase{TGame::Loto6(), 6}}) {
        SCOPED_TRACE(tc.Game.Name().toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        TScriptedDialogs dialogs;
        TPdfDestinations destinations(dir.path());
        TStatsPage page;
        page.resize(600, 500);
        page.SetData(tc.Game, TCandidates::ForGame(tc.Game), RandomRows(30, tc.Game, 4242u));
        page.show();
        ASSERT_TRUE(WaitFor([&] { return page.LookBackResult().Complete; }));

        page.Print();

        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^数字の統計_\\d{8}_\\d{6}\\.pdf$"))
                        .match(files[0])
                        .hasMatch())
            << files[0].toStdString();
        QFile pdf(QDir(dir.path()).filePath(files[0]));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        int pages = 0;
        auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))
                      .globalMatch(QString::fromLatin1(pdf.readAll()));
        for (; it.hasNext(); it.next())
            ++pages;
        EXPECT_EQ(pages, tc.Pages);
        EXPECT_EQ(dialogs.Informations.size(), 1);
        EXPECT_TRUE(dialogs.Errors.isEmpty());
    }
}

TEST(StatsChartTest, EachNumberOwnsOneStretchOfTheChartInOrder) {
    TStatsChart chart;
    chart.resize(500, 200);
    chart.SetFigures(ComputeStatsFigures(TGame::Loto6(), TCandidates::ForGame(TGame::Loto6()),
                                         RandomRows(10, TGame::Loto6(), 4242u)));
    const QRect area = chart.rect().adjusted(4, 4, -4, -4);
    QVector<int> seen;
    for (int x = 0; x < chart.width(); ++x) {
        const int number =
            StatsChartNumberAt(area, chart.Figures(), chart.fontMetrics(), QPoint(x, 120));
        if (number != 0 && (seen.isEmpty() || seen.last() != number))
            seen << number;
    }
    QVector<int> all;
    for (int n = 1; n <= 43; ++n)
        all << n;
    EXPECT_EQ(seen, all);
    // Above the bars (the legend) there is no number.
    EXPECT_EQ(StatsChartNumberAt(area, chart.Figures(), chart.fontMetrics(), QPoint(250, 5)), 0);
}

} // namespace
