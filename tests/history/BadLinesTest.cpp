// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/DrawParser.h"

#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

const char* const Heading6 =
    "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\n";
const char* const Heading5 = "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,BONUS数字\n";

// Each text holds good lines around one bad one: the bad line is rejected with its line number
// and reason, and the good ones still come out.
TEST(BadLinesTest, LinesThatBreakARuleAreRejectedWithTheirReason) {
    const struct {
        const char* Name;
        const char* Heading;
        const char* Lines;
        int Line;
        const char* Reason;
    } cases[] = {
        {"Loto 6 number above 43", Heading6, "2,2000/10/12,1,9,16,20,21,44,5\n", 3,
         "44 はロト６の数字（1～43）ではありません。"},
        {"Mini Loto number above 31", Heading5, "2,1999/04/15,3,7,18,22,32,11\n", 3,
         "32 はミニロトの数字（1～31）ではありません。"},
        {"zero", Heading6, "2,2000/10/12,0,9,16,20,21,43,5\n", 3,
         "0 はロト６の数字（1～43）ではありません。"},
        {"a number twice", Heading6, "2,2000/10/12,1,9,16,20,21,9,5\n", 3, "9 が重なっています。"},
        {"a letter for a digit", Heading6, "2,2000/10/12,1,9,16,2O,21,43,5\n", 3,
         "「2O」は数字ではありません。"},
        {"four numbers under a heading of six", Heading6, "2,2000/10/12,1,9,16,20,,,5\n", 3,
         "数字が 4 個です。ロト６は 6 個、ミニロトは 5 個、ロト７は 7 個です。"},
        {"an empty cell between numbers", Heading6, "2,2000/10/12,1,9,16,,21,43,5\n", 3,
         "第4数字が空です。"},
        {"no heading: three numbers after the date", "", "第2回,2000/10/12,1,9,16\n", 2,
         "数字が 3 個です。ロト６は 6 個、ミニロトは 5 個、ロト７は 7 個です。"},
        {"no heading: a word among the numbers", "", "第2回,2000/10/12,1,9,x,20,21,43,5\n", 2,
         "「x」は数字ではありません。"},
        {"no heading: eight numbers before a bonus set apart", "",
         "第2回 2000/10/12 01 09 16 20 21 33 40 43 (05)\n", 2,
         "数字が 8 個です。ロト６は 6 個、ミニロトは 5 個、ロト７は 7 個です。"},
        {"no heading: seven numbers before a bonus set apart, one beyond Loto 7's", "",
         "第2回 2000/10/12 01 09 16 20 21 33 43 (05)\n", 2,
         "43 はロト７の数字（1～37）ではありません。"},
        {"no heading: numbers before the date, none after", "", "2,1,9,16,20,21,43,2000/10/12\n", 2,
         "日付のあとに数字がありません。"},
        {"no heading: a Loto 6 line with a number twice, found once the shape is known", "",
         "2,2000/10/12,1,9,16,20,21,16,5\n", 2, "16 が重なっています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A good line of the game above and below the bad one; without a heading both have the
        // bad line's shape (nine fields) and a number above 31.
        const bool mini = QByteArray(c.Heading) == Heading5;
        const QString good1 = mini ? QStringLiteral("1,1999/04/08,4,9,14,20,27,31")
                                   : QStringLiteral("1,2000/10/05,2,8,10,13,27,30,39");
        const QString good3 = mini ? QStringLiteral("3,1999/04/22,2,13,17,24,28,6")
                                   : QStringLiteral("3,2000/10/19,1,5,15,31,36,38,13");
        const QString text = QString::fromUtf8(c.Heading) + good1 + QLatin1Char('\n') +
                             QString::fromUtf8(c.Lines) + good3 + QLatin1Char('\n');
        const TParsedDraws parsed = ParseDrawText(text, TGame::Loto6());
        EXPECT_EQ(parsed.RejectedCount, 1);
        if (parsed.Rejected.size() != 1) {
            ADD_FAILURE() << "rejected lines: " << parsed.Rejected.size();
            continue;
        }
        EXPECT_EQ(parsed.Rejected[0].Line, c.Line);
        EXPECT_EQ(parsed.Rejected[0].Reason, QString::fromUtf8(c.Reason));
        const QString gameName = mini ? TGame::MiniLoto().Name() : TGame::Loto6().Name();
        for (const TDraw& draw : parsed.Draws)
            EXPECT_EQ(draw.Game()->Name(), gameName) << DrawText(draw).toStdString();
        EXPECT_EQ(parsed.Draws.size(), 2);
    }
}

// Seven main numbers under their heading are Loto 7's, whatever game the window shows; eight are
// no game's.
TEST(BadLinesTest, MainNumbersUnderTheirHeadingSayTheGame) {
    const QString heading = QStringLiteral(
        "回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,BONUS数字1,BONUS数字2\n");
    for (const TGame* shown : TGame::All()) {
        SCOPED_TRACE(shown->Name().toStdString());
        const TParsedDraws parsed =
            ParseDrawText(heading + QStringLiteral("1,2013/04/05,1,9,16,20,21,30,33,5,12\n"
                                                   "2,2013/04/12,2,9,16,20,21,30,38,5,12\n"),
                          *shown);
        EXPECT_EQ(DrawTexts(parsed), Texts({"ロト７ 1 2013-04-05: 1 9 16 20 21 30 33"}));
        ASSERT_EQ(parsed.Rejected.size(), 1);
        EXPECT_EQ(parsed.Rejected[0].Line, 3);
        EXPECT_EQ(parsed.Rejected[0].Reason,
                  QStringLiteral("38 はロト７の数字（1～37）ではありません。"));
    }
    const TParsedDraws eight = ParseDrawText(
        QStringLiteral("回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,第8数字\n"
                       "1,2013/04/05,1,9,16,20,21,30,33,35\n"),
        TGame::Loto6());
    EXPECT_TRUE(eight.Draws.isEmpty());
    ASSERT_EQ(eight.Rejected.size(), 1);
    EXPECT_EQ(
        eight.Rejected[0].Reason,
        QStringLiteral("数字が 8 個です。ロト６は 6 個、ミニロトは 5 個、ロト７は 7 個です。"));
}

// The rejections of lines settled at the end (no heading) and of lines settled at once come out
// together in line order; beyond the kept ones only the count goes on.
TEST(BadLinesTest, RejectionsAreKeptInLineOrderUpToTheLimit) {
    QString text;
    for (int i = 1; i <= 30; ++i) {
        // Odd lines: a Loto 6 shape settled at the end with a number twice; even lines: a
        // Mini Loto run of five with a number out of range, settled at once.
        text += i % 2 ? QStringLiteral("%1,2000/10/05,7,7,10,13,27,40,39\n").arg(i)
                      : QStringLiteral("%1,1999/04/08 4 9 14 20 32\n").arg(i);
    }
    const TParsedDraws parsed = ParseDrawText(text, TGame::Loto6());
    EXPECT_TRUE(parsed.Draws.isEmpty());
    EXPECT_EQ(parsed.RejectedCount, 30);
    ASSERT_EQ(parsed.Rejected.size(), TParsedDraws::MaxRejectedKept);
    for (int i = 0; i < parsed.Rejected.size(); ++i) {
        EXPECT_EQ(parsed.Rejected[i].Line, i + 1);
        EXPECT_EQ(parsed.Rejected[i].Reason,
                  i % 2 == 0 ? QStringLiteral("7 が重なっています。")
                             : QStringLiteral("32 はミニロトの数字（1～31）ではありません。"));
    }
}

} // namespace
