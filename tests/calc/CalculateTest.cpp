#include "calc/CalculateUnit.h"

#include "calc/ResultTable.h"
#include "common/MockClock.h"
#include "tables/MemoryGrid.h"

#include "CalcTestSupport.h"
#include <QAbstractItemModelTester>
#include <QCoreApplication>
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

// The past-data table of the weighted runs: three complete rows (3 in all of them, 12 in two),
// one row still being typed and empty rows.
TPastRows PastRowsOfTheTable() {
    TMemoryGrid grid(7, 11);
    const QStringList rows[] = {
        {"3", "12", "25", "31", "40", "41"},
        {"1", "2", "3", "4", "5", "6"},
        {"5", "9", "", "", "", ""},
        {"3", "7", "12", "19", "28", "43"},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c)
            grid.SetCells(c + 1, r + 1, rows[r][c]);
    }
    return CompletePastRows(grid);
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
    const QString atEnd = End.Rows.value(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(atEnd, Table.Cell(7, 1));
    EXPECT_GT(Table.Count(1), 1000u);
    EXPECT_EQ(Table.GridRowCount(), 9);
    EXPECT_EQ(ChangesOffUiThread, 0);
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
