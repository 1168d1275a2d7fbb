// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsText.h"

#include "calc/ResultTable.h"
#include "game/Game.h"
#include "tables/MemoryGrid.h"

#include <gtest/gtest.h>

namespace {

QByteArray Utf8WithBom(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Mini Loto rows 1 to 3 listed, row 3 counted 12 times; row 4 half typed, the rest empty.
class ResultsTextTest : public ::testing::Test {
protected:
    ResultsTextTest() {
        Table.Reset(TGame::MiniLoto());
        const int rows[][5] = {{1, 5, 17, 22, 31}, {3, 9, 14, 22, 30}, {2, 4, 6, 8, 10}};
        int next = 1;
        for (const auto& row : rows)
            next = Table.AddCombination(next, row);
        Table.RaiseCounts(Table.Generation(), {{3, 11}});
        Table.SetCell(1, 4, "7");
    }

    TResultTable Table;
};

TEST_F(ResultsTextTest, SelectedResultRowsAreTabSeparatedWithTheCountLast) {
    const struct {
        QList<int> Rows;
        const char* Text;
    } cases[] = {
        {{1, 2, 3}, "1\t5\t17\t22\t31\t1\n3\t9\t14\t22\t30\t1\n2\t4\t6\t8\t10\t12\n"},
        // Table order, each row once; unlisted and missing rows are left out.
        {{3, 1, 3, 4, 5, 0, 99}, "1\t5\t17\t22\t31\t1\n2\t4\t6\t8\t10\t12\n"},
        {{4}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ResultRowsText(Table, c.Rows), QString::fromLatin1(c.Text));
    }
    // A check adds no field to the copy.
    Table.ShowCheck({{QStringLiteral("1等")}, {0}, QString()});
    EXPECT_EQ(ResultRowsText(Table, {1}), "1\t5\t17\t22\t31\t1\n");
}

TEST_F(ResultsTextTest, PastRowsAreTabSeparatedNumbers) {
    TMemoryGrid grid(7, 6);
    const QStringList rows[] = {
        {"3", "12", "25", "31", "40", "41"},
        {"5", "9", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"1", "2", "3", "4", "5", "43"},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c)
            grid.SetCells(c + 1, r + 1, rows[r][c]);
    }
    EXPECT_EQ(PastRowsText(grid, {4, 2, 1, 3, 1}),
              "3\t12\t25\t31\t40\t41\n5\t9\t\t\t\t\n1\t2\t3\t4\t5\t43\n");
    EXPECT_EQ(PastRowsText(grid, {3, 5}), "");
}

TEST_F(ResultsTextTest, CsvHasTheHeadingAndEveryListedCombination) {
    EXPECT_EQ(ResultCsv(Table), Utf8WithBom(QStringLiteral("No1,No2,No3,No4,No5,出現回数\r\n"
                                                           "1,5,17,22,31,1\r\n"
                                                           "3,9,14,22,30,1\r\n"
                                                           "2,4,6,8,10,12\r\n")));
    Table.ShowCheck(
        {{QStringLiteral("4等"), QStringLiteral("1等"), QStringLiteral("はずれ")}, {}, QString()});
    EXPECT_EQ(ResultCsv(Table), Utf8WithBom(QStringLiteral("No1,No2,No3,No4,No5,出現回数,等級\r\n"
                                                           "1,5,17,22,31,1,4等\r\n"
                                                           "3,9,14,22,30,1,1等\r\n"
                                                           "2,4,6,8,10,12,はずれ\r\n")));
    Table.Reset(TGame::Loto6());
    EXPECT_EQ(ResultCsv(Table),
              Utf8WithBom(QStringLiteral("No1,No2,No3,No4,No5,No6,出現回数\r\n")));
}

} // namespace
