// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelLines.h"

#include "Exception.h"
#include "game/Game.h"
#include "results/WinningDraw.h"
#include "wheelui/WheelGridModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Four Loto 6 lines shared by these tests; the draw tests below work out their grades.
const TWheelLines Lines = {
    {1, 2, 3, 4, 5, 6},
    {1, 2, 3, 7, 8, 9},
    {4, 5, 6, 7, 8, 9},
    {2, 10, 20, 30, 40, 43},
};

TEST(WheelLinesTest, CopiesTheChosenLinesInLineOrderOrAll) {
    EXPECT_EQ(WheelLinesText(Lines, {}), QStringLiteral("1\t2\t3\t4\t5\t6\n"
                                                        "1\t2\t3\t7\t8\t9\n"
                                                        "4\t5\t6\t7\t8\t9\n"
                                                        "2\t10\t20\t30\t40\t43\n"));
    EXPECT_EQ(WheelLinesText(Lines, {3, 0, 3, -1, 4}),
              QStringLiteral("1\t2\t3\t4\t5\t6\n2\t10\t20\t30\t40\t43\n"));
    EXPECT_EQ(WheelLinesText({}, {}), QString());
}

TEST(WheelLinesTest, ExportsTheLinesAsCsv) {
    // The header names k columns, and every row, header included, ends with CRLF; an empty wheel
    // gives the header alone.
    EXPECT_EQ(WheelLinesCsv({{3, 9, 14, 22, 30}, {1, 2, 3, 4, 31}}, 5),
              QByteArray("\xEF\xBB\xBFNo1,No2,No3,No4,No5\r\n3,9,14,22,30\r\n1,2,3,4,31\r\n"));
    EXPECT_EQ(WheelLinesCsv({}, 6), QByteArray("\xEF\xBB\xBFNo1,No2,No3,No4,No5,No6\r\n"));
    EXPECT_EQ(WheelExportFileName(TGame::Loto6()), QStringLiteral("組合せ保証_ロト６.csv"));
    // Here bit n stands for number n itself, so 63 takes the top bit of a quint64.
    EXPECT_EQ(WheelLineBits({{1, 2, 63}}),
              QVector<quint64>{(1ull << 1) | (1ull << 2) | (1ull << 63)});
}

// Each line's tier in a draw against the tiers of Loto 6 written out here: 6 main numbers 1等,
// 5 and the bonus 2等, 5 3等, 4 4等, 3 5等.
TEST(WheelLinesTest, ChecksEachLineAgainstADraw) {
    const TWinningDraw draw = MakeWinningDraw(TGame::Loto6(), {1, 2, 3, 7, 8, 10}, {9});
    const TResultTable::TShownCheck check = WheelDrawCheck(TGame::Loto6(), Lines, draw);
    EXPECT_EQ(check.Grades, (QStringList{QStringLiteral("5等"), QStringLiteral("2等"),
                                         QStringLiteral("はずれ"), QStringLiteral("はずれ")}));
    const auto bits = [](std::initializer_list<int> numbers) {
        quint64 b = 0;
        for (const int n : numbers)
            b |= quint64(1) << n;
        return b;
    };
    EXPECT_EQ(check.Marked, (QVector<quint64>{bits({1, 2, 3}), bits({1, 2, 3, 7, 8, 9}),
                                              bits({7, 8}), bits({2, 10})}));
    EXPECT_EQ(check.Summary,
              QStringLiteral("当せん数字 1 2 3 7 8 10 ボーナス 9 との照合：1等 0口、2等 1口、3等 "
                             "0口、4等 0口、5等 1口、はずれ 2口"));
}

// Each line's best tier over the past draws and the first table row where it came, worked out by
// hand: the past draws hold no bonus numbers, so five main numbers count as 3等.
TEST(WheelLinesTest, ChecksEachLineAgainstThePastDraws) {
    const TPastRows rows = {{1, 2, 3, 20, 21, 22}, {4, 5, 6, 7, 18, 11}, {1, 2, 3, 7, 8, 12}};
    const TResultTable::TShownCheck check =
        WheelHistoryCheck(TGame::Loto6(), Lines, rows, {2, 5, 9});
    EXPECT_EQ(check.Grades,
              (QStringList{QStringLiteral("5等（2行目）"), QStringLiteral("3等（9行目）"),
                           QStringLiteral("4等（5行目）"), QStringLiteral("当せんなし")}));
    EXPECT_TRUE(check.Summary.startsWith(
        QStringLiteral("過去のデータ 3 回分との照合（いちばん良い等級）：1等 0口、3等 1口、4等 "
                       "1口、5等 1口、当せんなし 1口。")))
        << check.Summary.toStdString();

    // Checking against no past draws throws.
    EXPECT_THROW(WheelHistoryCheck(TGame::Loto6(), Lines, {}, {}), Exception);
}

TEST(WheelGridModelTest, ShowsTheLinesAndACheck) {
    TWheelGridModel model;
    // The tester reports any breach of the item-model rules as warnings while the model changes.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetLines(6, Lines);
    // Five rows are the header and four lines; seven columns are the row label and six numbers.
    EXPECT_EQ(model.GridRowCount(), 5);
    EXPECT_EQ(model.GridColCount(), 7);
    EXPECT_EQ(model.Cell(0, 0), QString());
    EXPECT_EQ(model.Cell(1, 0), QStringLiteral("No1"));
    EXPECT_EQ(model.Cell(6, 0), QStringLiteral("No6"));
    // Cell takes the column first: column 0 of row 4 is that row's label.
    EXPECT_EQ(model.Cell(0, 4), QStringLiteral("4"));
    EXPECT_EQ(model.Cell(6, 4), QStringLiteral("43"));
    // Column 7 is empty while no check is shown.
    EXPECT_EQ(model.Cell(7, 1), QString());
    EXPECT_FALSE(model.IsMarked(1, 1));

    const TWinningDraw draw = MakeWinningDraw(TGame::Loto6(), {1, 2, 3, 7, 8, 10}, {9});
    model.ShowCheck(WheelDrawCheck(TGame::Loto6(), Lines, draw));
    EXPECT_EQ(model.GridColCount(), 8);
    EXPECT_EQ(model.Cell(7, 0), QStringLiteral("等級"));
    EXPECT_EQ(model.Cell(7, 2), QStringLiteral("2等"));
    EXPECT_TRUE(model.IsMarked(6, 2));  // the bonus that makes 2等
    EXPECT_FALSE(model.IsMarked(4, 1)); // 4 is not drawn
    EXPECT_TRUE(model.IsMarked(1, 4));  // 2
    EXPECT_FALSE(model.IsMarked(7, 2)); // the grade is no number
    EXPECT_TRUE(model.CheckSummary().startsWith(QStringLiteral("当せん数字")));

    // New lines: the check goes.
    model.SetLines(5, {{1, 2, 3, 4, 5}});
    EXPECT_FALSE(model.HasCheck());
    EXPECT_EQ(model.GridColCount(), 6);
    EXPECT_EQ(model.CheckSummary(), QString());
    EXPECT_FALSE(model.IsMarked(1, 1));
}

} // namespace
