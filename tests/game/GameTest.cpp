// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTest, EachGameHasItsRules) {
    const struct {
        const TGame& Game;
        int Count, Highest, Limit, LotoCols, ResultCols;
        const char* ListName;
        const char* Caption;
        const char* CommandName;
    } cases[] = {
        {TGame::Loto6(), 6, 43, 37, 7, 8, "Lt6", "LOTO6", "loto6"},
        {TGame::MiniLoto(), 5, 31, 26, 6, 7, "Min", "mini LOTO", "miniloto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ListName);
        EXPECT_EQ(c.Game.Count(), c.Count);
        EXPECT_EQ(c.Game.Highest(), c.Highest);
        EXPECT_EQ(c.Game.ExclusionLimit(), c.Limit);
        EXPECT_EQ(c.Game.LotoCols(), c.LotoCols);
        EXPECT_EQ(c.Game.ResultCols(), c.ResultCols);
        EXPECT_EQ(c.Game.ListName(), QString::fromLatin1(c.ListName));
        EXPECT_EQ(c.Game.Caption(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(TGame::ByListName(QByteArray(c.ListName).toLower()), &c.Game);
        EXPECT_EQ(c.Game.CommandName(), QString::fromLatin1(c.CommandName));
        EXPECT_EQ(TGame::ByCommandName(QString::fromLatin1(c.CommandName)), &c.Game);
        EXPECT_EQ(TGame::ByCommandName(QString::fromLatin1(c.CommandName).toUpper()), &c.Game);
        EXPECT_NE(c.Game.Other(), c.Game);
        EXPECT_EQ(c.Game.Other().Other(), c.Game);
    }
    EXPECT_EQ(TGame::First(), TGame::Loto6());
    // Loto 7 is no part of the switch's pair: a click from it goes to Loto 6.
    const TGame& loto7 = TGame::Loto7();
    EXPECT_EQ(loto7.Count(), 7);
    EXPECT_EQ(loto7.Highest(), 37);
    EXPECT_EQ(loto7.BonusCount(), 2);
    EXPECT_EQ(loto7.ExclusionLimit(), 30);
    EXPECT_EQ(loto7.LotoCols(), 8);
    EXPECT_EQ(loto7.ResultCols(), 9);
    EXPECT_EQ(loto7.PriceYen(), 300);
    EXPECT_EQ(loto7.ListName(), QStringLiteral("Lt7"));
    EXPECT_FALSE(loto7.ListAlwaysWritten());
    EXPECT_EQ(loto7.Caption(), QStringLiteral("LOTO7"));
    EXPECT_EQ(loto7.Name(), QStringLiteral("ロト７"));
    EXPECT_EQ(TGame::ByListName("LT7"), &loto7);
    EXPECT_EQ(loto7.Other(), TGame::Loto6());
    EXPECT_EQ(TGame::All(),
              (QVector<const TGame*>{&TGame::Loto6(), &TGame::MiniLoto(), &TGame::Loto7()}));
    EXPECT_LE(TGame::Loto6().Highest(), TGame::MaxNumber);
    EXPECT_LE(TGame::Loto6().Count(), TGame::MaxCount);
}

// The command line names the games of the table, and a game without a name is never found.
TEST(GameTest, CommandNamesFindTheGamesOfTheTable) {
    for (const char* name : {"", "loto", "loto6 ", "Lt6", "mini LOTO"})
        EXPECT_EQ(TGame::ByCommandName(QString::fromLatin1(name)), nullptr) << name;

    TGame::TFacts facts;
    facts.Count = 7;
    facts.Highest = 37;
    facts.CommandName = QStringLiteral("loto8");
    const TGame seven(facts);
    TGame::TFacts unnamedFacts = facts;
    unnamedFacts.CommandName.clear();
    const TGame unnamed(unnamedFacts);
    EXPECT_EQ(TGame::ByCommandName(QStringLiteral("loto8")), nullptr);
    TGame::Register(unnamed);
    TGame::Register(seven);
    EXPECT_EQ(TGame::ByCommandName(QStringLiteral("loto8")), &seven);
    EXPECT_EQ(TGame::ByCommandName(QString()), nullptr);
    TGame::Unregister(seven);
    TGame::Unregister(unnamed);
    EXPECT_EQ(TGame::ByCommandName(QStringLiteral("loto8")), nullptr);
}

} // namespace
