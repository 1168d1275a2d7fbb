// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ResultTable.h"
#include "common/TestGames.h"

#include "calc/Selection.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

int RowOf(const TResultTable& table, const int* combination) {
    return table.Index().Row(combination, table.NumberCount());
}

class ResultTableTest : public ::testing::Test {
protected:
    ResultTableTest()
        : Tester(&Table, QAbstractItemModelTester::FailureReportingMode::Fatal),
          CurrentCell(&Table, &TGridModel::CurrentCellRequested) {}

    QStringList RowTexts(int row) const {
        QStringList texts;
        for (int col = 0; col < Table.GridColCount(); ++col)
            texts << Table.Cell(col, row);
        return texts;
    }

    QStringList AllRows() const {
        QStringList rows;
        for (int row = 0; row < Table.GridRowCount(); ++row)
            rows << RowTexts(row).join('|');
        return rows;
    }

    // Lists the combination in row `row` with the given count, as a table written earlier.
    void Write(int row, const QVector<int>& numbers, const QString& count) {
        for (int i = 0; i < numbers.size(); ++i)
            Table.SetCell(i + 1, row, QString::number(numbers[i]));
        Table.SetCell(Table.GridColCount() - 1, row, count);
    }

    TResultTable Table;
    QAbstractItemModelTester Tester;
    QSignalSpy CurrentCell;
};

TEST_F(ResultTableTest, ResetGivesHeadingsAndEightNumberedEmptyRows) {
    const struct {
        int LotoCols;
        QStringList Headings;
    } cases[] = {
        {7, {"", "No1", "No2", "No3", "No4", "No5", "No6", QStringLiteral("出現回数")}},
        {6, {"", "No1", "No2", "No3", "No4", "No5", QStringLiteral("出現回数")}},
    };
    for (const auto& c : cases) {
        Write(2, {1, 2, 3, 4, 5}, "4");
        Table.Reset(GameWithLotoCols(c.LotoCols));
        EXPECT_EQ(Table.GridRowCount(), 9);
        EXPECT_EQ(Table.GridColCount(), c.LotoCols + 1);
        EXPECT_EQ(RowTexts(0), c.Headings);
        for (int row = 1; row <= 8; ++row) {
            QStringList expected(c.LotoCols + 1, QString());
            expected[0] = QString::number(row);
            EXPECT_EQ(RowTexts(row), expected);
        }
        // Row 0 and column 0 reach the views through the headers.
        EXPECT_EQ(Table.rowCount(), 8);
        EXPECT_EQ(Table.columnCount(), c.LotoCols);
        EXPECT_EQ(Table.headerData(c.LotoCols - 1, Qt::Horizontal).toString(),
                  QStringLiteral("出現回数"));
        EXPECT_EQ(Table.headerData(7, Qt::Vertical).toString(), "8");
    }
}

TEST_F(ResultTableTest, AddCombinationWritesTheRowWithCountOneAndMovesTheCurrentCell) {
    const int combination[] = {3, 12, 25, 31, 40, 41};
    EXPECT_EQ(RowOf(Table, combination), -1);
    EXPECT_EQ(Table.AddCombination(1, combination), 2);
    EXPECT_EQ(RowTexts(1), (QStringList{"1", "3", "12", "25", "31", "40", "41", "1"}));
    EXPECT_EQ(RowOf(Table, combination), 1);
    EXPECT_EQ(Table.GridRowCount(), 9);
    ASSERT_EQ(CurrentCell.size(), 1);
    EXPECT_EQ(CurrentCell[0], (QList<QVariant>{1, 2}));
}

TEST_F(ResultTableTest, FillingTheLastRowGrowsTheTableByOneNumberedEmptyRow) {
    QSignalSpy inserted(&Table, &QAbstractItemModel::rowsInserted);
    int nextRow = 1;
    for (int i = 0; i < 8; ++i) {
        const int combination[] = {1, 2, 3, 4, 5, 6 + i};
        nextRow = Table.AddCombination(nextRow, combination);
        EXPECT_EQ(Table.GridRowCount(), i < 7 ? 9 : 10) << "after row " << i + 1;
    }
    EXPECT_EQ(nextRow, 9);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 8); // model row 8 = grid row 9
    EXPECT_EQ(RowTexts(9), (QStringList{"9", "", "", "", "", "", "", ""}));
    EXPECT_EQ(CurrentCell.last(), (QList<QVariant>{1, 9}));

    const int next[] = {1, 2, 3, 4, 5, 20};
    EXPECT_EQ(Table.AddCombination(nextRow, next), 10);
    EXPECT_EQ(Table.GridRowCount(), 11);
    EXPECT_EQ(Table.Cell(0, 10), "10");
}

TEST_F(ResultTableTest, IndexFindsOnlyTheRowOfTheSameCombination) {
    Write(1, {1, 2, 3, 4, 5, 6}, "1");
    Write(2, {3, 12, 25, 31, 40, 41}, "7");
    Write(3, {3, 12, 25, 31, 40, 42}, "1");
    const int listed[] = {3, 12, 25, 31, 40, 41};
    EXPECT_EQ(RowOf(Table, listed), 2);
    const int unlisted[] = {3, 12, 25, 31, 40, 43};
    EXPECT_EQ(RowOf(Table, unlisted), -1);
    // Numbers the index cannot hold are never listed.
    const int outside[] = {0, 12, 25, 31, 40, 41};
    EXPECT_EQ(RowOf(Table, outside), -1);
}

TEST_F(ResultTableTest, RowWithAnEmptyNumberCellMatchesNothing) {
    Write(1, {3, 12, 25, 31, 40, 41}, "2");
    Table.SetCell(4, 1, QString());
    const int combination[] = {3, 12, 25, 31, 40, 41};
    EXPECT_EQ(RowOf(Table, combination), -1);
}

TEST_F(ResultTableTest, FirstOfTwoEqualRowsIsFoundAndTheOtherTakesOverWhenItChanges) {
    Write(5, {1, 2, 3, 4, 5, 6}, "1");
    Write(2, {1, 2, 3, 4, 5, 6}, "1");
    const int combination[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(RowOf(Table, combination), 2);
    Table.SetCell(6, 2, "7");
    EXPECT_EQ(RowOf(Table, combination), 5);
}

TEST_F(ResultTableTest, RowsThatNoDrawGivesAreStillFound) {
    // Numbers above 43 or out of order can only be written cell by cell; the index keeps them
    // all the same.
    Write(1, {6, 5, 4, 3, 2, 1}, "1");
    Write(2, {1, 2, 3, 4, 5, 50}, "1");
    const int reversed[] = {6, 5, 4, 3, 2, 1};
    const int high[] = {1, 2, 3, 4, 5, 50};
    const int ascending[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(RowOf(Table, reversed), 1);
    EXPECT_EQ(RowOf(Table, high), 2);
    EXPECT_EQ(RowOf(Table, ascending), -1);
}

// Without the model tester, which re-reads the whole model at every change.
TEST(ResultTableIndexTest, AgreesWithTheListedRowsForManyDraws) {
    TResultTable table;
    for (int lotoCols : {7, 6}) {
        table.Reset(GameWithLotoCols(lotoCols));
        const int k = lotoCols - 1;
        const TCandidates candidates = TCandidates::ForGame(GameWithLotoCols(lotoCols));
        TRandomSource random;
        random.RandomSeed = 4242;
        QHash<QVector<int>, int> listed;
        int nextRow = 1;
        int combination[6];
        for (int i = 0; i < 3000; ++i) {
            SelectUniform(random, candidates, GameWithLotoCols(lotoCols), combination);
            const QVector<int> numbers(combination, combination + k);
            if (!listed.contains(numbers)) {
                listed.insert(numbers, nextRow);
                nextRow = table.AddCombination(nextRow, combination);
            }
        }
        // Mini Loto's 3000 draws of 169911 combinations repeat some; Loto 6 hardly any.
        for (int i = 0; i < 20000; ++i) {
            SelectUniform(random, candidates, GameWithLotoCols(lotoCols), combination);
            const QVector<int> numbers(combination, combination + k);
            ASSERT_EQ(RowOf(table, combination), listed.value(numbers, -1)) << i;
        }
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            ASSERT_EQ(RowOf(table, it.key().constData()), it.value());
    }
}

TEST_F(ResultTableTest, RaiseCountsAddsBatchesAndStopsAtTheLargestCount) {
    Write(1, {1, 2, 3, 4, 5, 6}, "1");
    Write(2, {1, 2, 3, 4, 5, 7}, "18446744073709551613");
    Write(3, {1, 2, 3, 4, 5, 8}, "1");
    QSignalSpy changed(&Table, &QAbstractItemModel::dataChanged);
    Table.RaiseCounts(Table.Generation(), {{3, 4}, {1, 1}, {2, 5}});
    EXPECT_EQ(Table.Cell(7, 1), "2");
    EXPECT_EQ(Table.Cell(7, 2), "18446744073709551615");
    EXPECT_EQ(Table.Cell(7, 3), "5");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), Table.GridIndex(7, 1));
    EXPECT_EQ(changed[0][1].toModelIndex(), Table.GridIndex(7, 3));

    Table.RaiseCounts(Table.Generation(), {{2, 1}});
    EXPECT_EQ(Table.Cell(7, 2), "18446744073709551615");
}

// What a run hands back carries the generation of the table it started on: once the table has
// been reset or its combinations changed, the run's counts and its new row are dropped.
TEST_F(ResultTableTest, ResultsOfARunBegunBeforeAChangeAreDropped) {
    const QVector<int> listed = {1, 2, 3, 4, 5, 6};
    const QVector<int> found = {7, 8, 9, 10, 11, 12};
    const struct {
        const char* Change;
        std::function<void(TResultTable&)> Apply;
    } cases[] = {
        {"reset", [](TResultTable& t) { t.Reset(TGame::Loto6()); }},
        {"game", [](TResultTable& t) { t.Reset(TGame::MiniLoto()); }},
        {"row count", [](TResultTable& t) { t.SetGridRowCount(20); }},
        {"number", [](TResultTable& t) { t.SetCell(3, 1, "33"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        Table.Reset(TGame::Loto6());
        Write(1, listed, "1");
        const quint64 run = Table.Generation();
        c.Apply(Table);
        const QStringList before = AllRows();
        Table.RaiseCounts(run, {{1, 5}});
        Table.ListCombination(run, 2, found);
        EXPECT_EQ(AllRows(), before);
    }
    // The same hand-overs on an unchanged table arrive.
    Table.Reset(TGame::Loto6());
    Write(1, listed, "1");
    const quint64 run = Table.Generation();
    Table.RaiseCounts(run, {{1, 5}});
    Table.ListCombination(run, 2, found);
    EXPECT_EQ(Table.Cell(7, 1), "6");
    EXPECT_EQ(RowTexts(2), (QStringList{"2", "7", "8", "9", "10", "11", "12", "1"}));
    // A new row is what the run expects: it starts no new generation.
    EXPECT_EQ(Table.Generation(), run);
}

TEST_F(ResultTableTest, HeadingsAndRowNumbersFollowTheShape) {
    Table.SetCell(3, 0, "X");
    Table.SetCell(0, 4, "X");
    EXPECT_EQ(Table.Cell(3, 0), "No3");
    EXPECT_EQ(Table.Cell(0, 4), "4");
    EXPECT_EQ(Table.Cell(0, 0), "");

    // Another column count is another game.
    Write(1, {1, 2, 3, 4, 5, 6}, "3");
    Table.SetGridColCount(7);
    EXPECT_EQ(RowTexts(0),
              (QStringList{"", "No1", "No2", "No3", "No4", "No5", QStringLiteral("出現回数")}));
    EXPECT_EQ(RowTexts(1), (QStringList{"1", "", "", "", "", "", ""}));
    const int combination[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(RowOf(Table, combination), -1);
}

TEST_F(ResultTableTest, RowCountChangesNumberNewRowsAndDropTheIndexOfRemovedOnes) {
    Write(3, {1, 2, 3, 4, 5, 6}, "1");
    Write(7, {7, 8, 9, 10, 11, 12}, "1");
    Table.SetGridRowCount(12);
    EXPECT_EQ(Table.rowCount(), 11);
    EXPECT_EQ(RowTexts(11), (QStringList{"11", "", "", "", "", "", "", ""}));
    Table.SetGridRowCount(5);
    const int kept[] = {1, 2, 3, 4, 5, 6};
    const int dropped[] = {7, 8, 9, 10, 11, 12};
    EXPECT_EQ(RowOf(Table, kept), 3);
    EXPECT_EQ(RowOf(Table, dropped), -1);
    Table.SetGridRowCount(9);
    EXPECT_EQ(RowTexts(7), (QStringList{"7", "", "", "", "", "", "", ""}));
    EXPECT_EQ(RowOf(Table, dropped), -1);
}

TEST_F(ResultTableTest, ModelCellsShowTheTypedValues) {
    const int combination[] = {2, 9, 10, 28, 33, 43};
    Table.AddCombination(1, combination);
    EXPECT_EQ(Table.data(Table.index(0, 0)).toString(), "2");
    EXPECT_EQ(Table.data(Table.index(0, 6)).toString(), "1");
    EXPECT_EQ(Table.data(Table.index(1, 0)).toString(), "");
}

quint64 Bits(const QVector<int>& numbers) {
    quint64 bits = 0;
    for (int number : numbers)
        bits |= quint64(1) << number;
    return bits;
}

// A check is shown beside the runs' data and goes without a trace: the numbers, counts, index and
// generation stay, only the 等級 column and the marks come and go.
TEST_F(ResultTableTest, CheckShowsAGradeColumnAndMarksAndGoesWithoutATrace) {
    for (const TGame* game : {&TGame::Loto6(), &TGame::MiniLoto()}) {
        SCOPED_TRACE(game->ListName().toStdString());
        Table.Reset(*game);
        const int k = game->Count();
        const int a[] = {2, 8, 10, 13, 27, 30};
        const int b[] = {1, 3, 5, 7, 9, 11};
        Table.AddCombination(1, a);
        Table.AddCombination(2, b);
        Table.SetCell(k + 1, 2, "12");
        const QStringList before = AllRows();
        const quint64 generation = Table.Generation();
        QSignalSpy changed(&Table, &TResultTable::CheckChanged);

        // 40 is no number of row 1: it marks nothing.
        Table.ShowCheck({{QStringLiteral("3等"), QString()}, {Bits({8, 13, 40}), 0}, "summary"});
        EXPECT_TRUE(Table.HasCheck());
        EXPECT_EQ(Table.CheckSummary(), "summary");
        EXPECT_EQ(Table.GridColCount(), k + 3);
        EXPECT_EQ(Table.columnCount(), k + 2);
        EXPECT_EQ(Table.NumberCount(), k);
        EXPECT_EQ(Table.Cell(k + 2, 0), QStringLiteral("等級"));
        EXPECT_EQ(Table.Cell(k + 1, 0), QStringLiteral("出現回数"));
        EXPECT_EQ(Table.headerData(k + 1, Qt::Horizontal).toString(), QStringLiteral("等級"));
        EXPECT_EQ(Table.Cell(k + 2, 1), QStringLiteral("3等"));
        EXPECT_EQ(Table.Cell(k + 2, 2), QString());
        EXPECT_EQ(Table.Cell(k + 2, 3), QString());
        EXPECT_EQ(Table.Cell(k + 1, 2), "12");
        // 8 and 13 are in row 1, as the 2nd and 4th numbers; nothing is marked in row 2, nor
        // in the count or grade columns.
        for (int row = 1; row <= 3; ++row) {
            for (int col = 0; col <= k + 2; ++col) {
                const bool expected = row == 1 && (col == 2 || col == 4);
                EXPECT_EQ(Table.IsMarked(col, row), expected) << col << " " << row;
            }
        }
        EXPECT_EQ(Table.Generation(), generation);
        EXPECT_EQ(RowOf(Table, a), 1);
        EXPECT_EQ(RowOf(Table, b), 2);

        // A second check replaces the first.
        Table.ShowCheck({{QString(), QStringLiteral("5等")}, {0, Bits({1, 3, 5})}, "again"});
        EXPECT_EQ(Table.GridColCount(), k + 3);
        EXPECT_EQ(Table.Cell(k + 2, 1), QString());
        EXPECT_EQ(Table.Cell(k + 2, 2), QStringLiteral("5等"));
        EXPECT_FALSE(Table.IsMarked(2, 1));
        EXPECT_TRUE(Table.IsMarked(3, 2));
        // Writing the grade column changes nothing.
        Table.SetCell(k + 2, 1, QStringLiteral("1等"));
        EXPECT_EQ(Table.Cell(k + 2, 1), QString());

        Table.RemoveCheck();
        EXPECT_FALSE(Table.HasCheck());
        EXPECT_EQ(Table.CheckSummary(), QString());
        EXPECT_EQ(AllRows(), before);
        EXPECT_EQ(Table.GridColCount(), k + 2);
        EXPECT_FALSE(Table.IsMarked(3, 2));
        EXPECT_EQ(Table.Generation(), generation);
        EXPECT_EQ(RowOf(Table, a), 1);
        EXPECT_EQ(changed.size(), 3);
        Table.RemoveCheck();
        EXPECT_EQ(changed.size(), 3);
    }
}

// A check describes the combinations listed when it was made: whatever changes them removes it;
// counts are no part of it.
TEST_F(ResultTableTest, ChangeOfTheListedCombinationsRemovesTheCheck) {
    const int more[] = {7, 8, 9, 10, 11, 12};
    const struct {
        const char* Change;
        std::function<void(TResultTable&)> Apply;
        bool Removes;
    } cases[] = {
        {"reset", [](TResultTable& t) { t.Reset(TGame::Loto6()); }, true},
        {"game", [](TResultTable& t) { t.SetGridColCount(7); }, true},
        {"new row", [&more](TResultTable& t) { t.AddCombination(2, more); }, true},
        {"number", [](TResultTable& t) { t.SetCell(3, 1, "33"); }, true},
        {"fewer rows", [](TResultTable& t) { t.SetGridRowCount(5); }, true},
        {"more rows", [](TResultTable& t) { t.SetGridRowCount(20); }, false},
        {"counts",
         [](TResultTable& t) {
             t.RaiseCounts(t.Generation(), {{1, 5}});
         },
         false},
        {"count cell", [](TResultTable& t) { t.SetCell(7, 1, "9"); }, false},
        // The columns as shown, the check's included, are no new shape.
        {"same columns", [](TResultTable& t) { t.SetGridColCount(9); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        Table.Reset(TGame::Loto6());
        Write(1, {1, 2, 3, 4, 5, 6}, "1");
        Table.ShowCheck({{QStringLiteral("1等")}, {Bits({1, 2, 3, 4, 5, 6})}, "summary"});
        QSignalSpy changed(&Table, &TResultTable::CheckChanged);
        c.Apply(Table);
        EXPECT_EQ(Table.HasCheck(), !c.Removes);
        EXPECT_EQ(changed.size(), c.Removes ? 1 : 0);
        EXPECT_EQ(Table.GridColCount(), Table.NumberCount() + (c.Removes ? 2 : 3));
        EXPECT_EQ(Table.IsMarked(1, 1), !c.Removes && Table.Cell(1, 1) == "1");
    }
}

TEST_F(ResultTableTest, CombinationGivesTheNumbersOfListedRowsOnly) {
    Write(1, {4, 8, 15, 16, 23, 42}, "1");
    Write(2, {4, 8, 15}, "");
    int numbers[6] = {};
    ASSERT_TRUE(Table.Combination(1, numbers));
    EXPECT_EQ(QVector<int>(numbers, numbers + 6), (QVector<int>{4, 8, 15, 16, 23, 42}));
    for (int row : {0, 2, 3, 9, -1})
        EXPECT_FALSE(Table.Combination(row, numbers)) << row;
    EXPECT_EQ(Table.CountCol(), 7);
}

} // namespace
