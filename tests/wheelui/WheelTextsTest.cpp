// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelTexts.h"

#include "common/TestGames.h"
#include "game/Game.h"
#include "wheel/WheelMath.h"

#include <gtest/gtest.h>

namespace {

// The prize is the game's own tier for exactly t main numbers, and only a tier that needs no
// bonus number.
TEST(WheelTextsTest, TheGuaranteedPrizeComesFromTheGamesTiers) {
    // Loto7 is bound by reference because the table below holds references to games, and the local
    // bonus-only game must live until the loop ends.
    const TGame& seven = TGame::Loto7();
    // The built game's t=4 case expects 0 because its only four-number tier is the {4, 1} entry,
    // which asks for a bonus number, so no main-only tier exists for four numbers.
    TGame::TFacts bonusFacts;
    bonusFacts.Count = 5;
    bonusFacts.Highest = 37;
    bonusFacts.BonusCount = 2;
    bonusFacts.PriceYen = 300;
    bonusFacts.ListName = "Bon";
    bonusFacts.Name = QStringLiteral("ボーナスだけ");
    bonusFacts.Tiers = {{5, 0}, {4, 1}};
    const TGame bonusOnly(bonusFacts);
    const struct {
        const TGame& Game;
        int T;
        // Tier 0 means the game pays nothing for exactly T main numbers.
        int Tier; // 0: none
    } cases[] = {
        {TGame::Loto6(), 2, 0},
        {TGame::Loto6(), 3, 5},
        {TGame::Loto6(), 4, 4},
        {TGame::Loto6(), 5, 3},
        {TGame::MiniLoto(), 2, 0},
        {TGame::MiniLoto(), 3, 4},
        {TGame::MiniLoto(), 4, 3},
        {seven, 3, 0},
        {seven, 4, 5},
        {seven, 6, 3},
        {bonusOnly, 4, 0},
    };
    for (const auto& c : cases) {
        // Each failure names the game and t, since many rows share a game.
        SCOPED_TRACE(c.Game.Name().toStdString() + " t=" + std::to_string(c.T));
        EXPECT_EQ(GuaranteedTier(c.Game, c.T).Number(), c.Tier);
    }
    EXPECT_EQ(GuaranteeChoiceText(TGame::Loto6(), 3),
              QStringLiteral("選んだ数字から本数字が 3 個出れば、どれか 1 口が 3 個以上当たる"
                             "（5等以上）"));
    EXPECT_EQ(GuaranteeChoiceText(seven, 4),
              QStringLiteral("選んだ数字から本数字が 4 個出れば、どれか 1 口が 4 個以上当たる"
                             "（5等以上）"));
    // Mini Loto has no tier for two numbers, so the bracket gives the no-prize note instead of a
    // tier.
    EXPECT_EQ(GuaranteeChoiceText(TGame::MiniLoto(), 2),
              QStringLiteral("選んだ数字から本数字が 2 個出れば、どれか 1 口が 2 個以上当たる"
                             "（2 個の一致には賞金がありません）"));
}

TEST(WheelTextsTest, CountsAndCostsAtTheGamesPrice) {
    const TGame& seven = TGame::Loto7();
    // The price comes from the game: 34 lines cost 6,800 yen, which is 200 yen each, and 5,005
    // Mini Loto lines cost 1,001,000 yen at the same rate.
    EXPECT_EQ(LinesCostText(TGame::Loto6(), 34), QStringLiteral("34 口（6,800 円）"));
    EXPECT_EQ(LinesCostText(TGame::MiniLoto(), 5005), QStringLiteral("5,005 口（1,001,000 円）"));
    // Loto7 costs 300 yen a line, so one line is 300 yen.
    EXPECT_EQ(LinesCostText(seven, 1), QStringLiteral("1 口（300 円）"));
    EXPECT_EQ(YenText(0), QStringLiteral("0 円"));
}

TEST(WheelTextsTest, TheBoundSaysWhenNoWheelIsSmaller) {
    // When the wheel's 1,300 lines exceed the bound of 1,234, only the bound sentence is given.
    EXPECT_EQ(LowerBoundText(1234, 1300),
              QStringLiteral("どんな組合せ保証でも 1,234 口より少なくはできません。"));
    // When the wheel's size equals the bound, a second sentence adds that no smaller wheel exists.
    EXPECT_EQ(LowerBoundText(4, 4),
              QStringLiteral("どんな組合せ保証でも 4 口より少なくはできません。この組合せ保証は"
                             "その口数なので、これより少ない組合せ保証はありません。"));
}

// The chances against the hypergeometric tails worked out apart (in exact integers) for these
// cases.
TEST(WheelTextsTest, TheChanceOfTheConditionInOneDraw) {
    const struct {
        qint64 Favourable, Draws;
        int V, T;
        const char* Expected;
    } cases[] = {
        {2095639, 6096454, 15, 3,
         "選んだ 15 個から本数字が 3 個以上出る確率は 34.4%（約 3 回に 1 回）です。"},
        {774126, 6096454, 10, 3,
         "選んだ 10 個から本数字が 3 個以上出る確率は 12.7%（約 8 回に 1 回）です。"},
        {15834, 169911, 8, 3,
         "選んだ 8 個から本数字が 3 個以上出る確率は 9.32%（約 11 回に 1 回）です。"},
        {4662, 169911, 10, 4,
         "選んだ 10 個から本数字が 4 個以上出る確率は 2.74%（約 36 回に 1 回）です。"},
        {763, 6096454, 7, 5,
         "選んだ 7 個から本数字が 5 個以上出る確率は 0.0125%（約 8,000 回に 1 回）です。"},
        {5863690, 6096454, 25, 2, "選んだ 25 個から本数字が 2 個以上出る確率は 96.2%です。"},
        {169530, 169911, 25, 2, "選んだ 25 個から本数字が 2 個以上出る確率は 99.8%です。"},
        {10, 10, 9, 2, "選んだ 9 個から本数字が 2 個以上出る確率は 100%（毎回）です。"},
        {0, 10, 9, 2, "選んだ 9 個から本数字が 2 個以上出る確率は 0%です。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Only Favourable, Draws and Probability are set, so the text is built from these three
        // fields.
        TGuaranteeChance chance;
        chance.Favourable = c.Favourable;
        chance.Draws = c.Draws;
        // For example, 2095639 / 6096454 is about 0.3437, shown as 34.4%, and 1 / 0.3437 is about
        // 2.9, shown as once in about 3 draws. The 96.2% and 99.8% rows have no once-in clause,
        // 100% reads as every draw, and 0% has no bracket.
        chance.Probability = static_cast<double>(c.Favourable) / static_cast<double>(c.Draws);
        EXPECT_EQ(GuaranteeChanceText(c.V, c.T, chance),
                  QStringLiteral("1 回の抽せんで、") + QString::fromUtf8(c.Expected));
    }
    // The arithmetic's own figures give the same sentence.
    EXPECT_EQ(GuaranteeChanceText(15, 3, GuaranteeChance(43, 6, 15, 3)),
              QStringLiteral("1 回の抽せんで、選んだ 15 個から本数字が 3 個以上出る確率は "
                             "34.4%（約 3 回に 1 回）です。"));
}

TEST(WheelTextsTest, PercentagesAndOnceInSoManyDrawsAreRoundedHonestly) {
    const struct {
        double Probability;
        const char* Percent;
    } percents[] = {
        {0.123, "12.3"},       {0.0123, "1.23"},  {0.000125, "0.0125"}, {0.5, "50.0"},
        {0.99999, "99.9"},     {0.999, "99.9"},   {1.0, "100"},         {0.0, "0"},
        {1e-9, "0.000000100"}, {0.09996, "10.0"},
    };
    // Percentages keep three significant figures. 0.99999 gives 99.9, not 100, so only a certain
    // event reads 100, and 1e-9 still shows as 0.000000100.
    for (const auto& c : percents)
        EXPECT_EQ(ChancePercentText(c.Probability), QString::fromLatin1(c.Percent))
            << c.Probability;
    const struct {
        double Draws;
        const char* Text;
    } onceIn[] = {
        {8.13, "8"}, {99.6, "100"}, {240.4, "240"}, {1349, "1,300"}, {7990.1, "8,000"}, {1, "1"},
    };
    // OnceInDrawsText takes a probability, hence 1 / Draws. The result is rounded, and larger
    // counts keep two significant figures: 1349 becomes 1,300 and 99.6 becomes 100.
    for (const auto& c : onceIn)
        EXPECT_EQ(OnceInDrawsText(1 / c.Draws), QString::fromLatin1(c.Text)) << c.Draws;
}

TEST(WheelTextsTest, TheLimitOfTheGuaranteeIsSaid) {
    const QString text = GuaranteeLimitText(4);
    // Only the opening sentence and one phrase are checked, so other wording may change freely.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "この保証が働くのは、抽せんの本数字のうち 4 個以上が選んだ数字に入っていたときだけです。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 口ごとの当たりやすさを変えません")));
}

} // namespace
