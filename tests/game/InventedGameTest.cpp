// SPDX-License-Identifier: GPL-3.0-or-later
// A game that only this file knows, 8 of 1 to 40 with two bonus numbers: each part of the program
// that works per game (selection, the data file, the import, the statistics, the prize check)
// takes it from the game table alone.
#include "calc/Candidates.h"
#include "calc/Random.h"
#include "calc/Selection.h"
#include "common/TestGames.h"
#include "history/DrawParser.h"
#include "history/ImportPlan.h"
#include "results/PrizeCheck.h"
#include "results/WinningDraw.h"
#include "stats/NumberStats.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class InventedGameTest : public ::testing::Test {
protected:
    TInventedGame Invented;
    const TGame& Game = Invented.Game();
};

// Both methods draw eight different numbers of 1 to 40 in ascending order, and each number comes
// about as often as the method says.
TEST_F(InventedGameTest, SelectionDrawsEightOfForty) {
    const TPastRows pastRows{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 9}};
    const TCandidates candidates = TCandidates::ForGame(Game);
    const TWeightTable weights(candidates, pastRows);
    for (const bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted" : "uniform");
        TRandomSource random;
        random.RandomSeed = 20240523;
        QVector<int> counts(Game.Highest() + 1, 0);
        const int draws = 20000;
        for (int d = 0; d < draws; ++d) {
            int draw[TGame::MaxCount] = {};
            if (weighted)
                SelectWeighted(random, weights, Game, draw);
            else
                SelectUniform(random, candidates, Game, draw);
            for (int i = 0; i < Game.Count(); ++i) {
                ASSERT_GE(draw[i], 1);
                ASSERT_LE(draw[i], Game.Highest());
                if (i > 0) {
                    ASSERT_LT(draw[i - 1], draw[i]);
                }
                ++counts[draw[i]];
            }
        }
        // Uniform: every number 8 / 40 of the draws. Weighted: numbers 1 to 7, drawn in both past
        // draws, come less often than 10 to 40, drawn in none.
        for (int n = 1; n <= Game.Highest(); ++n) {
            if (!weighted) {
                EXPECT_NEAR(counts[n], draws / 5.0, 300) << n;
            }
        }
        if (weighted) {
            EXPECT_LT(counts[1], counts[40]);
        }
    }
}

// The game's list follows the others in the data file and comes back as it was; the bytes of a
// second write are the bytes of the first.
TEST_F(InventedGameTest, DataFileKeepsTheGamesList) {
    TPreservateData store;
    const int six[] = {1, 2, 3, 4, 5, 43};
    const int eight[] = {40, 1, 2, 3, 4, 5, 6, 39};
    store.Add(TGame::Loto6(), six);
    store.Add(Game, eight);
    const QByteArray stream = WriteStoreStream(store);
    EXPECT_GT(stream.indexOf("\x03Tst"), stream.indexOf("\x03Min"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WriteStoreDevice(buffer, store);
    buffer.seek(0);
    const auto read = ReadStoreDevice(buffer);
    ASSERT_EQ(read->Count(Game), 1);
    EXPECT_TRUE(std::equal(eight, eight + 8, read->Draw(Game, 0)));
    EXPECT_EQ(read->Count(TGame::Loto6()), 1);
    EXPECT_EQ(WriteStoreStream(*read), stream);
}

// A result file under its heading of eight main numbers gives the game's draws, and the merge
// adds them to the game's list.
TEST_F(InventedGameTest, ImportReadsTheGameUnderItsHeading) {
    const QString text = QStringLiteral(
        "回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,第8数字,BONUS数字1,"
        "BONUS数字2\n"
        "2,2024/05/30,3,7,11,19,22,30,35,40,1,2\n"
        "1,2024/05/23,1,2,3,4,5,6,7,8,9,10\n"
        "3,2024/06/06,1,2,3,4,5,6,7,41,9,10\n");
    const TParsedDraws parsed = ParseDrawText(text, TGame::Loto6());
    ASSERT_EQ(parsed.Draws.size(), 2);
    EXPECT_EQ(parsed.Draws[0].Game(), &Game);
    ASSERT_EQ(parsed.Rejected.size(), 1);
    EXPECT_EQ(parsed.Rejected[0].Reason,
              QStringLiteral("41 はテスト８の数字（1～40）ではありません。"));

    TPreservateData store;
    const TImportPlan plan = PlanImport(parsed, store);
    EXPECT_EQ(plan.For(Game).NewDraws.size(), 2);
    EXPECT_EQ(ApplyImport(plan, store), 2);
    ASSERT_EQ(store.Count(Game), 2);
    // In draw-number order.
    EXPECT_EQ(store.Draw(Game, 0)[7], 8);
    EXPECT_EQ(store.Draw(Game, 1)[7], 40);
    EXPECT_EQ(PlanImport(parsed, store).NewCount(), 0);
}

// The statistics count the game's numbers 1 to 40 over its past draws.
TEST_F(InventedGameTest, StatisticsCoverTheGamesNumbers) {
    const TPastRows rows{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 12, 13, 14, 15, 16, 17, 40}};
    const TStatsFigures figures = ComputeStatsFigures(Game, TCandidates::ForGame(Game), rows);
    EXPECT_EQ(figures.DrawCount, 2);
    QVector<int> appearances(Game.Highest() + 1, -1);
    for (const TNumberFigures& number : figures.Numbers) {
        ASSERT_GE(number.Number, 1);
        ASSERT_LE(number.Number, Game.Highest());
        appearances[number.Number] = number.Appearances;
        EXPECT_DOUBLE_EQ(number.UniformChance, 8.0 / 40);
    }
    EXPECT_EQ(figures.Numbers.size(), Game.Highest());
    EXPECT_EQ(appearances[1], 2);
    EXPECT_EQ(appearances[40], 1);
    EXPECT_EQ(appearances[39], 0);
}

// Its six tiers, its two bonus numbers, and eight matches counted against past draws.
TEST_F(InventedGameTest, PrizeCheckUsesTheGamesTiers) {
    const TWinningDraw draw = MakeWinningDraw(Game, {1, 2, 3, 4, 5, 6, 7, 8}, {9, 10});
    const struct {
        QVector<int> Line;
        int Tier;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1},     {{1, 2, 3, 4, 5, 6, 7, 10}, 2},
        {{1, 2, 3, 4, 5, 6, 7, 40}, 3},    {{1, 2, 3, 4, 9, 10, 39, 40}, 6},
        {{1, 2, 3, 4, 36, 37, 39, 40}, 0}, {{11, 12, 13, 14, 15, 16, 17, 18}, 0},
    };
    QVector<quint64> lines;
    for (const auto& c : cases)
        lines << NumberBits(c.Line.constData(), c.Line.size());
    const TPrizeCheck check = CheckAgainstDraw(Game, lines, draw);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(check.Rows[i].Tier.Number(), cases[i].Tier) << i;

    const TPastRows past{{11, 12, 13, 14, 15, 16, 17, 19}, {1, 2, 3, 4, 5, 6, 7, 8}};
    const TPrizeCheck history = CheckAgainstPastDraws(Game, lines, PastDrawsOf(past, {}));
    EXPECT_EQ(history.Rows[0].Tier.Number(), 1);
    EXPECT_EQ(history.Rows[0].PastRow, 2);
    EXPECT_EQ(history.Rows[5].Tier.Number(), 3);
    EXPECT_EQ(history.Rows[5].PastRow, 1);
}

} // namespace
