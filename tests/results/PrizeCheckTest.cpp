// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PrizeCheck.h"

#include "Exception.h"
#include "calc/Candidates.h"
#include "calc/Random.h"
#include "calc/ResultTable.h"
#include "calc/Selection.h"
#include "game/Game.h"
#include "results/CheckDisplay.h"
#include "results/WinningDraw.h"
#include "tables/MemoryGrid.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

quint64 Bits(const QVector<int>& numbers) {
    return NumberBits(numbers.constData(), numbers.size());
}

QVector<int> Numbers(quint64 bits) {
    QVector<int> numbers;
    for (int number = 1; number < 64; ++number) {
        if ((bits >> number) & 1u)
            numbers << number;
    }
    return numbers;
}

// The past draws of a Loto 6 past-data table with the rows given (an empty string: an empty
// cell): the complete rows, each with its row number, as the past-data page hands them over.
struct TPastTable {
    TPastRows Rows;
    QVector<int> TableRows;
};
TPastTable PastDataTable(const QVector<QStringList>& rows) {
    TPastTable table;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].contains(QString()))
            continue;
        QVector<int> numbers;
        for (const QString& text : rows[r])
            numbers << text.toInt();
        table.Rows << numbers;
        table.TableRows << r + 1;
    }
    return table;
}

TEST(PrizeCheckTest, EachCombinationAgainstOneDraw) {
    const TGame& loto6 = TGame::Loto6();
    const TGame& mini = TGame::MiniLoto();
    const TWinningDraw loto6Draw = MakeWinningDraw(loto6, {2, 8, 10, 13, 27, 30}, {39});
    const TWinningDraw miniDraw = MakeWinningDraw(mini, {3, 9, 14, 22, 30}, {17});
    const struct {
        const TGame& Game;
        const TWinningDraw& Draw;
        QVector<int> Combination;
        int Tier;
        QVector<int> Marked;
    } cases[] = {
        {loto6, loto6Draw, {2, 8, 10, 13, 27, 30}, 1, {2, 8, 10, 13, 27, 30}},
        {loto6, loto6Draw, {2, 8, 10, 13, 27, 39}, 2, {2, 8, 10, 13, 27, 39}},
        {loto6, loto6Draw, {2, 8, 10, 13, 27, 41}, 3, {2, 8, 10, 13, 27}},
        // The bonus counts for 2等 only, and is marked only there.
        {loto6, loto6Draw, {2, 8, 10, 13, 39, 41}, 4, {2, 8, 10, 13}},
        {loto6, loto6Draw, {1, 2, 8, 10, 40, 41}, 5, {2, 8, 10}},
        {loto6, loto6Draw, {2, 8, 39, 40, 41, 42}, 0, {2, 8}},
        {loto6, loto6Draw, {1, 3, 5, 7, 9, 11}, 0, {}},
        {mini, miniDraw, {3, 9, 14, 22, 30}, 1, {3, 9, 14, 22, 30}},
        {mini, miniDraw, {3, 9, 14, 17, 22}, 2, {3, 9, 14, 17, 22}},
        {mini, miniDraw, {3, 9, 14, 22, 31}, 3, {3, 9, 14, 22}},
        {mini, miniDraw, {3, 9, 14, 17, 31}, 4, {3, 9, 14}},
        {mini, miniDraw, {3, 9, 17, 20, 31}, 0, {3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Numbers(Bits(c.Combination)).size() << " numbers "
                                        << c.Combination.first() << "..." << c.Combination.last());
        // An unlisted row before it is left alone.
        const TPrizeCheck check = CheckAgainstDraw(c.Game, {0, Bits(c.Combination)}, c.Draw);
        ASSERT_EQ(check.Rows.size(), 2);
        EXPECT_FALSE(check.Rows[0].Checked);
        EXPECT_TRUE(check.Rows[1].Checked);
        EXPECT_EQ(check.Rows[1].Tier.Number(), c.Tier);
        EXPECT_EQ(Numbers(check.Rows[1].Matched), c.Marked);
        EXPECT_EQ(check.Rows[1].PastRow, 0);
        EXPECT_EQ(check.Checked, 1);
        for (int tier = 0; tier <= TPrizeTier::MaxNumber; ++tier)
            EXPECT_EQ(check.TierCounts[tier], tier == c.Tier ? 1 : 0) << tier;
    }
}

TEST(PrizeCheckTest, PastDrawsKeepTheirRowNumbers) {
    const TPastRows rows = {{1, 2, 3, 4, 5, 6}, {43, 7, 12, 19, 28, 3}};
    const QVector<TPastDraw> draws = PastDrawsOf(rows, {1, 4});
    ASSERT_EQ(draws.size(), 2);
    EXPECT_EQ(draws[0].Row, 1);
    EXPECT_EQ(Numbers(draws[0].Numbers), (QVector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(draws[1].Row, 4);
    EXPECT_EQ(Numbers(draws[1].Numbers), (QVector<int>{3, 7, 12, 19, 28, 43}));
}

// Rows 1 to 6 of a small past-data table; row 2 is still being typed and is no draw.
const QVector<QStringList> HistoryRows = {
    {"1", "2", "3", "4", "5", "6"},    {"1", "2", "3", "4", "5", ""},
    {"7", "1", "2", "3", "4", "5"},    {"10", "11", "12", "13", "14", "15"},
    {"1", "2", "3", "10", "11", "12"}, {"20", "21", "22", "23", "24", "25"},
};

TEST(PrizeCheckTest, BestTierOverThePastDrawsAndItsFirstRow) {
    const TGame& loto6 = TGame::Loto6();
    const TPastTable table = PastDataTable(HistoryRows);
    const QVector<TPastDraw> past = PastDrawsOf(table.Rows, table.TableRows);
    const struct {
        QVector<int> Combination;
        int Tier;
        int Row;
        QVector<int> Marked;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, 1, 1, {1, 2, 3, 4, 5, 6}},
        // Row 1 has five of it, row 3 all six.
        {{1, 2, 3, 4, 5, 7}, 1, 3, {1, 2, 3, 4, 5, 7}},
        // Five numbers are 3等: without a bonus 2等 cannot be told.
        {{1, 2, 3, 4, 5, 8}, 3, 1, {1, 2, 3, 4, 5}},
        // The incomplete row 2 would give 3等.
        {{1, 2, 3, 4, 5, 9}, 3, 1, {1, 2, 3, 4, 5}},
        {{10, 11, 12, 13, 30, 31}, 4, 4, {10, 11, 12, 13}},
        // Row 1 gives 5等 first, row 5 the better 4等.
        {{1, 2, 3, 10, 40, 41}, 4, 5, {1, 2, 3, 10}},
        {{1, 2, 3, 30, 31, 32}, 5, 1, {1, 2, 3}},
        {{20, 21, 30, 31, 32, 33}, 0, 0, {}},
        {{8, 9, 16, 17, 18, 19}, 0, 0, {}},
    };
    QVector<quint64> combinations;
    for (const auto& c : cases)
        combinations << Bits(c.Combination) << 0;
    const TPrizeCheck check = CheckAgainstPastDraws(loto6, combinations, past);
    ASSERT_EQ(check.Rows.size(), combinations.size());
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        const TCombinationCheck& outcome = check.Rows[2 * qsizetype(i)];
        EXPECT_TRUE(outcome.Checked);
        EXPECT_EQ(outcome.Tier.Number(), c.Tier);
        EXPECT_EQ(outcome.PastRow, c.Row);
        EXPECT_EQ(Numbers(outcome.Matched), c.Marked);
        EXPECT_FALSE(check.Rows[2 * i + 1].Checked);
    }
    EXPECT_EQ(check.Checked, int(std::size(cases)));
    EXPECT_EQ(check.TierCounts[1], 2);
    EXPECT_EQ(check.TierCounts[2], 0);
    EXPECT_EQ(check.TierCounts[3], 2);
    EXPECT_EQ(check.TierCounts[4], 2);
    EXPECT_EQ(check.TierCounts[5], 1);
    EXPECT_EQ(check.TierCounts[0], 2);
}

// The counting 64 draws at a time must agree with comparing each combination with each draw in
// turn: many draws (past several words of 64), many combinations, both games. The past draws
// and half of the combinations come from the numbers 1 to 12 only, the other half from the whole
// range, so that every tier comes up.
TEST(PrizeCheckTest, PastDrawCheckAgreesWithComparingEachPair) {
    for (const TGame* game : {&TGame::Loto6(), &TGame::MiniLoto()}) {
        SCOPED_TRACE(game->ListName().toStdString());
        const int k = game->Count();
        TCandidates twelve;
        for (int number = 1; number <= TCandidates::MaxNumber; ++number)
            twelve.SetState(number, true, number > 12);
        const TCandidates all = TCandidates::ForGame(*game);
        TRandomSource random;
        random.RandomSeed = 4242;
        const auto draw = [&](const TCandidates& candidates) {
            int numbers[TGame::MaxCount];
            SelectUniform(random, candidates, *game, numbers);
            return NumberBits(numbers, k);
        };
        QVector<TPastDraw> past;
        for (int i = 0; i < 201; ++i)
            past.append({i + 3, draw(twelve)});
        QVector<quint64> combinations;
        for (int i = 0; i < 400; ++i)
            combinations << draw(i % 2 == 0 ? twelve : all);

        const TPrizeCheck check = CheckAgainstPastDraws(*game, combinations, past);
        for (int i = 0; i < combinations.size(); ++i) {
            int best = -1;
            int bestRow = 0;
            for (const TPastDraw& p : past) {
                const int matches = qPopulationCount(combinations[i] & p.Numbers);
                if (matches > best) {
                    best = matches;
                    bestRow = p.Row;
                }
            }
            const TPrizeTier tier = PrizeTierOf(*game, best, false);
            ASSERT_EQ(check.Rows[i].Tier, tier) << i;
            ASSERT_EQ(check.Rows[i].PastRow, tier.IsPrize() ? bestRow : 0) << i;
        }
        for (int tier = 0; tier <= PrizeTierCount(*game); ++tier)
            EXPECT_EQ(check.TierCounts[tier] > 0, tier != 2) << tier;
    }
}

class CheckDisplayTest : public ::testing::Test {
protected:
    CheckDisplayTest() : Tester(&Table, QAbstractItemModelTester::FailureReportingMode::Fatal) {}

    void List(const QVector<QVector<int>>& combinations) {
        int next = 1;
        for (const QVector<int>& combination : combinations)
            next = Table.AddCombination(next, combination.constData());
    }

    QStringList Grades() const {
        QStringList grades;
        for (int row = 1; row < Table.GridRowCount(); ++row)
            grades << Table.Cell(Table.GridColCount() - 1, row);
        return grades;
    }

    static QString Failure(const std::function<void()>& work) {
        try {
            work();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    TResultTable Table;
    QAbstractItemModelTester Tester;
};

TEST_F(CheckDisplayTest, DrawCheckShowsTiersMarksAndSummary) {
    List({{2, 8, 10, 13, 27, 39}, {1, 2, 8, 10, 40, 41}, {1, 3, 5, 7, 9, 11}});
    ShowDrawCheck(Table, TGame::Loto6(),
                  MakeWinningDraw(TGame::Loto6(), {2, 8, 10, 13, 27, 30}, {39}));
    ASSERT_TRUE(Table.HasCheck());
    EXPECT_EQ(Grades(), (QStringList{QStringLiteral("2等"), QStringLiteral("5等"),
                                     QStringLiteral("はずれ"), "", "", "", "", ""}));
    EXPECT_EQ(Table.CheckSummary(),
              QStringLiteral("当せん数字 2 8 10 13 27 30 ボーナス 39 との照合：1等 0口、2等 1口、"
                             "3等 0口、4等 0口、5等 1口、はずれ 1口"));
    // Row 1: 2 8 10 13 27 and the bonus 39 that made 2等; row 2: 2 8 10 in columns 2 to 4.
    for (int col = 1; col <= 6; ++col) {
        EXPECT_TRUE(Table.IsMarked(col, 1)) << col;
        EXPECT_EQ(Table.IsMarked(col, 2), col >= 2 && col <= 4) << col;
        EXPECT_FALSE(Table.IsMarked(col, 3)) << col;
    }
}

TEST_F(CheckDisplayTest, MiniLotoSummaryNamesItsFourTiers) {
    Table.Reset(TGame::MiniLoto());
    List({{3, 9, 14, 22, 30}, {3, 9, 14, 17, 31}});
    ShowDrawCheck(Table, TGame::MiniLoto(),
                  MakeWinningDraw(TGame::MiniLoto(), {3, 9, 14, 22, 30}, {17}));
    EXPECT_EQ(Grades().mid(0, 3), (QStringList{QStringLiteral("1等"), QStringLiteral("4等"), ""}));
    EXPECT_EQ(Table.CheckSummary(),
              QStringLiteral("当せん数字 3 9 14 22 30 ボーナス 17 との照合：1等 1口、2等 0口、"
                             "3等 0口、4等 1口、はずれ 0口"));
}

TEST_F(CheckDisplayTest, HistoryCheckShowsBestTierWithItsRow) {
    List({{1, 2, 3, 4, 5, 8}, {1, 2, 3, 10, 40, 41}, {20, 21, 30, 31, 32, 33}});
    const TPastTable past = PastDataTable(HistoryRows);
    ShowHistoryCheck(Table, TGame::Loto6(), past.Rows, past.TableRows);
    EXPECT_EQ(Grades().mid(0, 4),
              (QStringList{QStringLiteral("3等（1行目）"), QStringLiteral("4等（5行目）"),
                           QStringLiteral("当せんなし"), ""}));
    EXPECT_EQ(Table.CheckSummary(),
              QStringLiteral("過去のデータ 5 回分との照合（いちばん良い等級）：1等 0口、3等 1口、"
                             "4等 1口、5等 0口、当せんなし 1口。過去のデータにはボーナス数字がない"
                             "ため 2等は判定できず、本数字 5 個の一致は 3等としています。"));
    EXPECT_TRUE(Table.IsMarked(4, 2));  // 10 matched row 5
    EXPECT_FALSE(Table.IsMarked(5, 2)); // 40
    EXPECT_FALSE(Table.IsMarked(1, 3));
}

TEST_F(CheckDisplayTest, NothingToCheckIsSaidAndShowsNothing) {
    const TPastTable past = PastDataTable(HistoryRows);
    const TPastTable noPast = PastDataTable({{"1", "2", "", "", "", ""}});
    const TWinningDraw draw = MakeWinningDraw(TGame::Loto6(), {2, 8, 10, 13, 27, 30}, {39});
    const QString noCombinations =
        QStringLiteral("確認する組合せがありません。先に計算してください。");
    EXPECT_EQ(Failure([&] { ShowDrawCheck(Table, TGame::Loto6(), draw); }), noCombinations);
    EXPECT_EQ(Failure([&] { ShowHistoryCheck(Table, TGame::Loto6(), past.Rows, past.TableRows); }),
              noCombinations);
    List({{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(
        Failure([&] { ShowHistoryCheck(Table, TGame::Loto6(), noPast.Rows, noPast.TableRows); }),
        QStringLiteral("過去のデータに、数字がすべてそろった回がありません。"));
    EXPECT_FALSE(Table.HasCheck());
}

} // namespace
