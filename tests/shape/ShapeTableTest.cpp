// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeTable.h"

#include "HandOver.h"
#include "shape/ShapeTableThread.h"

#include "ShapeTestSupport.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TShapeFilter Filter(std::initializer_list<std::pair<TShape, TShapeSpan>> ranges) {
    TShapeFilter filter;
    for (const auto& range : ranges)
        filter.SetRange(range.first, range.second);
    return filter;
}

qint64 CountPassing(const TShapeFilter& filter, int k, int highest, quint64 candidates,
                    quint64 previous) {
    const TShapeMatcher matcher(filter, highest, previous);
    qint64 passing = 0;
    ForEachCombination(candidates, k, [&](const int* combination) {
        passing += matcher.Passes(combination, k) ? 1 : 0;
    });
    return passing;
}

// Small games with exclusions, counted both ways: the table's pass count against going through
// every combination of the candidates.
TEST(ShapeTableTest, PassCountsEqualTheCombinationsThatPass) {
    const struct {
        int K;
        int Highest;
        QVector<int> Excluded;
        QVector<int> Previous;
    } games[] = {
        {5, 15, {}, {2, 3, 9, 10, 15}},
        {5, 15, {1, 7, 8, 14}, {2, 3, 9, 10, 15}},
        {6, 20, {2, 11, 12, 13, 20}, {}},
        {3, 9, {5}, {1, 2, 3}},
    };
    const TShapeFilter filters[] = {
        TShapeFilter(),
        Filter({{TShape::Sum, {30, 45}}}),
        Filter({{TShape::Odd, {2, 3}}, {TShape::Small, {1, 3}}}),
        Filter({{TShape::Consecutive, {0, 0}}, {TShape::LastDigit, {1, 1}}}),
        Filter({{TShape::Previous, {1, 2}}, {TShape::Sum, {20, 60}}}),
        Filter({{TShape::Sum, {0, 14}}}),
        Filter({{TShape::Sum, {-100, 1000}}, {TShape::Odd, {-3, 70000}}}),
        Filter({{TShape::LastDigit, {70000, 80000}}}),
    };
    for (const auto& g : games) {
        const quint64 candidates = Without(AllNumbers(g.Highest), g.Excluded);
        const quint64 previous = NumberMask(g.Previous);
        const TShapeTable table = TShapeTable::Count(g.K, g.Highest, candidates, previous);
        SCOPED_TRACE(testing::Message()
                     << g.K << " of " << g.Highest << ", " << g.Excluded.size() << " excluded");
        ASSERT_TRUE(table.IsComplete());
        EXPECT_TRUE(table.IsFor(g.K, g.Highest, candidates, previous));
        EXPECT_EQ(table.Total(), Binomial(g.Highest - g.Excluded.size(), g.K));
        EXPECT_EQ(table.GameTotal(), Binomial(g.Highest, g.K));
        // One entry per set of values.
        QSet<QVector<int>> seen;
        for (const TShapeTable::TEntry& entry : table.Entries()) {
            const QVector<int> values(entry.Values.begin(), entry.Values.end());
            EXPECT_FALSE(seen.contains(values));
            seen.insert(values);
        }
        for (const TShapeFilter& filter : filters)
            EXPECT_EQ(table.PassCount(filter),
                      CountPassing(filter, g.K, g.Highest, candidates, previous))
                << filter.Text().toStdString();
    }
}

// Loto 6 in full: the 6,096,454 combinations gone through by the table agree with the counting
// formulas of each shape, and a pass count with exclusions with the plain enumeration.
TEST(ShapeTableTest, Loto6AgreesWithTheFormulasAndTheEnumeration) {
    const quint64 previous = NumberMask(QVector<int>{3, 9, 18, 27, 36, 42});
    const TShapeTable all = TShapeTable::Count(6, 43, AllNumbers(43), previous);
    ASSERT_TRUE(all.IsComplete());
    EXPECT_EQ(all.Total(), 6096454);
    for (TShape shape : AllShapes)
        EXPECT_EQ(all.Distribution(shape), ExactDistribution(shape, 6, 43, previous))
            << ShapeName(shape).toStdString();

    const quint64 candidates = Without(AllNumbers(43), {1, 13, 22, 23, 40});
    const TShapeTable some = TShapeTable::Count(6, 43, candidates, previous);
    const TShapeFilter filter = Filter({{TShape::Sum, {100, 160}},
                                        {TShape::Odd, {2, 4}},
                                        {TShape::Previous, {1, 6}},
                                        {TShape::LastDigit, {2, 5}}});
    EXPECT_EQ(some.Total(), Binomial(38, 6));
    EXPECT_EQ(some.PassCount(filter), CountPassing(filter, 6, 43, candidates, previous));
}

TEST(ShapeTableTest, TooFewCandidatesOrNoGameCountNothing) {
    const TShapeTable few = TShapeTable::Count(6, 43, NumberMask(QVector<int>{1, 2, 3, 4, 5}), 0);
    EXPECT_TRUE(few.IsComplete());
    EXPECT_EQ(few.Total(), 0);
    EXPECT_EQ(few.PassCount(TShapeFilter()), 0);
    EXPECT_EQ(few.GameTotal(), 6096454);
    // Numbers beyond the game are no candidates of it.
    const TShapeTable beyond = TShapeTable::Count(5, 31, AllNumbers(43) & ~AllNumbers(31), 0);
    EXPECT_EQ(beyond.Total(), 0);
    const TShapeTable none = TShapeTable::Count(0, 43, AllNumbers(43), 0);
    EXPECT_TRUE(none.IsComplete());
    EXPECT_EQ(none.Total(), 0);
    EXPECT_EQ(none.GameTotal(), 0);
}

TEST(ShapeTableTest, StoppedCountIsNotComplete) {
    int asked = 0;
    const TShapeTable table =
        TShapeTable::Count(6, 43, AllNumbers(43), 0, [&] { return ++asked < 5; });
    EXPECT_EQ(asked, 5);
    EXPECT_FALSE(table.IsComplete());
    EXPECT_TRUE(table.Entries().isEmpty());
    EXPECT_EQ(table.Total(), 0);
}

TEST(ShapeTableTest, ThreadHandsOverTheTableOrNothingWhenStopped) {
    const quint64 candidates = Without(AllNumbers(31), {4, 5});
    const quint64 previous = NumberMask(QVector<int>{1, 2, 3, 4, 5});
    TShapeTableThread thread(5, 31, candidates, previous);
    // Received on this thread, as the dialog receives it. A QSignalSpy would take the signal on
    // the counting thread and append to a list that its wait() reads here, with no lock between.
    QObject receiver;
    QList<TShapeTable> tables;
    QObject::connect(&thread, &TShapeTableThread::Done, &receiver,
                     [&](const TShapeTable& counted) { tables << counted; });
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tables.isEmpty(); }, 20000));
    thread.wait();
    AcquireHandOver(&thread);
    ASSERT_EQ(tables.size(), 1);
    const TShapeTable& table = tables.first();
    EXPECT_TRUE(table.IsFor(5, 31, candidates, previous));
    EXPECT_EQ(table.Total(), Binomial(29, 5));
    EXPECT_EQ(table.Distribution(TShape::Sum),
              TShapeTable::Count(5, 31, candidates, previous).Distribution(TShape::Sum));

    // The request comes on the thread itself before the count begins.
    TShapeTableThread stopped(6, 43, AllNumbers(43), 0);
    int stoppedTables = 0;
    QObject::connect(&stopped, &TShapeTableThread::Done, &receiver, [&] { ++stoppedTables; });
    QObject::connect(
        &stopped, &QThread::started, &stopped, [&] { stopped.requestInterruption(); },
        Qt::DirectConnection);
    stopped.start();
    stopped.wait();
    AcquireHandOver(&stopped);
    QCoreApplication::processEvents();
    EXPECT_EQ(stoppedTables, 0);
}

} // namespace
