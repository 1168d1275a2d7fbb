// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/NumberStats.h"

#include "calc/Selection.h"
#include "game/Game.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TCandidates SwitchedOff(const TGame& game, const QVector<int>& off) {
    TCandidates candidates = TCandidates::ForGame(game);
    for (int number : off)
        candidates.SetState(number, true, true);
    return candidates;
}

// The generator's draw weight of the number, or -1 when it has no entry.
int GeneratorWeight(const TWeightTable& table, int number) {
    for (int i = 0; i < table.Size(); ++i)
        if (table.Number(i) == number)
            return table.DrawWeight(i);
    return -1;
}

TEST(NumberStatsTest, WeightsAreTheGeneratorsOwn) {
    struct TCase {
        const char* Name;
        const TGame& Game;
        TPastRows Rows;
        QVector<int> Off;
        // A few weights worked out by hand: {number, weight}; 0 for a switched-off number.
        QList<QPair<int, int>> Weights;
    };
    const TPastRows threeRows = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 10, 11, 12, 13, 14}};
    const TCase cases[] = {
        {"no past rows: every weight 100", TGame::Loto6(), {}, {}, {{1, 100}, {43, 100}}},
        {"one row: its numbers raised to the floor of 100",
         TGame::MiniLoto(),
         {{1, 2, 3, 4, 5}},
         {},
         {{1, 100}, {6, 100}, {31, 100}}},
        // 1 came out in every row: weight 0, raised to the smallest positive weight, 33.
        {"three rows: the floor",
         TGame::Loto6(),
         threeRows,
         {},
         {{1, 33}, {2, 33}, {4, 66}, {15, 100}}},
        // With 2 and 3 (weight 33) switched off, the smallest positive weight left is 66.
        {"switching off the lowest weights raises the floor",
         TGame::Loto6(),
         threeRows,
         {2, 3},
         {{1, 66}, {2, 0}, {3, 0}, {4, 66}, {15, 100}}},
        {"Mini Loto with numbers off",
         TGame::MiniLoto(),
         {{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {1, 9, 10, 11, 12}, {2, 3, 13, 14, 15}},
         {1, 31},
         {{1, 0}, {2, 25}, {3, 50}, {16, 100}, {31, 0}}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const TCandidates candidates = SwitchedOff(tc.Game, tc.Off);
        const TStatsFigures figures = ComputeStatsFigures(tc.Game, candidates, tc.Rows);
        const TWeightTable table(candidates, tc.Rows);
        ASSERT_EQ(figures.Numbers.size(), tc.Game.Highest());
        EXPECT_EQ(figures.DrawCount, tc.Rows.size());
        for (const TNumberFigures& f : figures.Numbers) {
            SCOPED_TRACE(f.Number);
            const bool off = tc.Off.contains(f.Number);
            EXPECT_EQ(f.IsCandidate, !off);
            if (off) {
                EXPECT_EQ(f.Weight, 0);
                EXPECT_EQ(f.WeightedChance, 0.0);
                EXPECT_EQ(f.UniformChance, 0.0);
            } else {
                EXPECT_EQ(f.Weight, GeneratorWeight(table, f.Number));
                EXPECT_GT(f.WeightedChance, 0.0);
                EXPECT_DOUBLE_EQ(f.UniformChance,
                                 double(tc.Game.Count()) / (tc.Game.Highest() - tc.Off.size()));
            }
        }
        for (const auto& [number, weight] : tc.Weights)
            EXPECT_EQ(figures.Numbers[number - 1].Weight, weight) << "number " << number;

        // The chances of one draw add up to the numbers it picks.
        double weighted = 0;
        for (const TNumberFigures& f : figures.Numbers)
            weighted += f.WeightedChance;
        EXPECT_NEAR(weighted, tc.Game.Count(), 1e-7);
    }
}

// Mini Loto: three complete rows, the newest last.
const TPastRows SmallTable = {{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}, {2, 6, 10, 11, 12}};

TEST(NumberStatsTest, AppearancesAndDrawsSinceCountFromTheNewestRow) {
    const TStatsFigures figures =
        ComputeStatsFigures(TGame::MiniLoto(), TCandidates::ForGame(TGame::MiniLoto()), SmallTable);
    struct TCase {
        int Number;
        int Appearances;
        int DrawsSince;
        const char* Rate;
    };
    const TCase cases[] = {
        {1, 2, 1, "66.7%"}, {2, 2, 0, "66.7%"},  {6, 2, 0, "66.7%"},  {3, 1, 2, "33.3%"},
        {9, 1, 1, "33.3%"}, {12, 1, 0, "33.3%"}, {13, 0, -1, "0.0%"}, {31, 0, -1, "0.0%"},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Number);
        const TNumberFigures& f = figures.Numbers[tc.Number - 1];
        EXPECT_EQ(f.Number, tc.Number);
        EXPECT_EQ(f.Appearances, tc.Appearances);
        EXPECT_EQ(f.DrawsSince, tc.DrawsSince);
        const QStringList cells = StatsRowTexts(figures, tc.Number, TStatsText::Shown);
        EXPECT_EQ(cells[2], QString::fromUtf8(tc.Rate));
        EXPECT_EQ(cells[3],
                  tc.DrawsSince >= 0 ? QString::number(tc.DrawsSince) : QStringLiteral("－"));
    }
}

TEST(NumberStatsTest, PercentagesRoundHalfUpToOneDecimal) {
    const struct {
        int Count, Total;
        const char* Text;
    } rates[] = {{1, 8, "12.5"}, {1, 16, "6.3"},  {2, 3, "66.7"},   {1, 3, "33.3"},
                 {0, 5, "0.0"},  {5, 5, "100.0"}, {1, 2000, "0.1"}, {1, 2001, "0.0"}};
    for (const auto& r : rates)
        EXPECT_EQ(RateText(r.Count, r.Total), QString::fromLatin1(r.Text))
            << r.Count << "/" << r.Total;
    const struct {
        double Chance;
        const char* Text;
    } chances[] = {{0.0, "0.0"},      {1.0, "100.0"},  {6.0 / 43, "14.0"}, {0.14249, "14.2"},
                   {0.14251, "14.3"}, {0.0004, "0.0"}, {0.00051, "0.1"},   {0.99951, "100.0"}};
    for (const auto& c : chances)
        EXPECT_EQ(PercentText(c.Chance), QString::fromLatin1(c.Text)) << c.Chance;
}

TEST(NumberStatsTest, CsvHasTheHeaderAndOneLinePerNumber) {
    // One past row: every weight is 100 after the floor, so the weighted chance equals the
    // uniform one, 5 / 30 with number 3 switched off.
    const TGame& game = TGame::MiniLoto();
    const TStatsFigures figures =
        ComputeStatsFigures(game, SwitchedOff(game, {3}), {{1, 2, 3, 4, 5}});
    const QByteArray csv = StatsCsv(figures);

    const QByteArray header = "\xEF\xBB\xBF" + QStringLiteral("数字,出現回数,出現率,何回前,重み,"
                                                              "確率(重み付き),確率(一様)\r\n")
                                                   .toUtf8();
    ASSERT_TRUE(csv.startsWith(header));
    const QList<QByteArray> lines = csv.mid(header.size()).split('\n');
    // 31 lines ended by CR LF, and nothing after the last.
    ASSERT_EQ(lines.size(), game.Highest() + 1);
    EXPECT_TRUE(lines.last().isEmpty());
    const struct {
        int Number;
        const char* Line;
    } cases[] = {
        {1, "1,1,100.0,0,100,16.7,16.7\r"},
        {3, "3,1,100.0,0,,0.0,0.0\r"},
        {31, "31,0,0.0,,100,16.7,16.7\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines[c.Number - 1], QByteArray(c.Line));
    for (int n = 1; n <= game.Highest(); ++n)
        EXPECT_TRUE(lines[n - 1].startsWith(QByteArray::number(n) + ','));
}

TEST(NumberStatsTest, WithoutPastRowsTheRateIsLeftEmpty) {
    const TGame& game = TGame::Loto6();
    const TStatsFigures figures = ComputeStatsFigures(game, TCandidates::ForGame(game), {});
    EXPECT_EQ(StatsRowTexts(figures, 7, TStatsText::Csv),
              (QStringList{"7", "0", "", "", "100", "14.0", "14.0"}));
    EXPECT_EQ(StatsRowTexts(figures, 7, TStatsText::Shown),
              (QStringList{"7", "0", "", "－", "100", "14.0%", "14.0%"}));
}

TEST(NumberStatsTest, SwitchedOffNumbersShowNoWeightAndNoChance) {
    const TGame& game = TGame::MiniLoto();
    const TStatsFigures figures = ComputeStatsFigures(game, SwitchedOff(game, {2}), SmallTable);
    EXPECT_EQ(StatsRowTexts(figures, 2, TStatsText::Shown),
              (QStringList{"2", "2", "66.7%", "0", "外した", "0.0%", "0.0%"}));
    EXPECT_EQ(StatsRowTexts(figures, 2, TStatsText::Csv),
              (QStringList{"2", "2", "66.7", "0", "", "0.0", "0.0"}));
    EXPECT_TRUE(NumberToolTip(figures, 2).contains(QStringLiteral("外した数字")));
}

} // namespace
