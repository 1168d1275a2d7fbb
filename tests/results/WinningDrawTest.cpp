// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/WinningDraw.h"

#include "Exception.h"
#include "game/Game.h"

#include <gtest/gtest.h>

namespace {

const QString NotANumber =
    QStringLiteral("「%1」は数字ではありません。数字は空白か「,」で区切って入力してください。");
const QString OutOfRange = QStringLiteral("%1 は範囲外の数字です。%2の数字は 1 から %3 までです。");
const QString Twice = QStringLiteral("%1 が 2 回入力されています。本数字はすべて違う数字です。");
const QString BonusInMain = QStringLiteral(
    "ボーナス数字 %1 は本数字にも入っています。ボーナス数字は本数字と違う数字です。");
const QString WholeDrawCount = QStringLiteral(
    "本数字 %1 個とボーナス数字 1 個を入力してください。入力された数字は %2 個です。");
const QString MainCount =
    QStringLiteral("本数字を %1 個入力してください。入力された数字は %2 個です。");

// The draw read from the texts, or the message of the failure.
QString Outcome(const TGame& game, const QString& main, const QString* bonus) {
    try {
        const TWinningDraw draw =
            bonus ? ParseWinningDraw(game, main, *bonus) : ParseWinningDraw(game, main);
        const auto joined = [](const QVector<int>& numbers) {
            QStringList texts;
            for (int number : numbers)
                texts << QString::number(number);
            return texts.join(' ');
        };
        return joined(draw.Main) + " / " + joined(draw.Bonus);
    } catch (const Exception& e) {
        return e.Message();
    }
}

TEST(WinningDrawTest, WholeDrawInOneText) {
    const TGame& loto6 = TGame::Loto6();
    const TGame& mini = TGame::MiniLoto();
    const struct {
        const TGame& Game;
        QString Text;
        QString Expected;
    } cases[] = {
        {loto6, "2 8 10 13 27 30 / 39", "2 8 10 13 27 30 / 39"},
        {loto6, "30,27,13,10,8,2,39", "2 8 10 13 27 30 / 39"},
        {loto6, "2\t8\t10\t13\t27\t30\t39\n", "2 8 10 13 27 30 / 39"},
        {loto6, QStringLiteral("２　８　１０　１３　２７　３０　／　３９"), "2 8 10 13 27 30 / 39"},
        {loto6, QStringLiteral("02、08、10、13、27、30（39）"), "2 8 10 13 27 30 / 39"},
        {loto6, "  1 2 3 4 5 43 + 42  ", "1 2 3 4 5 43 / 42"},
        {mini, "3 9 14 22 30 / 17", "3 9 14 22 30 / 17"},
        {loto6, "2 8 10 13 27 30", WholeDrawCount.arg(6).arg(6)},
        {loto6, "", WholeDrawCount.arg(6).arg(0)},
        {mini, "3 9 14 22 30 17 18", WholeDrawCount.arg(5).arg(7)},
        {loto6, "2 8 10 13 27 44 / 39", OutOfRange.arg(44).arg(QStringLiteral("ロト６")).arg(43)},
        {loto6, "0 8 10 13 27 30 / 39", OutOfRange.arg(0).arg(QStringLiteral("ロト６")).arg(43)},
        {loto6, "2 8 10 13 27 30 / 44", OutOfRange.arg(44).arg(QStringLiteral("ロト６")).arg(43)},
        {mini, "2 8 10 13 32 / 1", OutOfRange.arg(32).arg(QStringLiteral("ミニロト")).arg(31)},
        {loto6, "2 8 10 13 27 123456789012 / 1",
         OutOfRange.arg(99999).arg(QStringLiteral("ロト６")).arg(43)},
        {loto6, "2 8 10 10 27 30 / 39", Twice.arg(10)},
        {loto6, "2 8 10 13 27 30 / 30", BonusInMain.arg(30)},
        {loto6, "2 8 x 13 27 30 / 39", NotANumber.arg("x")},
        {loto6, "2 8 10.5 13 27 30 / 39", NotANumber.arg("10.5")},
        {loto6, "2 8 -3 13 27 30 / 39", NotANumber.arg("-3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Outcome(c.Game, c.Text, nullptr), c.Expected);
    }
}

TEST(WinningDrawTest, MainNumbersAndBonusInTwoTexts) {
    const TGame& loto6 = TGame::Loto6();
    const struct {
        QString Main;
        QString Bonus;
        QString Expected;
    } cases[] = {
        {"2 8 10 13 27 30", "39", "2 8 10 13 27 30 / 39"},
        {"2 8 10 13 27 30", QStringLiteral("３９"), "2 8 10 13 27 30 / 39"},
        // A whole draw pasted into the first field.
        {"2 8 10 13 27 30 / 39", " ", "2 8 10 13 27 30 / 39"},
        {"2 8 10 13 27 30", "", QStringLiteral("ボーナス数字を入力してください。")},
        {"2 8 10 13 27", "", MainCount.arg(6).arg(5)},
        {"2 8 10 13 27", "39", MainCount.arg(6).arg(5)},
        {"2 8 10 13 27 30 31", "39", MainCount.arg(6).arg(7)},
        {"2 8 10 13 27 30", "39 40", QStringLiteral("ボーナス数字は 1 個だけ入力してください。")},
        {"2 8 10 13 27 30", "44", OutOfRange.arg(44).arg(QStringLiteral("ロト６")).arg(43)},
        {"2 8 10 13 27 30", "8", BonusInMain.arg(8)},
        {"2 8 10 13 27 30", "B", NotANumber.arg("B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Main + " | " + c.Bonus).toStdString());
        EXPECT_EQ(Outcome(loto6, c.Main, &c.Bonus), c.Expected);
    }
}

TEST(WinningDrawTest, Loto7TakesTwoBonusNumbers) {
    const TGame& loto7 = TGame::Loto7();
    const struct {
        QString Main;
        const char* Bonus; // null: the whole draw in one text
        QString Expected;
    } cases[] = {
        {"1 5 12 20 28 33 37 / 9 16", nullptr, "1 5 12 20 28 33 37 / 9 16"},
        {"37,33,28,20,12,5,1,16,9", nullptr, "1 5 12 20 28 33 37 / 16 9"},
        {"1 5 12 20 28 33 37 / 9", nullptr,
         QStringLiteral("本数字 7 個とボーナス数字 2 個を入力してください。入力された数字は 8 "
                        "個です。")},
        {"1 5 12 20 28 33 37 / 9 38", nullptr,
         OutOfRange.arg(38).arg(QStringLiteral("ロト７")).arg(37)},
        {"1 5 12 20 28 33 37 / 9 9", nullptr,
         QStringLiteral("ボーナス数字 9 が 2 回入力されています。ボーナス数字はすべて違う数字で"
                        "す。")},
        {"1 5 12 20 28 33 37 / 9 33", nullptr, BonusInMain.arg(33)},
        {"1 5 12 20 28 33 37", "9 16", "1 5 12 20 28 33 37 / 9 16"},
        {"1 5 12 20 28 33 37 9 16", "", "1 5 12 20 28 33 37 / 9 16"},
        {"1 5 12 20 28 33 37", "", QStringLiteral("ボーナス数字を入力してください。")},
        {"1 5 12 20 28 33 37", "9", QStringLiteral("ボーナス数字を 2 個入力してください。")},
        {"1 5 12 20 28 33 37", "9 16 17", QStringLiteral("ボーナス数字を 2 個入力してください。")},
        {"1 5 12 20 28 33", "9 16", MainCount.arg(7).arg(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Main + " | " + (c.Bonus ? c.Bonus : "-")).toStdString());
        const QString bonus = c.Bonus ? QString::fromUtf8(c.Bonus) : QString();
        EXPECT_EQ(Outcome(loto7, c.Main, c.Bonus ? &bonus : nullptr), c.Expected);
    }
}

TEST(WinningDrawTest, DrawGivesItsNumbersAsBits) {
    const TWinningDraw draw = MakeWinningDraw(TGame::MiniLoto(), {31, 1, 7, 20, 2}, {9});
    EXPECT_EQ(draw.Main, (QVector<int>{1, 2, 7, 20, 31}));
    EXPECT_EQ(draw.MainBits(), (quint64(1) << 1) | (quint64(1) << 2) | (quint64(1) << 7) |
                                   (quint64(1) << 20) | (quint64(1) << 31));
    EXPECT_EQ(draw.BonusBits(), quint64(1) << 9);
}

} // namespace
