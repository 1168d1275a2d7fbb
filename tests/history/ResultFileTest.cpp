// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ResultFile.h"

#include "Exception.h"
#include "HistoryTestSupport.h"

#include <QDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const TGame& Loto6 = TGame::Loto6();
const TGame& MiniLoto = TGame::MiniLoto();

const char* const L1 = "ロト６ 1 2000-10-05: 2 8 10 13 27 30";
const char* const L2 = "ロト６ 2 2000-10-12: 1 9 16 20 21 43";
const char* const L3 = "ロト６ 3 2000-10-19: 1 5 15 31 36 38";
const char* const M1 = "ミニロト 1 1999-04-08: 4 9 14 20 27";
const char* const M2 = "ミニロト 2 1999-04-15: 3 7 18 22 30";
const char* const M3 = "ミニロト 3 1999-04-22: 2 13 17 24 28";

const char* const OfficialHeading =
    "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,1等口数,2等口数,"
    "1等賞金,2等賞金,キャリーオーバー";

QByteArray Utf8(const char* text) {
    return QByteArray(text);
}

QByteArray Utf16LE(const char* text) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(text));
}

QByteArray Lines(const QByteArray& heading, std::initializer_list<const char*> lines,
                 const char* end) {
    QByteArray text = heading.isEmpty() ? QByteArray() : heading + end;
    for (const char* line : lines)
        text += QByteArray(line) + end;
    return text;
}

// Each file must give exactly the draws listed, in line order, and reject no line.
TEST(ResultFileTest, FileVariantsGiveTheirDraws) {
    const QByteArray prizeLines =
        Lines(OfficialHeading,
              {"1,2000/10/05,02,08,10,13,27,30,39,0,0,0,0,0",
               "2,2000/10/12,01,09,16,20,21,43,05,1,2,\"200,000,000\",\"15,372,100\",\"0\"",
               "3,2000/10/19,01,05,15,31,36,38,13,0,1,\"0\",\"30,244,900\",\"124,576,200\""},
              "\n");
    const struct {
        const char* Name;
        QByteArray Bytes;
        QStringList Draws;
    } cases[] = {
        {"UTF-8, heading, prize columns, quoted amounts, LF", prizeLines, Texts({L1, L2, L3})},
        {"UTF-8 with a byte order mark, CR LF",
         "\xEF\xBB\xBF" + QByteArray(prizeLines).replace("\n", "\r\n"), Texts({L1, L2, L3})},
        {"Shift_JIS, heading, prize columns, CR LF", ReadFixture("loto6-sjis-prizes.csv"),
         Texts({L1, L2, L3})},
        {"Shift_JIS, no heading, Mini Loto with bonus and prizes, 第0001回 and 1999年4月8日",
         ReadFixture("miniloto-sjis-noheader.csv"), Texts({M1, M2, M3})},
        {"TSV, 回号 抽せん日 本数字1… ボーナス数字, 0001 and 2000-10-05",
         Lines("回号\t抽せん日\t本数字1\t本数字2\t本数字3\t本数字4\t本数字5\t本数字6\tボーナス数字",
               {"0001\t2000-10-05\t2\t8\t10\t13\t27\t30\t39",
                "0002\t2000-10-12\t1\t9\t16\t20\t21\t43\t5"},
               "\n"),
         Texts({L1, L2})},
        {"no heading, 第0001回 and 2000年10月5日, bonus and prizes",
         Lines("",
               {"第0001回,2000年10月5日,02,08,10,13,27,30,39,0,0,3",
                "第0002回,2000年10月12日,01,09,16,20,21,43,05,1,2,41",
                "第0003回,2000年10月19日,01,05,15,31,36,38,13,0,1,28"},
               "\r\n"),
         Texts({L1, L2, L3})},
        {"no heading, draw number 1 and date 2000/10/5, no bonus",
         Lines("",
               {"1,2000/10/5,2,8,10,13,27,30", "2,2000/10/12,1,9,16,20,21,43",
                "3,2000/10/19,1,5,15,31,36,38"},
               "\n"),
         Texts({L1, L2, L3})},
        {"heading, both games in one file (Mini Loto's sixth cell empty)",
         Lines("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字",
               {"1,2000/10/05,2,8,10,13,27,30", "1,1999/04/08,4,9,14,20,27,",
                "2,2000/10/12,1,9,16,20,21,43"},
               "\n"),
         Texts({L1, M1, L2})},
        {"no heading, both games, each with bonus: told apart by their shapes",
         Lines("",
               {"1,1999/04/08,4,9,14,20,27,31,0,0", "1,2000/10/05,2,8,10,13,27,30,39,0,0,0",
                "2,1999/04/15,3,7,18,22,30,11,0,0", "2,2000/10/12,1,9,16,20,21,43,5,1,2,0",
                "3,1999/04/22,2,13,17,24,28,6,0,0", "3,2000/10/19,1,5,15,31,36,38,13,0,1,0"},
               "\n"),
         Texts({M1, L1, M2, L2, M3, L3})},
        {"two files joined, each with its heading",
         Lines("回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,ボーナス数字",
               {"1,2000/10/05,2,8,10,13,27,30,39",
                "回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,ボーナス数字",
                "1,1999/04/08,4,9,14,20,27,31"},
               "\n"),
         Texts({L1, M1})},
        {"full-width digits and slashes",
         Lines("開催回,日付,第１数字,第２数字,第３数字,第４数字,第５数字,第６数字",
               {"１,２０００／１０／０５,０２,０８,１０,１３,２７,３０"}, "\n"),
         Texts({L1})},
        {"titles, blank lines and totals are passed over; a draw number of another form is left "
         "out",
         Lines("ロト６ 当せん番号一覧",
               {"作成日,2024/06/01", "",
                "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字",
                "1,2000/10/05,2,8,10,13,27,30", "  ", "合計,,,,,,,,", "平均,,16,18,20,22,24,26",
                "No.2,2000/10/12,1,9,16,20,21,43"},
               "\n"),
         Texts({L1, "ロト６ 2000-10-12: 1 9 16 20 21 43"})},
        {"CR line ends",
         Lines("", {"1,2000/10/05,2,8,10,13,27,30", "2,2000/10/12,1,9,16,20,21,43"}, "\r"),
         Texts({L1, L2})},
        {"UTF-16 with a byte order mark, TSV (a spreadsheet's Unicode text)",
         Utf16LE("回\t日付\t第1数字\t第2数字\t第3数字\t第4数字\t第5数字\t第6数字\r\n"
                 "1\t2000/10/05\t2\t8\t10\t13\t27\t30\r\n"),
         Texts({L1})},
        {"the table's own headings No1 to No6, no draw number",
         Lines("No,No1,No2,No3,No4,No5,No6", {"1,2,8,10,13,27,30"}, "\n"),
         Texts({"ロト６: 2 8 10 13 27 30"})},
        {"last line without a line end",
         Utf8("1,2000/10/05,2,8,10,13,27,30,39\n2,2000/10/12,1,9,16,20,21,43,5"), Texts({L1, L2})},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteFile(dir, QStringLiteral("draws.csv"), c.Bytes);
        try {
            const TParsedDraws parsed = ReadResultFile(path, Loto6);
            EXPECT_EQ(DrawTexts(parsed), c.Draws);
            EXPECT_EQ(parsed.RejectedCount, 0);
            for (const TRejectedLine& r : parsed.Rejected)
                ADD_FAILURE() << r.Line << ": " << r.Reason.toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A file guessed to be UTF-8 from its first piece (all plain ASCII) is read again as Shift_JIS
// when a later line proves otherwise.
TEST(ResultFileTest, ShiftJisAfterALongAsciiStartIsReadAgainAsShiftJis) {
    QByteArray bytes;
    while (bytes.size() < 70000)
        bytes += "2,2000/10/12,01,09,16,20,21,43,05,1,2,41,1732,27851,0,0,0,0,0,0\r\n";
    const int asciiLines = bytes.count('\n');
    bytes += ReadFixture("miniloto-sjis-noheader.csv");
    QTemporaryDir dir;
    const TParsedDraws parsed =
        ReadResultFile(WriteFile(dir, QStringLiteral("late.csv"), bytes), Loto6);
    ASSERT_EQ(parsed.Draws.size(), asciiLines + 3);
    EXPECT_EQ(DrawText(parsed.Draws.back()), QString::fromUtf8(M3));
    EXPECT_EQ(parsed.Draws.back().Line, asciiLines + 3);
}

TEST(ResultFileTest, FilesThatCannotBeImportedNameTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto native = [&](const QString& name) {
        return QDir::toNativeSeparators(dir.filePath(name));
    };
    QByteArray longLine(70000, '1');
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Message; // %1: the file's full path
    } cases[] = {
        {"png.csv", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "ファイル %1 はテキストファイルではありません。抽せん結果の CSV "
         "ファイルを選んでください。"},
        {"controls.csv", "1,2000/10/05,2,8\x01\x02,10,13,27,30\n",
         "ファイル %1 はテキストファイルではありません。抽せん結果の CSV "
         "ファイルを選んでください。"},
        {"long.csv", "1,2000/10/05,2,8,10,13,27,30\n" + longLine,
         "ファイル %1 の 2 行目が長すぎます。抽せん結果の CSV ファイルを選んでください。"},
        {"empty.csv", "", "ファイル %1 には抽せん結果がありません。"},
        {"heading.csv", "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\r\n",
         "ファイル %1 には抽せん結果がありません。"},
        {"bad.csv",
         "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\n"
         "1,2000/10/05,2,8,10,13,27,44\n",
         "ファイル %1 には抽せん結果がありません。\n\n読み込めなかった行が 1 行あります。\n"
         "2 行目：44 はロト６の数字（1～43）ではありません。"},
        // Lines passed over are named too, with the rejected ones in line order.
        {"words.csv",
         "当せん結果\n1,May 23,2,8,10,13,27,30\n2,2024/05/30,1,9,16,20,21,44\n合計,,,\n",
         "ファイル %1 には抽せん結果がありません。\n\n読み込めなかった行が 4 行あります。\n"
         "1 行目：「当せん結果」は数字でも日付でもありません。\n"
         "2 行目：「May」は数字でも日付でもありません。\n"
         "3 行目：44 はロト６の数字（1～43）ではありません。\n"
         "4 行目：「合計」は数字でも日付でもありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromUtf8(c.Name);
        try {
            ReadResultFile(WriteFile(dir, name, c.Bytes), Loto6);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message).arg(native(name)));
        }
    }

    const struct {
        const char* Name;
        const char* Message;
    } unreadable[] = {
        {"missing.csv", "ファイル %1 を開けません。"},
        {"folder.csv",
         "ファイル %1 を開けません。\nファイルではなく、フォルダーやパイプ、デバイスなどです。"},
        {"pipe.csv",
         "ファイル %1 を開けません。\nファイルではなく、フォルダーやパイプ、デバイスなどです。"},
        {"huge.csv", "ファイル %1 は大きすぎます。読み込めるのは 64 MB までのファイルです。"},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    // A pipe nobody writes into: reading it would wait for ever.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    {
        QFile huge(dir.filePath(QStringLiteral("huge.csv")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(MaxResultFileSize + 1)); // sparse: takes no disk space
    }
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromUtf8(c.Name);
        try {
            ReadResultFile(dir.filePath(name), Loto6);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message).arg(native(name)));
        }
    }
}

// Lines without a heading whose run after the date holds six numbers or more: Loto 6 when a line
// of the same shape has a number from 32 to 43 among its first six, Mini Loto when three lines or
// more have none, the game shown when fewer lines cannot tell.
TEST(ResultFileTest, GameOfLinesWithoutHeadingFollowsTheirShape) {
    const struct {
        const char* Name;
        const char* Text;
        const TGame& Shown;
        QStringList Draws;
    } cases[] = {
        {"a number above 31 in one line makes its shape Loto 6",
         "1,2000/10/05,2,8,10,13,27,30,39\n2,2000/10/12,1,9,16,20,21,43,5\n", MiniLoto,
         Texts({L1, L2})},
        {"three lines of six at or below 31 are Mini Loto with a bonus",
         "1,1999/04/08,4,9,14,20,27,31\n2,1999/04/15,3,7,18,22,30,11\n"
         "3,1999/04/22,2,13,17,24,28,6\n",
         Loto6, Texts({M1, M2, M3})},
        {"one line of six at or below 31: the game shown, Loto 6",
         "1,2000/10/05,2,8,10,13,27,30,39\n", Loto6, Texts({L1})},
        {"one line of six at or below 31: the game shown, Mini Loto",
         "1,1999/04/08,4,9,14,20,27,31\n", MiniLoto, Texts({M1})},
        {"a bonus set apart in brackets says Loto 6",
         "第1回 2000年10月5日 02 08 10 13 27 30 (31)\n", MiniLoto, Texts({L1})},
        {"a bonus after the word ボーナス says Loto 6",
         "第1回 2000/10/05 02 08 10 13 27 30 ボーナス 31\n", MiniLoto, Texts({L1})},
        {"a run of five is Mini Loto whatever is shown", "1,1999/04/08,4,9,14,20,27\n", Loto6,
         Texts({M1})},
        {"a number above 43 is no sign of Loto 6",
         "1,1999/04/08,4,9,14,20,27,31\n2,1999/04/15,3,7,18,22,30,99\n"
         "3,1999/04/22,2,13,17,24,28,6\n",
         Loto6, Texts({M1, M2, M3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TParsedDraws parsed = ParseDrawText(QString::fromUtf8(c.Text), c.Shown);
        EXPECT_EQ(DrawTexts(parsed), c.Draws);
        EXPECT_EQ(parsed.RejectedCount, 0);
    }
}

TEST(ResultFileTest, PastedRowsGiveTheirDraws) {
    const struct {
        const char* Name;
        const char* Text;
        QStringList Draws;
    } cases[] = {
        {"spreadsheet rows, tab separated",
         "1\t2000/10/05\t2\t8\t10\t13\t27\t30\t39\n2\t2000/10/12\t1\t9\t16\t20\t21\t43\t5\n",
         Texts({L1, L2})},
        {"web page rows, blanks, weekday and bonus in brackets",
         "第1回　2000年10月5日(木)　02 08 10 13 27 30 (39)\r\n"
         "第2回 2000年 10月 12日 (木) 01 09 16 20 21 43 (05)\r\n",
         Texts({L1, L2})},
        {"web table with the numbers in one cell", "第1回\t2000/10/05\t02 08 10 13 27 30\t39\n",
         Texts({L1})},
        {"comma separated with quoted amounts", "1,2000/10/05,2,8,10,13,27,30,39,\"1,034,400\"\n",
         Texts({L1})},
        {"numbers only, the table's own rows", "2 8 10 13 27 30\n4\t9\t14\t20\t27\n",
         Texts({"ロト６: 2 8 10 13 27 30", "ミニロト: 4 9 14 20 27"})},
        {"a heading copied along",
         "回\t日付\t第1数字\t第2数字\t第3数字\t第4数字\t第5数字\n"
         "1\t1999/04/08\t4\t9\t14\t20\t27\n",
         Texts({M1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TParsedDraws parsed = ReadPastedDraws(QString::fromUtf8(c.Text), Loto6);
        EXPECT_EQ(DrawTexts(parsed), c.Draws);
        EXPECT_EQ(parsed.RejectedCount, 0);
    }

    try {
        ReadPastedDraws(QStringLiteral("当せん番号\n2,8,x\n"), Loto6);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("貼り付けたテキストには抽せん結果がありません。\n\n"
                                 "読み込めなかった行が 2 行あります。\n"
                                 "1 行目：「当せん番号」は数字でも日付でもありません。\n"
                                 "2 行目：「x」は数字でも日付でもありません。"));
    }
}

// Dates written with a year of two digits, in the eras Reiwa and Heisei, or without a year: lines
// without a heading are read from the numbers after them, as with a heading.
TEST(ResultFileTest, DatesOfOtherFormsAreRead) {
    const struct {
        const char* Text;
        const char* Draw;
    } cases[] = {
        {"1,24/05/23,2,8,10,13,27,39", "ロト６ 1 2024-05-23: 2 8 10 13 27 39"},
        {"1,99/04/08,4,9,14,20,27", "ミニロト 1 1999-04-08: 4 9 14 20 27"},
        {"1,R6.5.23,2,8,10,13,27,39", "ロト６ 1 2024-05-23: 2 8 10 13 27 39"},
        {"1\tR06/05/23\t2\t8\t10\t13\t27\t39", "ロト６ 1 2024-05-23: 2 8 10 13 27 39"},
        {"第1回 令和6年 5月 23日(木) 02 08 10 13 27 39 (05)",
         "ロト６ 1 2024-05-23: 2 8 10 13 27 39"},
        {"1,令和元年5月1日,2,8,10,13,27,39", "ロト６ 1 2019-05-01: 2 8 10 13 27 39"},
        {"1,H12.10.5,2,8,10,13,27,39", "ロト６ 1 2000-10-05: 2 8 10 13 27 39"},
        {"1,平成12年10月5日,2,8,10,13,27,39", "ロト６ 1 2000-10-05: 2 8 10 13 27 39"},
        {"1,5月23日(木),2,8,10,13,27,39", "ロト６ 1: 2 8 10 13 27 39"},
        {"第1回 5月 23日 (木) 02 08 10 13 27 39 (05)", "ロト６ 1: 2 8 10 13 27 39"},
        {"開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\n"
         "1,R6.5.23,2,8,10,13,27,39",
         "ロト６ 1 2024-05-23: 2 8 10 13 27 39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TParsedDraws parsed = ParseDrawText(QString::fromUtf8(c.Text), Loto6);
        EXPECT_EQ(DrawTexts(parsed), Texts({c.Draw}));
        EXPECT_EQ(parsed.RejectedCount + parsed.PassedOverCount, 0);
    }
}

} // namespace
