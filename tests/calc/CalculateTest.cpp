// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CalculateUnit.h"

#include "HandOver.h"
#include "calc/ResultTable.h"
#include "calc/Selection.h"
#include "common/MockClock.h"

#include "CalcTestSupport.h"
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Generous bound for a run to end; runs here take milliseconds.
constexpr int RunTimeoutMs = 60000;

QVector<int> RowNumbers(const TResultTable& table, int row) {
    QVector<int> numbers;
    for (int col = 1; col <= table.NumberCount(); ++col)
        numbers << table.Cell(col, row).toInt();
    return numbers;
}

QStringList RowTexts(const TResultTable& table, int row) {
    QStringList texts;
    for (int col = 0; col < table.GridColCount(); ++col)
        texts << table.Cell(col, row);
    return texts;
}

// The past draws of the weighted runs: three complete rows (3 in all of them, 12 in two); the
// row still being typed in the table between them is no draw.
TPastRows PastRowsOfTheTable() {
    return {{3, 12, 25, 31, 40, 41}, {1, 2, 3, 4, 5, 6}, {3, 7, 12, 19, 28, 43}};
}

// Mini Loto's past-data table for weighted batches: two complete rows.
TPastRows MiniLotoPastRows() {
    return {{3, 9, 14, 22, 30}, {1, 3, 9, 17, 28}};
}

// The combinations of k of the candidates in lexicographic order, the first `count` of them.
QVector<QVector<int>> FirstCombinations(const TCandidates& candidates, int k, int count) {
    QVector<int> pool;
    for (int number = 1; number <= TCandidates::MaxNumber; ++number) {
        if (candidates.IsCandidate(number))
            pool << number;
    }
    QVector<QVector<int>> combinations;
    QVector<int> at(k);
    for (int i = 0; i < k; ++i)
        at[i] = i;
    while (combinations.size() < count) {
        QVector<int> combination;
        for (int i : at)
            combination << pool[i];
        combinations << combination;
        int i = k - 1;
        while (i >= 0 && at[i] == pool.size() - k + i)
            --i;
        if (i < 0)
            break;
        ++at[i];
        for (int j = i + 1; j < k; ++j)
            at[j] = at[j - 1] + 1;
    }
    return combinations;
}

// What a batch of `runs` runs must leave in the table, worked out without the worker and its draw
// loop: one random stream seeded once from the time of day, the method's draws taken one after
// the other; a draw already listed raises its row's count, a new one goes to the next row and
// ends its run. `rows` holds the rows listed before the batch (numbers and count), and is
// extended in place. A draw outside the filter is dropped: neither counted nor listed.
struct TSimulatedRow {
    QVector<int> Numbers;
    quint64 Count = 0;
};
void SimulateBatch(QVector<TSimulatedRow>& rows, const TGame& game, const TCandidates& candidates,
                   const TPastRows& pastRows, bool usePastData, quint32 ms, int runs,
                   const TShapeFilter& filter = TShapeFilter()) {
    const int k = game.Count();
    const TShapeMatcher matcher(filter, game.Highest(), NewestDrawMask(pastRows));
    QHash<QVector<int>, int> listed;
    for (int i = 0; i < rows.size(); ++i)
        listed.insert(rows[i].Numbers, i);
    TRandomSource random;
    SeedFromTimeOfDay(random, ms);
    const TWeightTable weights(candidates, pastRows);
    for (int run = 0; run < runs; ++run) {
        for (;;) {
            int draw[TGame::MaxCount];
            if (usePastData)
                SelectWeighted(random, weights, game, draw);
            else
                SelectUniform(random, candidates, game, draw);
            if (!matcher.Passes(draw, k))
                continue;
            const QVector<int> combination(draw, draw + k);
            const auto found = listed.constFind(combination);
            if (found != listed.cend()) {
                ++rows[*found].Count;
                continue;
            }
            listed.insert(combination, rows.size());
            rows.append({combination, 1});
            break;
        }
    }
}

// What the end notification saw of the table, on which thread.
struct TEndView {
    bool Seen = false;
    bool OnUiThread = false;
    int RowCount = 0;
    QStringList Rows;
    int Notifications = 0;
};

class CalculateTest : public ::testing::Test {
protected:
    CalculateTest() : Tester(&Table, QAbstractItemModelTester::FailureReportingMode::Fatal) {
        // Every change of the table must be made on the UI thread.
        const auto check = [this] { ChangesOffUiThread += IsOffUiThread() ? 1 : 0; };
        QObject::connect(&Table, &QAbstractItemModel::dataChanged, check);
        QObject::connect(&Table, &QAbstractItemModel::rowsInserted, check);
        QObject::connect(&Table, &TGridModel::CurrentCellRequested, check);
    }

    static bool IsOffUiThread() {
        return QThread::currentThread() != QCoreApplication::instance()->thread();
    }

    QStringList AllRows() const {
        QStringList rows;
        for (int row = 0; row < Table.GridRowCount(); ++row)
            rows << RowTexts(Table, row).join('|');
        return rows;
    }

    // Connects the end notification as the window does and waits for the run to end.
    void StartAndFinish(TCalculate& worker) {
        QObject::connect(
            &worker, &TCalculate::Terminated, &Receiver,
            [this] {
                ++End.Notifications;
                End.Seen = true;
                End.OnUiThread = !IsOffUiThread();
                End.RowCount = Table.GridRowCount();
                End.Rows = AllRows();
            },
            Qt::BlockingQueuedConnection);
        worker.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isFinished(); }, RunTimeoutMs));
        worker.wait();
        AcquireHandOver(&worker);
        QCoreApplication::processEvents();
        EXPECT_EQ(End.Notifications, 1);
        EXPECT_TRUE(End.OnUiThread);
        // Nothing changes the table after the end notification.
        EXPECT_EQ(End.Rows, AllRows());
        EXPECT_EQ(ChangesOffUiThread, 0);
    }

    void List(int row, const QVector<int>& numbers, const QString& count) {
        for (int i = 0; i < numbers.size(); ++i)
            Table.SetCell(i + 1, row, QString::number(numbers[i]));
        Table.SetCell(Table.GridColCount() - 1, row, count);
    }

    // Lists the rows in rows 1 onwards, as a table written earlier.
    void ListAll(const QVector<TSimulatedRow>& rows) {
        for (int i = 0; i < rows.size(); ++i)
            List(i + 1, rows[i].Numbers, QString::number(rows[i].Count));
    }

    // The table must hold exactly these rows, numbered from 1, each with its count, and one empty
    // row below them at least.
    void ExpectRows(const QVector<TSimulatedRow>& rows) {
        const int k = Table.NumberCount();
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            EXPECT_EQ(RowNumbers(Table, i + 1), rows[i].Numbers);
            EXPECT_EQ(Table.Count(i + 1), rows[i].Count);
        }
        const int firstEmpty = rows.size() + 1;
        ASSERT_LT(firstEmpty, Table.GridRowCount());
        EXPECT_EQ(Table.Cell(1, firstEmpty), QString());
        EXPECT_EQ(Table.Cell(k + 1, firstEmpty), QString());
        EXPECT_EQ(Table.GridRowCount(), std::max(9, firstEmpty + 1));
    }

    TResultTable Table;
    QAbstractItemModelTester Tester;
    std::unique_ptr<TMockClock> Clock;
    QObject Receiver;
    TEndView End;
    int ChangesOffUiThread = 0;
};

// First combination of a run on an empty table, worked out from the seeding and the two
// selection methods independently of this code. Seeds: 0 ms (00:00:00.000), 45296789 ms
// (12:34:56.789) and 86399999 ms (23:59:59.999), which seed the source with 0, 1049778548 and
// 1553179645. Weighted runs use the three complete rows of PastRowsOfTheTable (floor 33);
// Mini Loto runs have 5, 10 and 15 switched on.
TEST_F(CalculateTest, RunListsItsFirstDrawForAGivenTimeOfDay) {
    enum TKind { Uniform, Weighted, MiniLoto };
    const struct {
        TKind Kind;
        quint32 Ms;
        QVector<int> First;
    } cases[] = {
        {Uniform, 0, {11, 19, 22, 33, 35, 38}},
        {Uniform, 45296789, {13, 22, 24, 26, 29, 32}},
        {Uniform, 86399999, {3, 26, 27, 30, 34, 40}},
        {Weighted, 0, {1, 4, 12, 15, 30, 37}},
        {Weighted, 45296789, {7, 13, 18, 19, 28, 42}},
        {Weighted, 86399999, {17, 26, 27, 31, 34, 42}},
        {MiniLoto, 0, {7, 8, 20, 24, 28}},
        {MiniLoto, 45296789, {1, 2, 14, 28, 29}},
        {MiniLoto, 86399999, {2, 8, 11, 16, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << ", " << c.Ms << " ms");
        const TGame& game = c.Kind == MiniLoto ? TGame::MiniLoto() : TGame::Loto6();
        const int lotoCols = game.LotoCols();
        TCandidates candidates = TCandidates::ForGame(game);
        if (c.Kind == MiniLoto) {
            for (int number : {5, 10, 15})
                candidates.SetState(number, true, true);
        }
        Table.Reset(game);
        End = TEndView();
        Clock = std::make_unique<TMockClock>([ms = c.Ms] { return ms; });
        TCalculate worker(PastRowsOfTheTable(), candidates, game, Table, c.Kind == Weighted, 1);
        QSignalSpy current(&Table, &TGridModel::CurrentCellRequested);
        StartAndFinish(worker);

        EXPECT_EQ(RowNumbers(Table, 1), c.First);
        EXPECT_EQ(Table.Cell(lotoCols, 1), "1");
        EXPECT_EQ(Table.GridRowCount(), 9);
        ASSERT_EQ(current.size(), 1);
        EXPECT_EQ(current[0], (QList<QVariant>{1, 2}));
    }
}

// No hand-over of a run waits for the UI thread: a batch ends while the UI thread handles no event
// at all, and what it found is applied once the UI thread gets to it.
TEST_F(CalculateTest, BatchEndsWhileTheUiThreadStands) {
    Table.Reset(TGame::Loto6());
    TCalculate worker({}, TCandidates(), TGame::Loto6(), Table, false, 1);
    worker.SetRunCount(100, 1000000);
    bool ended = false;
    QObject::connect(
        &worker, &TCalculate::Terminated, &Receiver, [&] { ended = true; }, Qt::QueuedConnection);
    worker.start();
    ASSERT_TRUE(worker.wait(QDeadlineTimer(RunTimeoutMs)));
    AcquireHandOver(&worker);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Table.Cell(1, 1).isEmpty()) << "nothing is applied off the UI thread";

    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);
    int listed = 0;
    while (!Table.Cell(1, listed + 1).isEmpty())
        ++listed;
    EXPECT_EQ(listed, 100);
    EXPECT_EQ(ChangesOffUiThread, 0);
}

TEST_F(CalculateTest, ListedDrawIsCountedAndTheRunGoesOnToTheNextNewOne) {
    // At 45296789 ms the uniform draws begin 13 22 24 26 29 32, then 1 22 29 31 36 41.
    List(1, {1, 2, 3, 4, 5, 6}, "1");
    List(2, {7, 8, 9, 10, 11, 12}, "1");
    List(3, {13, 22, 24, 26, 29, 32}, "7");
    Clock = std::make_unique<TMockClock>([] { return 45296789u; });
    TCalculate worker({}, TCandidates(), TGame::Loto6(), Table, false, 4);
    StartAndFinish(worker);

    EXPECT_EQ(Table.Cell(7, 3), "8");
    EXPECT_EQ(Table.Cell(7, 1), "1");
    EXPECT_EQ(RowTexts(Table, 4), (QStringList{"4", "1", "22", "29", "31", "36", "41", "1"}));
    // The end notification already saw the raised count and the new row.
    EXPECT_TRUE(End.Rows[3].endsWith("|8"));
    EXPECT_EQ(End.Rows[4], "4|1|22|29|31|36|41|1");
}

TEST_F(CalculateTest, RunThatFillsRowEightGrowsTheTableToTenRows) {
    for (int row = 1; row <= 7; ++row)
        List(row, {1, 2, 3, 4, 5, 5 + row}, "1");
    Clock = std::make_unique<TMockClock>([] { return 0u; });
    TCalculate worker({}, TCandidates(), TGame::Loto6(), Table, false, 8);
    StartAndFinish(worker);

    EXPECT_EQ(RowNumbers(Table, 8), (QVector<int>{11, 19, 22, 33, 35, 38}));
    EXPECT_EQ(Table.GridRowCount(), 10);
    EXPECT_EQ(End.RowCount, 10);
    EXPECT_EQ(RowTexts(Table, 9), (QStringList{"9", "", "", "", "", "", "", ""}));
}

TEST_F(CalculateTest, TerminatePendingWhenTheDrawIsNewWritesNothing) {
    TCalculate* running = nullptr;
    // The clock is read on the worker thread at the start of the run: the request is pending
    // from the first draw on, and that draw is new in an empty table.
    Clock = std::make_unique<TMockClock>([&running] {
        running->requestInterruption();
        return 0u;
    });
    TCalculate worker({}, TCandidates(), TGame::Loto6(), Table, false, 1);
    running = &worker;
    QSignalSpy changed(&Table, &QAbstractItemModel::dataChanged);
    StartAndFinish(worker);

    EXPECT_TRUE(End.Seen);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(RowTexts(Table, 1), (QStringList{"1", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Table.GridRowCount(), 9);
}

TEST_F(CalculateTest, TerminatePendingAfterAListedDrawCountsItAndAddsNoRow) {
    // Six candidates allow one combination, listed in row 1.
    List(1, {4, 8, 15, 16, 23, 42}, "1");
    TCalculate* running = nullptr;
    Clock = std::make_unique<TMockClock>([&running] {
        running->requestInterruption();
        return 12345u;
    });
    TCalculate worker({}, OnlyCandidates({4, 8, 15, 16, 23, 42}), TGame::Loto6(), Table, true, 2);
    running = &worker;
    StartAndFinish(worker);

    EXPECT_EQ(Table.Cell(7, 1), "2");
    EXPECT_EQ(End.Rows[1], "1|4|8|15|16|23|42|2");
    EXPECT_EQ(RowTexts(Table, 2), (QStringList{"2", "", "", "", "", "", "", ""}));
}

TEST_F(CalculateTest, CountsReachTheTableDuringTheRunAndAllOfThemBeforeTheEnd) {
    // Every draw is listed, so the run goes on until it is stopped.
    List(1, {4, 8, 15, 16, 23, 42}, "1");
    TCalculate worker({}, OnlyCandidates({4, 8, 15, 16, 23, 42}), TGame::Loto6(), Table, false, 2);
    QObject::connect(
        &worker, &TCalculate::Terminated, &Receiver,
        [this] { End.Rows = QStringList{Table.Cell(7, 1)}; }, Qt::BlockingQueuedConnection);
    worker.start();
    // Counts arrive while the worker still draws.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Table.Count(1) > 1000; }, RunTimeoutMs));
    EXPECT_TRUE(worker.isRunning());
    worker.requestInterruption();
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isFinished(); }, RunTimeoutMs));
    worker.wait();
    AcquireHandOver(&worker);
    const QString atEnd = End.Rows.value(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(atEnd, Table.Cell(7, 1));
    EXPECT_GT(Table.Count(1), 1000u);
    EXPECT_EQ(Table.GridRowCount(), 9);
    EXPECT_EQ(ChangesOffUiThread, 0);
}

// Eight Loto 6 candidates (28 combinations) and seven Mini Loto ones (21): a batch soon draws
// combinations it listed itself, and must count them.
const QVector<int> EightOfLoto6 = {2, 5, 11, 17, 23, 29, 36, 41};
const QVector<int> SevenOfMiniLoto = {1, 3, 9, 14, 22, 28, 30};

TEST_F(CalculateTest, BatchListsWhatItsRunsWouldListFromOneRandomStream) {
    const struct {
        bool MiniLoto;
        bool UsePastData;
        QVector<int> Candidates; // empty: all of the game's numbers
        int Prelisted;
        quint32 Ms;
        int Runs;
    } cases[] = {
        {false, false, EightOfLoto6, 0, 0, 10},
        {false, true, EightOfLoto6, 3, 45296789, 12},
        {false, false, {}, 0, 86399999, 5},
        {false, true, {}, 2, 12345, 100},
        {true, false, SevenOfMiniLoto, 0, 45296789, 15},
        {true, true, SevenOfMiniLoto, 4, 0, 9},
        {true, true, {}, 0, 86399999, 40},
        // A batch of one is the plain run.
        {false, false, EightOfLoto6, 5, 777, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.MiniLoto ? "Mini Loto" : "Loto 6") << ", weighted " << c.UsePastData
                     << ", " << c.Ms << " ms, " << c.Runs << " runs");
        const TGame& game = c.MiniLoto ? TGame::MiniLoto() : TGame::Loto6();
        const TCandidates candidates =
            c.Candidates.isEmpty() ? TCandidates::ForGame(game) : OnlyCandidates(c.Candidates);
        const TPastRows pastRows = c.MiniLoto ? MiniLotoPastRows() : PastRowsOfTheTable();
        QVector<TSimulatedRow> rows;
        for (const QVector<int>& combination :
             FirstCombinations(candidates, game.Count(), c.Prelisted))
            rows.append({combination, 2});
        Table.Reset(game);
        ListAll(rows);
        SimulateBatch(rows, game, candidates, pastRows, c.UsePastData, c.Ms, c.Runs);

        End = TEndView();
        Clock = std::make_unique<TMockClock>(c.Ms);
        TCalculate worker(pastRows, candidates, game, Table, c.UsePastData, c.Prelisted + 1);
        worker.SetRunCount(c.Runs, 10000000);
        StartAndFinish(worker);

        ExpectRows(rows);
        EXPECT_EQ(worker.ListedCount(), c.Runs);
        EXPECT_FALSE(worker.RanOutOfCombinations());
        EXPECT_EQ(End.Rows, AllRows());
    }
}

TEST_F(CalculateTest, StopDuringABatchEndsItAfterTheRowBeingWritten) {
    const TCandidates candidates = OnlyCandidates(EightOfLoto6);
    QVector<TSimulatedRow> rows;
    SimulateBatch(rows, TGame::Loto6(), candidates, {}, false, 45296789, 3);

    Clock = std::make_unique<TMockClock>(45296789u);
    TCalculate worker({}, candidates, TGame::Loto6(), Table, false, 1);
    worker.SetRunCount(10, 28);
    // The table's own (blocking) connection was made first: the request comes once the third
    // row is in the table, while the worker is still in its third run.
    int found = 0;
    QObject::connect(
        &worker, &TCalculate::CombinationFound, &worker,
        [&] {
            if (++found == 3)
                worker.requestInterruption();
        },
        Qt::DirectConnection);
    StartAndFinish(worker);

    ExpectRows(rows);
    EXPECT_EQ(found, 3);
    EXPECT_EQ(worker.ListedCount(), 3);
    EXPECT_FALSE(worker.RanOutOfCombinations());
}

TEST_F(CalculateTest, BatchListsNoMoreThanRemainsAndSaysItRanOut) {
    // Six Mini Loto candidates allow 6 combinations; 4 are listed before the batch.
    const QVector<int> six = {4, 8, 15, 16, 23, 30};
    const TCandidates candidates = OnlyCandidates(six);
    const struct {
        int Runs;
        qint64 Remaining;
        int Listed;
        bool RanOut;
    } cases[] = {
        {5, 2, 2, true}, {100, 2, 2, true}, {2, 2, 2, false}, {1, 2, 1, false}, {3, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Runs << " runs, " << c.Remaining << " remaining");
        QVector<TSimulatedRow> rows;
        for (const QVector<int>& combination : FirstCombinations(candidates, 5, 4))
            rows.append({combination, 1});
        Table.Reset(TGame::MiniLoto());
        ListAll(rows);
        SimulateBatch(rows, TGame::MiniLoto(), candidates, {}, false, 2024, c.Listed);

        End = TEndView();
        Clock = std::make_unique<TMockClock>(2024u);
        TCalculate worker({}, candidates, TGame::MiniLoto(), Table, false, 5);
        worker.SetRunCount(c.Runs, c.Remaining);
        StartAndFinish(worker);

        ExpectRows(rows);
        EXPECT_EQ(worker.ListedCount(), c.Listed);
        EXPECT_EQ(worker.RanOutOfCombinations(), c.RanOut);
    }
}

TShapeFilter Filter(std::initializer_list<std::pair<TShape, TShapeSpan>> ranges) {
    TShapeFilter filter;
    for (const auto& range : ranges)
        filter.SetRange(range.first, range.second);
    return filter;
}

// A filtered batch lists and counts what the batch without a filter would, from the same seed,
// with every draw outside the filter taken out of the stream; with an empty filter it is the
// batch of today.
TEST_F(CalculateTest, FilteredBatchListsTheStreamLessTheDrawsOutsideTheFilter) {
    const TShapeFilter sumAndOdd = Filter({{TShape::Sum, {120, 150}}, {TShape::Odd, {3, 3}}});
    const struct {
        bool MiniLoto;
        bool UsePastData;
        QVector<int> Candidates; // empty: all of the game's numbers
        int Prelisted;
        quint32 Ms;
        int Runs;
        TShapeFilter Filter;
    } cases[] = {
        {false, false, {}, 0, 45296789, 30, sumAndOdd},
        {false, true, {}, 2, 0, 30, sumAndOdd},
        // 13 of the 28 combinations hold five or six odd numbers: the batch draws them again.
        {false, false, EightOfLoto6, 0, 86399999, 8, Filter({{TShape::Odd, {5, 6}}})},
        {false, true, EightOfLoto6, 3, 2024, 6, Filter({{TShape::Odd, {5, 6}}})},
        {true, true, SevenOfMiniLoto, 1, 12345, 5, Filter({{TShape::Sum, {60, 80}}})},
        // Mini Loto's newest past row is 1 3 9 17 28.
        {true, false, {}, 0, 777, 20, Filter({{TShape::Previous, {1, 5}}})},
        {false, false, {}, 0, 45296789, 5, TShapeFilter()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.MiniLoto ? "Mini Loto" : "Loto 6") << ", weighted "
                                        << c.UsePastData << ", " << c.Ms << " ms, " << c.Runs
                                        << " runs, " << c.Filter.Text().toStdString());
        const TGame& game = c.MiniLoto ? TGame::MiniLoto() : TGame::Loto6();
        const TCandidates candidates =
            c.Candidates.isEmpty() ? TCandidates::ForGame(game) : OnlyCandidates(c.Candidates);
        const TPastRows pastRows = c.MiniLoto ? MiniLotoPastRows() : PastRowsOfTheTable();
        QVector<TSimulatedRow> rows;
        for (const QVector<int>& combination :
             FirstCombinations(candidates, game.Count(), c.Prelisted))
            rows.append({combination, 2});
        Table.Reset(game);
        ListAll(rows);
        QVector<TSimulatedRow> unfiltered = rows;
        SimulateBatch(rows, game, candidates, pastRows, c.UsePastData, c.Ms, c.Runs, c.Filter);
        SimulateBatch(unfiltered, game, candidates, pastRows, c.UsePastData, c.Ms, c.Runs);
        // The filter changes what is listed, so the case tells a filtered batch from another.
        int same = 0;
        for (int i = c.Prelisted; i < rows.size(); ++i)
            same += rows[i].Numbers == unfiltered[i].Numbers ? 1 : 0;
        EXPECT_EQ(same < c.Runs, c.Filter.IsActive());

        End = TEndView();
        Clock = std::make_unique<TMockClock>(c.Ms);
        TCalculate worker(pastRows, candidates, game, Table, c.UsePastData, c.Prelisted + 1);
        worker.SetRunCount(c.Runs, 10000000);
        worker.SetFilter(c.Filter);
        StartAndFinish(worker);

        ExpectRows(rows);
        EXPECT_EQ(worker.ListedCount(), c.Runs);
    }
}

// A filter that no combination of the candidates passes: the run ends at once with nothing
// drawn, as with too few candidates.
TEST_F(CalculateTest, FilterThatLeavesNothingEndsTheRunAtOnce) {
    List(1, {2, 5, 11, 17, 23, 29}, "3");
    Clock = std::make_unique<TMockClock>(45296789u);
    TCalculate worker({}, OnlyCandidates(EightOfLoto6), TGame::Loto6(), Table, false, 2);
    worker.SetRunCount(5, 10);
    worker.SetFilter(Filter({{TShape::Odd, {0, 3}}}));
    QSignalSpy changed(&Table, &QAbstractItemModel::dataChanged);
    StartAndFinish(worker);

    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(worker.ListedCount(), 0);
    EXPECT_EQ(Table.Count(1), 3u);
    EXPECT_EQ(RowTexts(Table, 2), (QStringList{"2", "", "", "", "", "", "", ""}));
}

TEST_F(CalculateTest, FreeOnTerminateDeletesTheWorkerAfterItsRun) {
    Clock = std::make_unique<TMockClock>([] { return 0u; });
    QPointer<TCalculate> worker =
        new TCalculate({}, TCandidates(), TGame::Loto6(), Table, false, 1);
    worker->SetFreeOnTerminate(true);
    worker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isNull(); }, RunTimeoutMs));
    EXPECT_EQ(RowNumbers(Table, 1), (QVector<int>{11, 19, 22, 33, 35, 38}));
}

} // namespace
