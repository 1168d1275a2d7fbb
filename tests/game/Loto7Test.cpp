// SPDX-License-Identifier: GPL-3.0-or-later
// Loto 7 through the parts that work per game: selection, the prize check with its two bonus
// numbers, and the import of its result files.
#include "calc/Candidates.h"
#include "calc/Random.h"
#include "calc/Selection.h"
#include "game/Game.h"
#include "history/DrawParser.h"
#include "history/ImportMessages.h"
#include "history/ImportPlan.h"
#include "results/CheckDisplay.h"
#include "results/PrizeCheck.h"
#include "results/WinningDraw.h"
#include "store/PreservateData.h"

#include <gtest/gtest.h>

namespace {

const TGame& Loto7 = TGame::Loto7();

// For a fixed seed, each of 1 to 37 is drawn in 7 / 37 of the draws, counted apart from the
// selection; and every draw is seven ascending numbers.
TEST(Loto7Test, UniformSelectionDrawsSevenOfThirtySeven) {
    TRandomSource random;
    random.RandomSeed = 7;
    QVector<int> counts(38, 0);
    const int draws = 37000;
    for (int d = 0; d < draws; ++d) {
        int draw[TGame::MaxCount] = {};
        SelectUniform(random, TCandidates::ForGame(Loto7), Loto7, draw);
        for (int i = 0; i < 7; ++i) {
            ASSERT_GE(draw[i], 1);
            ASSERT_LE(draw[i], 37);
            if (i > 0) {
                ASSERT_LT(draw[i - 1], draw[i]);
            }
            ++counts[draw[i]];
        }
        ASSERT_EQ(draw[7], 0) << "an eighth number";
    }
    // 7000 each; five standard deviations are about 370.
    for (int n = 1; n <= 37; ++n)
        EXPECT_NEAR(counts[n], 7000, 370) << n;
}

// Against a draw with two bonus numbers: the tiers, the numbers marked and the summary.
TEST(Loto7Test, DrawCheckCountsBothBonusNumbers) {
    const TWinningDraw draw = ParseWinningDraw(Loto7, "1 5 12 20 28 33 37 / 9 16");
    const struct {
        QVector<int> Line;
        int Tier;
        QVector<int> Marked;
    } cases[] = {
        {{1, 5, 12, 20, 28, 33, 37}, 1, {1, 5, 12, 20, 28, 33, 37}},
        {{1, 5, 12, 20, 28, 33, 9}, 2, {1, 5, 12, 20, 28, 33, 9}},
        {{1, 5, 12, 20, 28, 33, 2}, 3, {1, 5, 12, 20, 28, 33}},
        {{1, 5, 12, 20, 28, 3, 9}, 4, {1, 5, 12, 20, 28}},
        {{1, 5, 12, 20, 2, 3, 4}, 5, {1, 5, 12, 20}},
        {{1, 5, 12, 9, 2, 3, 4}, 6, {1, 5, 12, 9}},
        {{1, 5, 12, 9, 16, 3, 4}, 6, {1, 5, 12, 9, 16}},
        {{1, 5, 12, 2, 3, 4, 6}, 0, {1, 5, 12}},
    };
    QVector<quint64> lines;
    for (const auto& c : cases)
        lines << NumberBits(c.Line.constData(), c.Line.size());
    const TPrizeCheck check = CheckAgainstDraw(Loto7, lines, draw);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(check.Rows[i].Tier.Number(), cases[i].Tier);
        EXPECT_EQ(check.Rows[i].Matched,
                  NumberBits(cases[i].Marked.constData(), cases[i].Marked.size()));
    }
    EXPECT_EQ(ShownDrawCheck(Loto7, check, draw).Summary,
              QStringLiteral("当せん数字 1 5 12 20 28 33 37 ボーナス 9 16 との照合：1等 1口、2等 "
                             "1口、3等 1口、4等 1口、5等 1口、6等 2口、はずれ 1口"));

    const TPrizeCheck history =
        CheckAgainstPastDraws(Loto7, lines, PastDrawsOf({{1, 5, 12, 20, 28, 33, 36}}, {4}));
    EXPECT_EQ(history.Rows[0].Tier.Number(), 3);
    EXPECT_EQ(history.Rows[0].PastRow, 4);
    // Three main numbers alone win nothing, and 6等 cannot be told without bonus numbers.
    EXPECT_FALSE(history.Rows[7].Tier.IsPrize());
    EXPECT_EQ(
        ShownHistoryCheck(Loto7, history, 1).Summary,
        QStringLiteral("過去のデータ 1 回分との照合（いちばん良い等級）：1等 0口、3等 3口、"
                       "4等 1口、5等 1口、当せんなし 3口。過去のデータにはボーナス数字が"
                       "ないため 2等と6等は判定できず、本数字 6 個の一致は 3等としています。"));
}

// Result files without a heading: enough lines of Loto 7 say their game; a line of seven numbers
// at most 37 alone could be any game, and the question lets the player choose.
TEST(Loto7Test, LinesWithoutAHeadingAreLoto7OnlyWhenTheyTellIt) {
    const QString sixLines = QStringLiteral("1,2013/04/05,2,7,10,12,19,21,26,4,5,0,0\n"
                                            "2,2013/04/12,4,6,15,19,21,28,31,8,16,0,0\n"
                                            "3,2013/04/19,1,3,9,17,22,30,37,2,5,1,0\n"
                                            "4,2013/04/26,5,8,11,24,27,29,33,1,2,0,0\n"
                                            "5,2013/05/03,6,13,14,18,23,25,36,3,4,0,0\n"
                                            "6,2013/05/10,2,9,16,20,32,34,35,1,7,0,0\n");
    const TParsedDraws six = ParseDrawText(sixLines, TGame::Loto6());
    ASSERT_EQ(six.Draws.size(), 6);
    for (const TDraw& draw : six.Draws)
        EXPECT_EQ(draw.Game(), &Loto7);

    // Three of them: a Loto 6 file could look so once in thirty, a Loto 7 file's first six
    // numbers stay within Mini Loto's once in thirty; asked.
    const TParsedDraws three =
        ParseDrawText(sixLines.left(sixLines.indexOf(QStringLiteral("4,2013"))), TGame::Loto6());
    ASSERT_EQ(three.Draws.size(), 3);
    EXPECT_TRUE(three.Draws[0].Ambiguous());
    EXPECT_EQ(three.Draws[0].Choices(),
              (QVector<const TGame*>{&TGame::Loto6(), &TGame::MiniLoto(), &Loto7}));

    const TParsedDraws pasted = ParseDrawText(QStringLiteral("1 5 12 20 28 30 31"), TGame::Loto6());
    ASSERT_EQ(pasted.Draws.size(), 1);
    EXPECT_EQ(pasted.Draws[0].Choices(),
              (QVector<const TGame*>{&TGame::Loto6(), &TGame::MiniLoto(), &Loto7}));

    TPreservateData store;
    const TImportPlan plan = PlanImport(pasted, store);
    const QVector<TImportOption> options = ImportOptions(plan);
    ASSERT_EQ(options.size(), 3);
    EXPECT_TRUE(ImportHasChoices(plan));
    EXPECT_TRUE(options[2].Ambiguous);
    EXPECT_EQ(options[2].Text,
              QStringLiteral("どのゲームか決められない行の 1 回分をロト７として追加する"));
    EXPECT_TRUE(ImportQuestion(plan).contains(
        QStringLiteral("ロト６・ミニロト・ロト７のどれの抽せん結果か決められない行が 1 行あります"
                       "（1 行目）。")));
    // Nothing ticked: nothing added; Loto 7 ticked: its seven numbers.
    EXPECT_EQ(ApplyImport(plan, store), 0);
    TImportChoice choice;
    choice.For(Loto7).Ambiguous = true;
    EXPECT_EQ(ApplyImport(plan, store, choice), 1);
    ASSERT_EQ(store.Count(Loto7), 1);
    EXPECT_EQ(store.Draw(Loto7, 0)[6], 31);
    EXPECT_EQ(store.Count(TGame::Loto6()), 0);
}

} // namespace
