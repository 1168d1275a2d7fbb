// SPDX-License-Identifier: GPL-3.0-or-later
// The game switch's menu, Ctrl+1 to Ctrl+3, and Loto 7 in the window.
#include "WindowFixture.h"

#include "app/ExclusionPage.h"
#include "controls/AlternateBtn.h"
#include "controls/GameSwitchButton.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "tables/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

class GameMenuTest : public WindowTest {
protected:
    TGameSwitchButton* Switch() {
        return Find<TGameSwitchButton>(QStringLiteral("Loto6AndMiniChange"));
    }
    // Keys as the player presses them: shortcuts act in the active window only.
    void Shortcut(int digit) {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keySequence(Form->focusWidget() ? Form->focusWidget() : Form.get(),
                           QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + digit)));
        QCoreApplication::processEvents();
    }
    // What the window shows of the game: the switch's caption, the tables' columns, the visible
    // toggle buttons.
    void ExpectGame(const TGame& game) {
        EXPECT_EQ(&Form->Game(), &game);
        EXPECT_EQ(Switch()->text(), game.Caption());
        EXPECT_EQ(Grid("DataStringGrid")->ColCount(), game.LotoCols());
        EXPECT_EQ(Grid("CalculateStringGrid")->ColCount(), game.ResultCols());
        int visible = 0;
        for (int n = 1; n <= TGame::MaxNumber; ++n)
            visible += Toggle(n)->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, game.Highest());
    }
    // Opens the menu by `open`, answers it by `choose` (the action's text, or empty to close it
    // unchosen) and gives the texts of its entries.
    QStringList UseMenu(const std::function<void()>& open, const QString& choose) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                if (action->text() == choose)
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            menu->close();
        });
        open();
        return texts;
    }
};

TEST_F(GameMenuTest, ShortcutsAndClicksGoToEveryGame) {
    Start();
    ShowPage(2);
    const struct {
        const char* Step;
        std::function<void()> Do;
        const TGame& Expected;
    } steps[] = {
        {"Ctrl+3", [this] { Shortcut(3); }, TGame::Loto7()},
        {"click from Loto 7", [this] { QTest::mouseClick(Switch(), Qt::LeftButton); },
         TGame::Loto6()},
        {"click from Loto 6", [this] { QTest::mouseClick(Switch(), Qt::LeftButton); },
         TGame::MiniLoto()},
        {"click from Mini Loto", [this] { QTest::mouseClick(Switch(), Qt::LeftButton); },
         TGame::Loto6()},
        {"Ctrl+2", [this] { Shortcut(2); }, TGame::MiniLoto()},
        {"Ctrl+3 from Mini Loto", [this] { Shortcut(3); }, TGame::Loto7()},
        {"Ctrl+3 again", [this] { Shortcut(3); }, TGame::Loto7()},
        {"Ctrl+1", [this] { Shortcut(1); }, TGame::Loto6()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        step.Do();
        ExpectGame(step.Expected);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(GameMenuTest, RightClickAndDropDownPartOpenTheMenu) {
    Start();
    const QStringList games{QStringLiteral("ロト６"), QStringLiteral("ミニロト"),
                            QStringLiteral("ロト７")};
    const QPoint dropDown = Switch()->DropDownRect().center();
    EXPECT_EQ(UseMenu(
                  [&] {
                      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                              Switch()->mapToGlobal(QPoint(10, 10)));
                      QApplication::sendEvent(Switch(), &event);
                  },
                  QStringLiteral("ロト７")),
              games);
    ExpectGame(TGame::Loto7());
    // A press on the drop-down part opens the menu and is no click: closed unchosen, the game
    // stays.
    EXPECT_EQ(UseMenu([&] { QTest::mouseClick(Switch(), Qt::LeftButton, {}, dropDown); }, {}),
              games);
    ExpectGame(TGame::Loto7());
    EXPECT_EQ(UseMenu([&] { QTest::mouseClick(Switch(), Qt::LeftButton, {}, dropDown); },
                      QStringLiteral("ミニロト")),
              games);
    ExpectGame(TGame::MiniLoto());
    // The menu marks the game shown.
    for (QAction* action : Switch()->GameMenu()->actions())
        EXPECT_EQ(action->isChecked(), action->text() == QStringLiteral("ミニロト"));
}

// Loto 7's draws typed into its table go to its own list, which the data file writes after the
// other two; switching away and back brings them again, and the limit of switched-off numbers is
// 30.
TEST_F(GameMenuTest, Loto7KeepsItsDrawsAndItsLimit) {
    Start();
    Shortcut(3);
    ShowPage(1);
    Type(QStringLiteral("1\r5\r12\r20\r28\r33\r37\r"));
    Shortcut(1);
    auto store = ReadStoreFile(DataPath());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Count(TGame::Loto7()), 1);
    EXPECT_EQ(store->Count(TGame::Loto6()), 0);
    Shortcut(3);
    EXPECT_EQ(Grid("DataStringGrid")->Cells(7, 1), QStringLiteral("37"));

    ShowPage(2);
    for (int n = 1; n <= 30; ++n)
        ClickToggle(n);
    EXPECT_FALSE(Toggle(31)->Alternate);
    EXPECT_TRUE(Toggle(30)->SWitch());
    EXPECT_TRUE(Toggle(38)->isHidden());
    EXPECT_EQ(Form->ExclusionPage()->Candidates().CandidateMask() >> 31, quint64(0x7F));
}

} // namespace
