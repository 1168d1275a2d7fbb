// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PastDataModel.h"

#include "game/Game.h"
#include "store/PreservateData.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

using TDraws = std::vector<std::vector<int>>;

// Builds count draws of k numbers each from 1 + (i * 7 + c * 5) % 31, so every number lies in
// 1..31 and the same arguments always give the same draws; draw 0 starts 1, 6, 11, and number 2 of
// draw 1 is 1 + 17 % 31 = 18.
TDraws Draws(int count, int k) {
    TDraws draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::vector<int> draw;
        draw.reserve(static_cast<std::size_t>(k));
        for (int c = 0; c < k; ++c)
            draw.push_back(1 + (i * 7 + c * 5) % 31);
        draws.push_back(draw);
    }
    return draws;
}

// Adds the draws in vector order; the game decides how many ints Add reads from each draw's data.
void AddDraws(TPreservateData& store, const TGame& game, const TDraws& draws) {
    for (const std::vector<int>& draw : draws)
        store.Add(game, draw.data());
}

// Reads back every draw stored for the game in store order, so the tests can compare the store
// with the table's order.
TDraws StoredDraws(const TPreservateData& store, const TGame& game) {
    TDraws draws;
    for (int i = 0; i < store.Count(game); ++i) {
        std::vector<int> draw(game.Count());
        store.Get(game, i, draw.data());
        draws.push_back(draw);
    }
    return draws;
}

// Number columns start at 1 because column 0 holds the row numbers; numbers[c] goes to column c +
// 1, one SetCell per cell, as typing would, so a shorter vector leaves the row incomplete.
void TypeRow(TPastDataModel& model, int row, const std::vector<int>& numbers) {
    for (std::size_t c = 0; c < numbers.size(); ++c)
        model.SetCell(static_cast<int>(c) + 1, row, QString::number(numbers[c]));
}

// Every number cell of the table, row by row ("" for an empty cell).
std::vector<QStringList> NumberCells(const TPastDataModel& model) {
    // Row 0 is the heading row, so the rows start at 1; columns 1..Count are the number cells.
    std::vector<QStringList> rows;
    for (int r = 1; r < model.GridRowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= model.Game().Count(); ++c)
            cells << model.Cell(c, r);
        rows.push_back(cells);
    }
    return rows;
}

TEST(PastDataModelTest, ShowsTheGamesDrawsWithEmptyRowsBelow) {
    const struct {
        int Draws;
        int Rows;
        int FirstEmptyRow;
    } cases[] = {{0, 11, 1}, {1, 11, 2}, {9, 11, 10}, {10, 12, 11}, {12, 14, 13}};
    for (const TGame* game : {&TGame::Loto6(), &TGame::MiniLoto()}) {
        const TGame& other = game->Other();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << game->Count() << " numbers, " << c.Draws);
            TPreservateData store;
            const TDraws draws = Draws(c.Draws, game->Count());
            AddDraws(store, *game, draws);
            AddDraws(store, other, Draws(3, other.Count())); // must not show
            TPastDataModel model;
            model.Show(&store, *game, 11);

            ASSERT_EQ(model.GridRowCount(), c.Rows);
            EXPECT_EQ(model.GridColCount(), game->LotoCols());
            // Cell (0, 0) is the empty corner, and row 0 names the number columns No1 to No
            // followed by the game's count.
            EXPECT_EQ(model.Cell(0, 0), QString());
            EXPECT_EQ(model.Cell(1, 0), QStringLiteral("No1"));
            EXPECT_EQ(model.Cell(game->Count(), 0), QStringLiteral("No%1").arg(game->Count()));
            // Column 0 numbers the rows from 1; only rows 1..Draws are stored and show their draw,
            // and every row below them is empty.
            for (int r = 1; r < model.GridRowCount(); ++r) {
                EXPECT_EQ(model.Cell(0, r), QString::number(r));
                EXPECT_EQ(model.IsStored(r), r <= c.Draws) << "row " << r;
                for (int col = 1; col <= game->Count(); ++col)
                    EXPECT_EQ(model.Cell(col, r),
                              r <= c.Draws ? QString::number(draws[r - 1][col - 1]) : QString())
                        << "row " << r << " col " << col;
            }
            EXPECT_EQ(model.FirstRowWithoutFirstNumber(), c.FirstEmptyRow);
        }
    }
}

TEST(PastDataModelTest, TheStoreHoldsExactlyTheCompleteRowsInTableOrder) {
    const TGame& game = TGame::Loto6();
    TPreservateData store;
    const TDraws draws = Draws(4, 6);
    AddDraws(store, TGame::MiniLoto(), Draws(2, 5));
    const TDraws otherBefore = StoredDraws(store, TGame::MiniLoto());
    TPastDataModel model;
    // The tester watches the model's signals while cells are typed and only warns on
    // inconsistencies, so the expectations below still decide the result.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.Show(&store, game, 11);

    // Row 3 typed complete while rows 1 and 2 are still empty becomes the only stored draw.
    TypeRow(model, 3, draws[2]);
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[2]}));
    // A row still being typed is no draw; when it is complete it goes before the rows below it.
    TypeRow(model, 1, {draws[0][0], draws[0][1], draws[0][2]});
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[2]}));
    EXPECT_FALSE(model.IsStored(1));
    EXPECT_EQ(model.Cell(2, 1), QString::number(draws[0][1]));
    TypeRow(model, 1, draws[0]);
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[0], draws[2]}));
    // A duplicate is a draw like any other, and the last row counts too.
    TypeRow(model, 2, draws[0]);
    TypeRow(model, 10, draws[3]);
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[0], draws[0], draws[2], draws[3]}));

    // A changed number changes the stored draw; an emptied cell takes the row out and keeps the
    // rest of its numbers on screen.
    model.SetCell(4, 2, QStringLiteral("40"));
    // The stored draws in table order are those of rows 1, 2, 3 and 10, so column 4 of row 2 is
    // index 3 of the second draw.
    TDraws expected = {draws[0], draws[0], draws[2], draws[3]};
    expected[1][3] = 40;
    EXPECT_EQ(StoredDraws(store, game), expected);
    model.SetCell(6, 3, QString());
    // Row 3's draw is third in table order, so emptying its sixth cell removes index 2, while its
    // other five cells and row 10 keep what was typed.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(StoredDraws(store, game), expected);
    EXPECT_EQ(model.Cell(5, 3), QString::number(draws[2][4]));
    EXPECT_EQ(model.Cell(6, 3), QString());
    EXPECT_EQ(model.Cell(1, 10), QString::number(draws[3][0]));
    // Typed back, it takes its old place.
    model.SetCell(6, 3, QString::number(draws[2][5]));
    expected.insert(expected.begin() + 2, draws[2]);
    EXPECT_EQ(StoredDraws(store, game), expected);

    EXPECT_EQ(StoredDraws(store, TGame::MiniLoto()), otherBefore);
    // Typing into the last row, 10, leaves the table at the 11 rows Show gave it.
    EXPECT_EQ(model.GridRowCount(), 11);
}

TEST(PastDataModelTest, ReloadDropsTheRowsThatAreNoDrawsAndKeepsTheRowCount) {
    const TGame& game = TGame::MiniLoto();
    TPreservateData store;
    const TDraws draws = Draws(3, 5);
    AddDraws(store, game, {draws[0]});
    TPastDataModel model;
    model.Show(&store, game, 11);
    // Grows the table to 15 rows, so Reload must keep more rows than the three draws need.
    model.SetGridRowCount(15);
    TypeRow(model, 5, {1, 2});
    TypeRow(model, 7, draws[1]);
    AddDraws(store, game, {draws[2]}); // an import adds to the store

    // Reload refills the table from the store. Rows 1..3 get the three stored draws in store
    // order: row 7's draw was stored second, after row 1, and moves up to row 2. The partial row 5
    // is no draw and is dropped.
    model.Reload();
    EXPECT_EQ(model.GridRowCount(), 15);
    std::vector<QStringList> expected(14, QStringList(5, QString()));
    for (int r = 0; r < 3; ++r) {
        const std::vector<int>& draw = r == 0 ? draws[0] : r == 1 ? draws[1] : draws[2];
        for (int c = 0; c < 5; ++c)
            expected[r][c] = QString::number(draw[c]);
    }
    EXPECT_EQ(NumberCells(model), expected);
    EXPECT_EQ(model.FirstRowWithoutFirstNumber(), 4);
}

TEST(PastDataModelTest, RowsDroppedFromTheBottomLeaveTheStore) {
    const TGame& game = TGame::Loto6();
    TPreservateData store;
    const TDraws draws = Draws(12, 6);
    AddDraws(store, game, draws);
    TPastDataModel model;
    model.Show(&store, game, 11);
    // Twelve draws need 1 + 12 + 1 = 14 rows, which is more than the 11 asked for.
    ASSERT_EQ(model.GridRowCount(), 14);
    // Cutting to 11 rows keeps rows 1..10, so the draws of rows 11 and 12 leave the store.
    model.SetGridRowCount(11);
    EXPECT_EQ(StoredDraws(store, game), TDraws(draws.begin(), draws.begin() + 10));
}

TEST(PastDataModelTest, CellsTakeDecimalIntegersOfThirtyTwoBitsOnly) {
    const struct {
        QString Text;
        QString Shown; // what the cell shows afterwards (it held "9")
    } cases[] = {
        {QStringLiteral("43"), QStringLiteral("43")},
        {QStringLiteral("007"), QStringLiteral("7")},
        {QStringLiteral("-5"), QStringLiteral("-5")},
        {QStringLiteral("+5"), QStringLiteral("5")},
        {QStringLiteral("2147483647"), QStringLiteral("2147483647")},
        {QStringLiteral("-2147483648"), QStringLiteral("-2147483648")},
        {QStringLiteral("2147483648"), QStringLiteral("9")},
        {QStringLiteral("-2147483649"), QStringLiteral("9")},
        {QStringLiteral("99999999999999999999"), QStringLiteral("9")},
        {QStringLiteral("1a"), QStringLiteral("9")},
        {QStringLiteral(" 5"), QStringLiteral("9")},
        {QStringLiteral("-"), QStringLiteral("9")},
        {QStringLiteral("１２"), QStringLiteral("9")}, // full-width digits
        {QStringLiteral("1.5"), QStringLiteral("9")},
    };
    // Each text is tried twice: on a row still being typed (only column 1 holds 9) and on a stored
    // complete row (column 3 holds 9). Rejected text leaves the 9, and on the stored row the store
    // must hold the number the cell shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        for (bool stored : {false, true}) {
            TPreservateData store;
            TPastDataModel model;
            model.Show(&store, TGame::Loto6(), 11);
            TypeRow(model, 1, stored ? std::vector<int>{1, 2, 9, 4, 5, 6} : std::vector<int>{9});
            model.SetCell(stored ? 3 : 1, 1, c.Text);
            EXPECT_EQ(model.Cell(stored ? 3 : 1, 1), c.Shown) << "stored " << stored;
            if (stored) {
                EXPECT_EQ(StoredDraws(store, TGame::Loto6())[0][2], c.Shown.toInt());
            }
        }
    }
}

// Column 0, row 0 and column 7, one past Loto 6's six numbers, cannot be written, and the column
// count stays at 7 whatever is asked; the spy checks that none of these emits dataChanged.
TEST(PastDataModelTest, HeadingsAndRowNumbersCannotBeWritten) {
    TPreservateData store;
    TPastDataModel model;
    model.Show(&store, TGame::Loto6(), 11);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetCell(0, 1, QStringLiteral("7"));
    model.SetCell(1, 0, QStringLiteral("7"));
    model.SetCell(7, 1, QStringLiteral("7"));
    model.SetGridColCount(3);
    EXPECT_EQ(model.Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(model.Cell(1, 0), QStringLiteral("No1"));
    EXPECT_EQ(model.GridColCount(), 7);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace

TEST(PastDataModelTest, EmptyRowsFarBelowTheDrawsTakeDrawsInTableOrder) {
    // A table of many rows below two draws, as after the window's store was let go: a draw typed
    // far down goes after the two, the rows between stay empty, and dropping the rows that hold it
    // takes it out again.
    const TGame& game = TGame::Loto6();
    TPreservateData store;
    const TDraws draws = Draws(3, game.Count());
    AddDraws(store, game, {draws[0], draws[1]});
    TPastDataModel model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // Asking for 100000 rows with two draws gives exactly 100000 rows, and the first row without a
    // first number is 3, just below the draws.
    model.Show(&store, game, 100000);
    ASSERT_EQ(model.GridRowCount(), 100000);
    EXPECT_EQ(model.FirstRowWithoutFirstNumber(), 3);
    EXPECT_FALSE(model.IsStored(3));
    EXPECT_FALSE(model.IsStored(99999));
    EXPECT_EQ(model.Cell(1, 99999), QString());
    EXPECT_EQ(model.Cell(0, 99999), QStringLiteral("99999"));

    model.SetCell(1, 50000, QString()); // an empty cell emptied changes nothing
    // A lone number in row 50 is shown but is no draw, so the first row without a first number
    // stays 3.
    model.SetCell(1, 50, QStringLiteral("7"));
    EXPECT_EQ(model.Cell(1, 50), QStringLiteral("7"));
    EXPECT_EQ(model.FirstRowWithoutFirstNumber(), 3);
    // The complete row 40 is stored after the two draws, although rows 3..39 are empty.
    TypeRow(model, 40, draws[2]);
    EXPECT_TRUE(model.IsStored(40));
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[0], draws[1], draws[2]}));
    EXPECT_EQ(model.GridRowCount(), 100000);
    for (int row : {3, 39, 41, 51, 99999})
        EXPECT_EQ(model.Cell(2, row), QString()) << row;

    // Cutting to 45 rows keeps row 40; cutting to 40 keeps only rows 1..39, so row 40's draw
    // leaves the store.
    model.SetGridRowCount(45);
    EXPECT_EQ(model.GridRowCount(), 45);
    EXPECT_EQ(StoredDraws(store, game).size(), 3u) << "row 40 stays";
    model.SetGridRowCount(40);
    EXPECT_EQ(StoredDraws(store, game), (TDraws{draws[0], draws[1]}));
    // Growing back to 60 rows adds empty rows, and the 7 typed in row 50 went with the cut.
    model.SetGridRowCount(60);
    EXPECT_EQ(model.Cell(1, 50), QString()) << "rows added are empty";
    EXPECT_EQ(model.FirstRowWithoutFirstNumber(), 3);
}
