// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LookBack.h"

#include "HandOver.h"
#include "calc/Random.h"
#include "game/Game.h"
#include "stats/LookBackThread.h"

#include "StatsTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Mini Loto (5 of 31), three draws.
// - Draw 1 has no draw before it: every weight is 100, each number's chance is 5/31, and the
//   five numbers are expected to match 25/31 times under either method.
// - Draw 2 has draw 1 before it: its numbers have weight 0, raised to the floor of 100, so the
//   weights are equal again: 25/31.
// - Draw 3 has draws 1 and 2 before it: the ten numbers 1 to 10 came out once in two draws
//   (weight 50), the 21 others never (weight 100). The number of picks from the ten follows the
//   chain "a pick among those left, with probability their weight over the weight left"; worked
//   out exactly it expects 0.9949015... picks from the ten, so each of them has the chance
//   0.09949015... and each of the 21 the chance 0.19071898.... Draw 3 holds two of the ten and
//   three of the others: 2 x 0.09949015 + 3 x 0.19071898 = 812582 / 1053745.
const TPastRows HandWorked = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {1, 6, 11, 12, 13}};
const double EqualWeights = 25.0 / 31;
const double ThirdDraw = 812582.0 / 1053745.0;

TEST(LookBackTest, HandWorkedDraws) {
    const TLookBackResult result = LookBack(HandWorked, TGame::MiniLoto());
    EXPECT_TRUE(result.Complete);
    ASSERT_EQ(result.DrawCount(), 3);
    const double weighted[] = {EqualWeights, EqualWeights, ThirdDraw};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(result.Weighted[i], weighted[i], 1e-8) << "draw " << i + 1;
        EXPECT_NEAR(result.Uniform[i], EqualWeights, 1e-12) << "draw " << i + 1;
    }
    EXPECT_NEAR(result.WeightedMean(), (2 * EqualWeights + ThirdDraw) / 3, 1e-8);
    EXPECT_NEAR(result.UniformMean(), EqualWeights, 1e-12);
    // Differences 0, 0 and d = ThirdDraw - 25/31: mean d/3, standard deviation d/sqrt(3),
    // standard error d/3.
    const double d = ThirdDraw - EqualWeights;
    EXPECT_NEAR(result.DifferenceMean(), d / 3, 1e-8);
    EXPECT_NEAR(result.DifferenceStandardError(), std::abs(d) / 3, 1e-8);
}

TEST(LookBackTest, UniformFigureCountsTheDrawsNumbersOnce) {
    // Loto 6: 36/43 for a full draw; a draw whose number repeats, or lies outside 1 to 43,
    // holds fewer of the game's numbers.
    const TPastRows rows = {{1, 2, 3, 4, 5, 6}, {7, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 44}};
    const TLookBackResult result = LookBack(rows, TGame::Loto6());
    ASSERT_EQ(result.DrawCount(), 3);
    EXPECT_NEAR(result.Uniform[0], 36.0 / 43, 1e-12);
    EXPECT_NEAR(result.Uniform[1], 30.0 / 43, 1e-12);
    EXPECT_NEAR(result.Uniform[2], 30.0 / 43, 1e-12);
    // One past row leaves the weights equal: both figures agree on the second draw.
    EXPECT_NEAR(result.Weighted[1], 30.0 / 43, 1e-8);
}

TEST(LookBackTest, StopsWhenAskedAndSaysItIsIncomplete) {
    int calls = 0;
    const TLookBackResult result = LookBack(HandWorked, TGame::MiniLoto(), [&](int done) {
        ++calls;
        EXPECT_EQ(done, calls);
        return done < 2;
    });
    EXPECT_FALSE(result.Complete);
    EXPECT_EQ(result.DrawCount(), 2);
    EXPECT_TRUE(LookBack({}, TGame::Loto6()).Complete);
}

TLookBackResult Constructed(const QVector<double>& weighted, double uniform) {
    TLookBackResult result;
    result.Weighted = weighted;
    result.Uniform = QVector<double>(weighted.size(), uniform);
    result.Complete = true;
    return result;
}

TEST(LookBackTest, VerdictWeighsTheMeanAgainstTwiceItsStandardError) {
    struct TCase {
        const char* Name;
        TLookBackResult Result;
        const char* Opening;
    };
    const QVector<double> noisyEven = {0.9, 0.7, 0.85, 0.75, 0.8, 0.8, 0.95, 0.65, 0.81, 0.79};
    QVector<double> above, below, slightlyAbove;
    for (int i = 0; i < 40; ++i) {
        above << 0.85 + (i % 2 ? 0.01 : -0.01);
        below << 0.75 + (i % 2 ? 0.01 : -0.01);
        // Mean 0.01 above, standard error about 0.016: within chance.
        slightlyAbove << 0.81 + (i % 2 ? 0.1 : -0.1);
    }
    const TCase cases[] = {
        {"too few draws", Constructed({0.9, 0.9, 0.9}, 0.8), "過去のデータが 3 回分しかない"},
        {"even", Constructed(noisyEven, 0.8),
         "重み付きの方法と一様な方法の差（１回あたり 0.0000 個）は偶然の範囲内"},
        {"slightly above, within chance", Constructed(slightlyAbove, 0.8),
         "重み付きの方法と一様な方法の差（１回あたり +0.0100 個）は偶然の範囲内"},
        {"clearly above", Constructed(above, 0.8),
         "重み付きの方法の方が多く当たっていました（１回あたり +0.0500 個"},
        {"clearly below", Constructed(below, 0.8),
         "一様な方法の方が多く当たっていました（重み付きは１回あたり -0.0500 個"},
        // Identical differences have no spread: a difference of nothing stays within chance.
        {"no difference at all", Constructed(QVector<double>(12, 0.8), 0.8),
         "重み付きの方法と一様な方法の差（１回あたり 0.0000 個）は偶然の範囲内"},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const QString verdict = LookBackVerdict(tc.Result);
        EXPECT_TRUE(verdict.startsWith(QString::fromUtf8(tc.Opening))) << verdict.toStdString();
    }
}

// The figures shown never contradict the verdict: the difference and its standard error get the
// digits it takes to see on which side of twice the error they stand, and every verdict says the
// ratio.
TEST(LookBackTest, ShownFiguresAgreeWithTheVerdict) {
    struct TCase {
        const char* Name;
        double Difference;
        double Error;
        const char* Figures; // in the averages
        const char* Ratio;   // in the verdict
    };
    const TCase cases[] = {
        // 2,200 draws of random data: four decimals would show +0.0002 and 0.0001.
        {"1.6 times, tiny figures", 0.000230, 0.000140, "差 +0.00023 個、標準誤差 0.00014 個",
         "標準誤差の 1.6 倍で、２倍以内"},
        {"just beyond twice", 0.02005, 0.01, "差 +0.0201 個、標準誤差 0.0100 個",
         "標準誤差の 2.005 倍"},
        {"just within twice", 0.0199, 0.00998, "差 +0.0199 個、標準誤差 0.0100 個",
         "標準誤差の 2.0 倍で、２倍以内"},
        {"clearly beyond", 0.05, 0.0016, "差 +0.0500 個、標準誤差 0.0016 個", "標準誤差の 31.3 倍"},
        {"below", -0.05, 0.0016, "差 -0.0500 個、標準誤差 0.0016 個", "標準誤差の 31.3 倍"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Twenty draws whose differences alternate around the mean by the spread that gives the
        // standard error wanted.
        const int n = 20;
        const double spread = c.Error * std::sqrt(double(n) * (n - 1) / n);
        TLookBackResult result;
        for (int i = 0; i < n; ++i) {
            result.Uniform << 0.8;
            result.Weighted << 0.8 + c.Difference + (i % 2 ? spread : -spread);
        }
        result.Complete = true;
        ASSERT_NEAR(result.DifferenceStandardError(), c.Error, c.Error * 1e-9);
        const QString averages = LookBackAverages(result);
        const QString verdict = LookBackVerdict(result);
        EXPECT_TRUE(averages.contains(QString::fromUtf8(c.Figures))) << averages.toStdString();
        EXPECT_TRUE(verdict.contains(QString::fromUtf8(c.Ratio))) << verdict.toStdString();
    }
}

TEST(LookBackTest, AveragesNameTheDrawsTheyRestOn) {
    const QString text = LookBackAverages(Constructed({0.9, 0.7, 0.8, 0.8}, 0.75));
    EXPECT_TRUE(text.contains(QStringLiteral("過去 4 回分")));
    EXPECT_TRUE(text.contains(QStringLiteral("重み付きの方法は 0.800 個")));
    EXPECT_TRUE(text.contains(QStringLiteral("一様な方法は 0.750 個")));
    EXPECT_TRUE(text.contains(QStringLiteral("差 +0.0500 個")));
    EXPECT_EQ(RunningMeans({1, 3, 2, 6}), (QVector<double>{1, 2, 2, 3}));
}

// Runs the event loop until done() holds or the time is up.
template <class TDone> bool WaitFor(TDone done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(LookBackThreadTest, HandsBackTheSameResultAsTheRoutine) {
    const TPastRows rows = RandomRows(60, TGame::Loto6(), 12345u);
    TLookBackThread thread(rows, TGame::Loto6());
    // Received on this thread, as the page receives them.
    QObject receiver;
    QList<TLookBackResult> results;
    QList<QPair<int, int>> progress;
    QObject::connect(&thread, &TLookBackThread::Done, &receiver,
                     [&](const TLookBackResult& r) { results << r; });
    QObject::connect(&thread, &TLookBackThread::Progress, &receiver,
                     [&](int done, int total) { progress << qMakePair(done, total); });
    thread.start();
    ASSERT_TRUE(WaitFor([&] { return !results.isEmpty(); }));
    thread.wait();
    AcquireHandOver(&thread);
    const TLookBackResult expected = LookBack(rows, TGame::Loto6());
    EXPECT_TRUE(results.first().Complete);
    EXPECT_EQ(results.first().Weighted, expected.Weighted);
    EXPECT_EQ(results.first().Uniform, expected.Uniform);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), qMakePair(0, 60));
    EXPECT_EQ(progress.last(), qMakePair(60, 60));
}

TEST(LookBackThreadTest, AnInterruptedRunHandsBackNoResult) {
    TLookBackThread thread(RandomRows(3000, TGame::Loto6(), 12345u), TGame::Loto6());
    QObject receiver;
    int results = 0;
    QObject::connect(&thread, &TLookBackThread::Done, &receiver,
                     [&](const TLookBackResult&) { ++results; });
    thread.start();
    thread.requestInterruption();
    ASSERT_TRUE(thread.wait(20000));
    AcquireHandOver(&thread);
    QCoreApplication::processEvents();
    EXPECT_EQ(results, 0);
}

} // namespace
