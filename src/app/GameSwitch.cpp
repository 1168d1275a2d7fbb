// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between the games.
#include "app/Main.h"

#include "app/CalculatePage.h"
#include "app/ExclusionPage.h"
#include "app/PastDataPage.h"
#include "controls/GameSwitchButton.h"
#include "dialogs/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// A click goes to the other game of the pair Loto 6 and Mini Loto; from any other game to Loto 6.
void TForm1::Loto6AndMiniChangeClick() {
    ChangeGame(Game().Other());
}

// The menu lists every game of the table; Ctrl+1, Ctrl+2, … choose them from anywhere in the
// window.
void TForm1::CreateGameMenu() {
    auto* menu = new QMenu(Loto6AndMiniChange);
    menu->setObjectName(QStringLiteral("GameMenu"));
    auto* group = new QActionGroup(menu);
    const QVector<const TGame*> games = TGame::All();
    for (int i = 0; i < games.size(); ++i) {
        const TGame* game = games[i];
        auto* action = new QAction(game->Name(), this);
        action->setObjectName(QStringLiteral("GameAction%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(game == FGame);
        action->setActionGroup(group);
        if (i < 9) {
            action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, [this, game] { ChangeGame(*game); });
        menu->addAction(action);
        FGameActions << action;
    }
    addActions(FGameActions);
    Loto6AndMiniChange->SetGameMenu(menu);
}

// The past draws are in the store already; the result table is emptied in the old game's
// layout, the game changes, every number is switched back on (the numbers beyond the new game's
// highest hidden), and both tables are laid out for the new game.
void TForm1::ChangeGame(const TGame& next) {
    if (next == Game()) {
        for (QAction* action : std::as_const(FGameActions))
            action->setChecked(action->text() == Game().Name());
        return;
    }
    Guarded(this, [&] {
        AutoSave();
        FCalculatePage->InitCalculateGrid();
        FGame = &next;
        Loto6AndMiniChange->setText(next.Caption());
        for (QAction* action : std::as_const(FGameActions))
            action->setChecked(action->text() == next.Name());
        FExclusionPage->ShowGame(next);
        FPastDataPage->InitDataGrid();
        FCalculatePage->InitCalculateGrid();
        FCalculatePage->GameChanged();
        PastDataChanged();
    });
}
