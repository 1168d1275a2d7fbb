// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeStats.h"

#include "shape/ShapeDistribution.h"

#include "StatsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Mini Loto: five rows that are draws and, fourth, one with a number twice, which is no draw and
// leaves the draw after it without 前回.
const TPastRows MiniLotoRows = {
    {1, 2, 3, 4, 5}, {1, 6, 7, 8, 9},      {2, 6, 10, 11, 12},
    {3, 3, 4, 5, 6}, {20, 21, 22, 30, 31}, {5, 15, 25, 26, 31},
};

TEST(ShapeStatsTest, PastDrawsAndAllCombinationsPerClass) {
    const QVector<TShapeFigures> shapes = ComputeShapeFigures(5, 31, MiniLotoRows);
    ASSERT_EQ(shapes.size(), ShapeCount);
    const struct {
        TShape Shape;
        QStringList Classes;
        QVector<qint64> Past;
        int PastDraws;
    } cases[] = {
        {TShape::Sum,
         {"15～19", "20～29", "30～39", "40～49", "50～59", "60～69", "70～79", "80～89", "90～99",
          "100～109", "110～119", "120～129", "130～139", "140～145"},
         {1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
         5},
        {TShape::Odd, {"0", "1", "2", "3", "4", "5"}, {0, 1, 1, 2, 1, 0}, 5},
        {TShape::Small, {"0", "1", "2", "3", "4", "5"}, {1, 0, 1, 0, 0, 3}, 5},
        {TShape::Consecutive, {"0", "1", "2", "3", "4"}, {0, 1, 1, 2, 1}, 5},
        // Rows 2, 3 and 6 against the row before them; row 5 follows no draw.
        {TShape::Previous, {"0", "1", "2", "3", "4", "5"}, {0, 3, 0, 0, 0, 0}, 3},
        {TShape::LastDigit, {"1", "2", "3", "4"}, {2, 2, 1, 0}, 5},
    };
    for (const auto& c : cases) {
        const TShapeFigures& f = shapes[int(c.Shape)];
        SCOPED_TRACE(ShapeName(c.Shape).toStdString());
        EXPECT_EQ(f.Shape, c.Shape);
        QStringList classes;
        for (const TShapeSpan& values : f.Classes)
            classes << ShapeClassText(values);
        EXPECT_EQ(classes, c.Classes);
        EXPECT_EQ(f.Past, c.Past);
        EXPECT_EQ(f.PastDraws, c.PastDraws);
        EXPECT_EQ(f.CombinationTotal, 169911);
        qint64 total = 0;
        for (qint64 count : f.Combinations)
            total += count;
        EXPECT_EQ(total, 169911);
        // Too few draws for a verdict.
        EXPECT_TRUE(ShapeVerdict(f).contains(QStringLiteral("まだ判定できません")));
    }
    // Classes hold the counts of their values: 20～29 of the sums are 10 values.
    const TShapeDistribution sums = ExactDistribution(TShape::Sum, 5, 31);
    qint64 twenties = 0;
    for (int sum = 20; sum <= 29; ++sum)
        twenties += sums.Count(sum);
    EXPECT_EQ(shapes[int(TShape::Sum)].Combinations[1], twenties);
    // 前回 is hypergeometric: C(5, j) C(26, 5 - j).
    EXPECT_EQ(shapes[int(TShape::Previous)].Combinations,
              (QVector<qint64>{65780, 74750, 26000, 3250, 130, 1}));
}

TEST(ShapeStatsTest, NumbersSharesAndChancesAsShown) {
    EXPECT_EQ(GroupedNumber(0), QStringLiteral("0"));
    EXPECT_EQ(GroupedNumber(999), QStringLiteral("999"));
    EXPECT_EQ(GroupedNumber(1000), QStringLiteral("1,000"));
    EXPECT_EQ(GroupedNumber(6096454), QStringLiteral("6,096,454"));
    EXPECT_EQ(GroupedNumber(-1234), QStringLiteral("-1,234"));

    const struct {
        qint64 Count;
        qint64 Total;
        const char* Expected;
    } shares[] = {
        {1234567, 6096454, "20.3"},
        {6096454, 6096454, "100.0"},
        {0, 6096454, "0.0"},
        {1, 3, "33.3"},
        {1, 8, "12.5"},
        {1, 6096454, "0.00002"},
        {6096453, 6096454, "99.99998"},
    };
    for (const auto& s : shares)
        EXPECT_EQ(ShareText(s.Count, s.Total), QString::fromUtf8(s.Expected)) << s.Count;
    EXPECT_EQ(FilterCountText(1234567, 6096454),
              QStringLiteral("条件に合う組合せ 1,234,567 通り（全体の 20.3%）"));

    // Enough digits that the chance shown lies on the same side of 5% and 0.1% as the chance.
    const struct {
        double Chance;
        const char* Expected;
    } chances[] = {
        {0.432, "43.2%"},  {1.0, "100%"},           {0.123456, "12.3%"},
        {0.05, "5%"},      {0.0499996, "4.99996%"}, {0.000999962, "0.099996%"},
        {0.0012, "0.12%"}, {0.00015, "0.015%"},     {0.00001, "0.01% 未満"},
    };
    for (const auto& c : chances)
        EXPECT_EQ(ChanceText(c.Chance), QString::fromUtf8(c.Expected)) << c.Chance;
}

TShapeFigures WithTest(double pValue, double statistic, int freedom) {
    TShapeFigures f = ComputeShapeFigures(6, 43, RandomRows(100, TGame::Loto6(), 7u))[1];
    f.Fit.PValue = pValue;
    f.Fit.Statistic = statistic;
    f.Fit.DegreesOfFreedom = freedom;
    return f;
}

// Each verdict says which side of chance the past is on and gives the figures behind it.
TEST(ShapeStatsTest, VerdictsSayTheFiguresBehindThem) {
    EXPECT_EQ(ShapeVerdict(WithTest(0.4321, 3.456, 4)),
              QStringLiteral("過去 100 回の抽せんの奇数の分かれ方は、すべての組合せの分かれ方と"
                             "比べて偶然の範囲内です（カイ二乗 3.46、自由度 4。偶然だけでもこれ"
                             "以上ずれる確率 43.2%）。過去の抽せんに奇数のかたよりは見られませ"
                             "ん。"));
    EXPECT_EQ(ShapeVerdict(WithTest(0.0499996, 9.488, 4)),
              QStringLiteral("過去 100 回の抽せんの奇数の分かれ方は、すべての組合せの分かれ方から"
                             "ずれています（カイ二乗 9.49、自由度 4。偶然だけでこれ以上ずれる確率 "
                             "4.99996%、5% 未満）。ただし形は６つ見ているので、どれか１つがこの"
                             "くらいずれることは偶然でも珍しくありません。これからの抽せんが同じ"
                             "ようにずれるとは限りません。"));
    const QString rare = ShapeVerdict(WithTest(0.00002, 30.1, 4));
    EXPECT_TRUE(rare.contains(QStringLiteral("大きくずれています")));
    EXPECT_TRUE(rare.contains(QStringLiteral("確率 0.01% 未満）")));
    EXPECT_TRUE(rare.contains(QStringLiteral("1,000 回に１回もない")));
    EXPECT_TRUE(rare.contains(QStringLiteral("入力の誤り")));

    const TShapeFigures few = ComputeShapeFigures(6, 43, RandomRows(19, TGame::Loto6(), 7u))[0];
    EXPECT_EQ(ShapeVerdict(few),
              QStringLiteral("合計を比べられる過去のデータが 19 回分しかないため、まだ判定できま"
                             "せん。20 回分以上あると判定します。"));
    // 20 draws: 下一桁 of Loto 6 expects 4.3 draws of 1, 14 of 2 and 1.7 of the rest, too few
    // outside 2 for two cells; the sum has its cells.
    const QVector<TShapeFigures> twenty =
        ComputeShapeFigures(6, 43, RandomRows(20, TGame::Loto6(), 7u));
    EXPECT_TRUE(twenty[0].Fit.IsValid());
    EXPECT_FALSE(twenty[int(TShape::LastDigit)].Fit.IsValid());
    EXPECT_EQ(ShapeVerdict(twenty[int(TShape::LastDigit)]),
              QStringLiteral("下一桁はほとんどの組合せで同じ値になるため、過去のデータ 20 回分では"
                             "まだ判定できません。抽せんが増えると判定します。"));
}

// Draws of uniform chance stay within chance; one combination drawn over and over does not.
TEST(ShapeStatsTest, TestTellsChanceFromAHistoryThatIsNot) {
    for (const TShapeFigures& f :
         ComputeShapeFigures(6, 43, RandomRows(2000, TGame::Loto6(), 4242u))) {
        EXPECT_TRUE(f.Fit.IsValid());
        EXPECT_GT(f.Fit.PValue, 0.001) << ShapeName(f.Shape).toStdString();
    }
    const TPastRows same(200, QVector<int>{1, 2, 3, 4, 5, 6});
    for (const TShapeFigures& f : ComputeShapeFigures(6, 43, same)) {
        EXPECT_LT(f.Fit.PValue, 1e-6) << ShapeName(f.Shape).toStdString();
        EXPECT_TRUE(ShapeVerdict(f).contains(QStringLiteral("大きくずれています")));
    }
}

TEST(ShapeStatsTest, CsvHasTheNumbersThenTheShapes) {
    const TStatsFigures numbers = ComputeStatsFigures(
        TGame::MiniLoto(), TCandidates::ForGame(TGame::MiniLoto()), MiniLotoRows);
    const QVector<TShapeFigures> shapes = ComputeShapeFigures(5, 31, MiniLotoRows);
    const QByteArray csv = StatsAndShapesCsv(numbers, shapes);
    // The per-number table as it was, byte for byte, then the section.
    const QByteArray before = StatsCsv(numbers);
    ASSERT_TRUE(csv.startsWith(before));
    const QStringList lines =
        QString::fromUtf8(csv.mid(before.size())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("形,値,過去の回数,過去の割合,組合せの数,組合せの割合"));
    EXPECT_EQ(lines[2], QStringLiteral("合計,15～19,1,20.0,%1,%2")
                            .arg(shapes[0].Combinations[0])
                            .arg(ShareText(shapes[0].Combinations[0], 169911)));
    EXPECT_TRUE(lines.contains(QStringLiteral("前回,1,3,100.0,74750,44.0")));
    const int tests = int(
        lines.indexOf(QStringLiteral("形,抽せん回数,カイ二乗,自由度,確率(偶然でこれ以上ずれる)")));
    ASSERT_GT(tests, 2);
    EXPECT_EQ(lines[tests - 1], QString());
    EXPECT_EQ(lines[tests + 5], QStringLiteral("前回,3,,,"));
    EXPECT_EQ(lines.size(), tests + 1 + ShapeCount + 1);
}

} // namespace
