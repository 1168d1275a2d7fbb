// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ImportPlan.h"
#include "history/ImportMessages.h"
#include "history/ResultFile.h"
#include "store/PreservateData.h"

#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

const TGame& Loto6 = TGame::Loto6();
const TGame& MiniLoto = TGame::MiniLoto();

TPastRows Rows(std::initializer_list<const char*> rows) {
    TPastRows result;
    for (const char* row : rows) {
        QVector<int> numbers;
        for (const QString& n : QString::fromUtf8(row).split(QLatin1Char(' ')))
            numbers.append(n.toInt());
        result.append(numbers);
    }
    return result;
}

QStringList RowTexts(const TPastRows& rows) {
    QStringList texts;
    for (const QVector<int>& row : rows) {
        QStringList numbers;
        for (int n : row)
            numbers.append(QString::number(n));
        texts.append(numbers.join(QLatin1Char(' ')));
    }
    return texts;
}

void Fill(TPreservateData& store, const TGame& game, const TPastRows& rows) {
    for (const QVector<int>& row : rows)
        store.Add(game, row.constData());
}

TEST(ImportPlanTest, ImportingTheSameFilesTwiceAddsNothing) {
    TPreservateData store;
    Fill(store, Loto6, Rows({"5 6 7 8 9 10"}));
    for (const char* fixture : {"loto6-sjis-prizes.csv", "miniloto-sjis-noheader.csv"}) {
        SCOPED_TRACE(fixture);
        const QString path = QStringLiteral(KOROBIN_TEST_DATA "/history/") + fixture;
        const TImportPlan first = PlanImport(ReadResultFile(path, Loto6), store);
        EXPECT_EQ(first.NewCount(), 3);
        ApplyImport(first, store);
        const QStringList loto6 = RowTexts(StoredRows(store, Loto6));
        const QStringList mini = RowTexts(StoredRows(store, MiniLoto));

        const TImportPlan second = PlanImport(ReadResultFile(path, Loto6), store);
        EXPECT_EQ(second.NewCount(), 0);
        EXPECT_EQ(second.For(TGame::Loto6()).Present + second.For(TGame::MiniLoto()).Present, 3);
        ApplyImport(second, store);
        EXPECT_EQ(RowTexts(StoredRows(store, Loto6)), loto6);
        EXPECT_EQ(RowTexts(StoredRows(store, MiniLoto)), mini);
    }
    EXPECT_EQ(RowTexts(StoredRows(store, Loto6)),
              Texts({"5 6 7 8 9 10", "2 8 10 13 27 30", "1 9 16 20 21 43", "1 5 15 31 36 38"}));
    EXPECT_EQ(RowTexts(StoredRows(store, MiniLoto)),
              Texts({"4 9 14 20 27", "3 7 18 22 30", "2 13 17 24 28"}));
}

// The rows of a Loto 6 table, a text imported into it, and the rows afterwards.
TEST(ImportPlanTest, NewDrawsFollowTheRowsInDrawOrder) {
    const char* const d1 = "1,2000/10/05,2,8,10,13,27,30,39\n";
    const char* const d2 = "2,2000/10/12,1,9,16,20,21,43,5\n";
    const char* const d3 = "3,2000/10/19,1,5,15,31,36,38,13\n";
    const char* const d4 = "4,2000/10/26,3,12,19,33,40,41,22\n";
    const struct {
        const char* Name;
        TPastRows Table;
        QString Text;
        QStringList After;
        int Present;
        int Repeated;
    } cases[] = {
        {"rows typed in any order keep their place; new draws by draw number",
         Rows({"30 27 13 10 8 2", "5 6 7 8 9 10", "43 21 20 16 9 1"}),
         QString::fromUtf8(d4) + d1 + d3 + d2,
         Texts({"30 27 13 10 8 2", "5 6 7 8 9 10", "43 21 20 16 9 1", "1 5 15 31 36 38",
                "3 12 19 33 40 41"}),
         2, 0},
        {"no draw numbers: by date, oldest first", Rows({}),
         QStringLiteral("2000/10/19,1,5,15,31,36,38,13\n2000/10/12,1,9,16,20,21,43,5\n"
                        "2000/10/05,2,8,10,13,27,30,39\n"),
         Texts({"2 8 10 13 27 30", "1 9 16 20 21 43", "1 5 15 31 36 38"}), 0, 0},
        {"neither draw numbers nor dates: in the order of the lines", Rows({}),
         QStringLiteral("1 5 15 31 36 38\n2 8 10 13 27 30\n"),
         Texts({"1 5 15 31 36 38", "2 8 10 13 27 30"}), 0, 0},
        {"a draw written twice counts once", Rows({}), QString::fromUtf8(d1) + d2 + d1,
         Texts({"2 8 10 13 27 30", "1 9 16 20 21 43"}), 0, 1},
        {"the same numbers drawn again under another draw number is a draw of its own",
         Rows({"2 8 10 13 27 30"}),
         QString::fromUtf8(d1) + "5,2000/11/02,30,27,13,10,8,2,39\n" + d2,
         Texts({"2 8 10 13 27 30", "1 9 16 20 21 43", "30 27 13 10 8 2"}), 1, 0},
        {"equal rows without draw number or date are each a draw", Rows({"2 8 10 13 27 30"}),
         QStringLiteral("2 8 10 13 27 30\n2 8 10 13 27 30\n36 1 2 3 4 5\n"),
         Texts({"2 8 10 13 27 30", "2 8 10 13 27 30", "36 1 2 3 4 5"}), 1, 0},
        {"a table row that is no draw matches none", Rows({"2 8 10 13 27 27", "0 8 10 13 27 30"}),
         QString::fromUtf8(d1), Texts({"2 8 10 13 27 27", "0 8 10 13 27 30", "2 8 10 13 27 30"}), 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TParsedDraws parsed = ParseDrawText(c.Text, Loto6);
        EXPECT_EQ(parsed.RejectedCount, 0);
        const TImportPlan plan = PlanImport(parsed, TGamePastRows{{&Loto6, c.Table}});
        EXPECT_EQ(plan.For(Loto6).Present, c.Present);
        EXPECT_EQ(plan.For(Loto6).Repeated, c.Repeated);
        EXPECT_TRUE(plan.For(TGame::MiniLoto()).NewDraws.isEmpty());
        TPreservateData store;
        Fill(store, Loto6, c.Table);
        ApplyImport(plan, store);
        EXPECT_EQ(RowTexts(StoredRows(store, Loto6)), c.After);
        EXPECT_EQ(store.MinCount(), 0);
    }
}

TEST(ImportPlanTest, EachGameGetsItsOwnDrawsWhateverIsShown) {
    TPreservateData store;
    Fill(store, Loto6, Rows({"2 8 10 13 27 30"}));
    Fill(store, MiniLoto, Rows({"9 4 14 20 27"}));
    const TParsedDraws parsed =
        ParseDrawText(QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\n"
                                     "2,1999/04/15,3,7,18,22,30,\n"
                                     "2,2000/10/12,1,9,16,20,21,43\n"
                                     "1,1999/04/08,4,9,14,20,27,\n"
                                     "1,2000/10/05,2,8,10,13,27,30\n"),
                      MiniLoto);
    const TImportPlan plan = PlanImport(parsed, store);
    EXPECT_EQ(plan.For(Loto6).Present, 1);
    EXPECT_EQ(plan.For(MiniLoto).Present, 1);
    ApplyImport(plan, store);
    EXPECT_EQ(RowTexts(StoredRows(store, Loto6)), Texts({"2 8 10 13 27 30", "1 9 16 20 21 43"}));
    EXPECT_EQ(RowTexts(StoredRows(store, MiniLoto)), Texts({"9 4 14 20 27", "3 7 18 22 30"}));
}

TEST(ImportPlanTest, QuestionSaysWhatWillHappen) {
    QString text =
        QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\n" // line 1
                       "1,2000/10/05,2,8,10,13,27,30\n"                                // 2: present
                       "2,2000/10/12,1,9,16,20,21,43\n"                                // 3: new
                       "3,2000/10/19,1,5,15,31,36,38\n"                                // 4: new
                       "3,2000/10/19,1,5,15,31,36,38\n" // 5: repeated
                       "1,1999/04/08,4,9,14,20,27,\n"); // 6: new
    for (int line = 7; line <= 13; ++line)
        text += QStringLiteral("%1,2000/11/02,1,2,3,4,5,%2\n").arg(line).arg(43 + line);
    const TImportPlan plan =
        PlanImport(ParseDrawText(text, Loto6), TGamePastRows{{&Loto6, Rows({"30 27 13 10 8 2"})}});
    EXPECT_EQ(
        ImportQuestion(plan),
        QStringLiteral("ロト６の新しい抽せん結果 2 回分を、過去のデータの最後に追加します。\n"
                       "ロト６の 1 回分は、すでに過去のデータにあります。\n"
                       "ロト６の 1 行は、同じ回の抽せん結果が重ねて書かれているので除きます。\n"
                       "ミニロトの新しい抽せん結果 1 回分を、過去のデータの最後に追加します。\n"
                       "\n"
                       "読み込めなかった行が 7 行あります。\n"
                       "7 行目：50 はロト６の数字（1～43）ではありません。\n"
                       "8 行目：51 はロト６の数字（1～43）ではありません。\n"
                       "9 行目：52 はロト６の数字（1～43）ではありません。\n"
                       "10 行目：53 はロト６の数字（1～43）ではありません。\n"
                       "11 行目：54 はロト６の数字（1～43）ではありません。\n"
                       "ほかに 2 行あります。\n"
                       "\n"
                       "チェックを付けた抽せん結果を追加しますか？"));
    // Each game has its own box, both ticked.
    const QVector<TImportOption> options = ImportOptions(plan);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].Text, QStringLiteral("ロト６の新しい抽せん結果 2 回分を追加する"));
    EXPECT_EQ(options[1].Text, QStringLiteral("ミニロトの新しい抽せん結果 1 回分を追加する"));
    EXPECT_FALSE(options[0].Doubtful || options[1].Doubtful);
}

// A Mini Loto file without a heading whose forty lines hold five numbers, but two of them seven:
// the two are doubtful, read as Mini Loto like the rest of the file, listed in the question and
// added only when the player ticks them; each game's draws can be added on their own.
TEST(ImportPlanTest, LinesOfAShapeFewLinesHaveAreDoubtful) {
    QString text;
    for (int line = 1; line <= 40; ++line) {
        const int a = 1 + line % 20;
        text += line == 12 || line == 30 ? QStringLiteral("%1,1999/04/08,%2,%3,%4,%5,%6,31,12\n")
                                         : QStringLiteral("%1,1999/04/08,%2,%3,%4,%5,%6\n");
        text = text.arg(line).arg(a).arg(a + 1).arg(a + 2).arg(a + 3).arg(a + 4);
    }
    // One Loto 6 draw of a line of its own shape: alone in a text of forty other lines.
    text += QStringLiteral("41,2000/10/05,2,8,10,13,27,39,1,2\n");
    const TParsedDraws parsed = ParseDrawText(text, Loto6);
    EXPECT_EQ(parsed.RejectedCount, 0);
    QStringList doubtful;
    for (const TDraw& draw : parsed.Draws) {
        if (draw.Doubtful)
            doubtful << QStringLiteral("%1 ").arg(draw.Line) + DrawText(draw);
    }
    EXPECT_EQ(doubtful, Texts({"12 ミニロト 12 1999-04-08: 13 14 15 16 17",
                               "30 ミニロト 30 1999-04-08: 11 12 13 14 15",
                               "41 ロト６ 41 2000-10-05: 2 8 10 13 27 39"}));

    TPreservateData store;
    const TImportPlan plan = PlanImport(parsed, store);
    EXPECT_EQ(plan.For(TGame::MiniLoto()).CertainCount(), 38);
    EXPECT_EQ(plan.For(TGame::MiniLoto()).DoubtfulCount(), 2);
    EXPECT_EQ(plan.For(Loto6).DoubtfulCount(), 1);
    EXPECT_TRUE(ImportHasChoices(plan));
    QStringList options;
    for (const TImportOption& option : ImportOptions(plan))
        options << option.Text + (option.Doubtful ? QStringLiteral(" (doubtful)") : QString());
    EXPECT_EQ(options, Texts({"ミニロトの新しい抽せん結果 38 回分を追加する",
                              "形のちがう行のロト６ 1 回分も追加する (doubtful)",
                              "形のちがう行のミニロト 2 回分も追加する (doubtful)"}));
    EXPECT_TRUE(ImportQuestion(plan).contains(
        QStringLiteral("ほかの行と形のちがう行が 3 行あります（12、30、41 行目）。")))
        << ImportQuestion(plan).toStdString();

    // Without a choice: the ordinary draws only.
    TPreservateData plain;
    EXPECT_EQ(ApplyImport(plan, plain), 38);
    EXPECT_EQ(plain.Count(Loto6), 0);
    // Mini Loto's doubtful ones alone, in the order of the file.
    TImportChoice choice;
    choice.For(Loto6).Certain = choice.For(TGame::MiniLoto()).Certain = false;
    choice.For(TGame::MiniLoto()).Doubtful = true;
    EXPECT_EQ(ApplyImport(plan, store, choice), 2);
    EXPECT_EQ(RowTexts(StoredRows(store, MiniLoto)), Texts({"13 14 15 16 17", "11 12 13 14 15"}));
    EXPECT_EQ(store.Count(Loto6), 0);
}

TEST(ImportPlanTest, NothingNewSaysSo) {
    const TParsedDraws parsed =
        ParseDrawText(QStringLiteral("1,1999/04/08,4,9,14,20,27\n2,1999/04/15,3,7,18,22,30\n"
                                     "3,1999/04/22,2,13,17,24,32\n"),
                      Loto6);
    const TImportPlan plan = PlanImport(
        parsed,
        TGamePastRows{{&TGame::MiniLoto(), Rows({"4 9 14 20 27", "30 22 18 7 3", "5 6 7 8 9"})}});
    EXPECT_EQ(plan.NewCount(), 0);
    EXPECT_EQ(NothingToImportText(plan),
              QStringLiteral("追加する新しい抽せん結果はありません。\n"
                             "ミニロトの 2 回分は、すでに過去のデータにあります。\n"
                             "\n"
                             "読み込めなかった行が 1 行あります。\n"
                             "3 行目：32 はミニロトの数字（1～31）ではありません。"));
}

} // namespace
