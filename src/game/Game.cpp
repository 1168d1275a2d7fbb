// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

#include <algorithm>

namespace {

// The games in the order the program offers them. Only Register and Unregister change it (an
// invented game of the tests); every other use reads it through Games(), which never detaches
// the list, so that threads that read the data file may look games up beside the UI thread.
QVector<const TGame*>& Table() {
    static QVector<const TGame*> games{&TGame::Loto6(), &TGame::MiniLoto(), &TGame::Loto7()};
    return games;
}

const QVector<const TGame*>& Games() {
    return Table();
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringAsciiCase(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

} // namespace

TGame::TGame(TFacts facts) : FFacts(std::move(facts)) {
    Q_ASSERT(FFacts.Count >= 1 && FFacts.Count <= MaxCount);
    Q_ASSERT(FFacts.Highest > FFacts.Count && FFacts.Highest <= MaxNumber);
    Q_ASSERT(FFacts.BonusCount >= 0 && FFacts.BonusCount <= MaxBonus);
    Q_ASSERT(FFacts.Tiers.size() <= MaxTiers);
}

const TGame& TGame::Loto6() {
    static const TGame game({6,
                             43,
                             1,
                             200,
                             "Lt6",
                             true,
                             QStringLiteral("LOTO6"),
                             QStringLiteral("ロト６"),
                             true,
                             {{6, 0}, {5, 1}, {5, 0}, {4, 0}, {3, 0}},
                             QStringLiteral("loto6"),
                             true});
    return game;
}

const TGame& TGame::MiniLoto() {
    static const TGame game({5,
                             31,
                             1,
                             200,
                             "Min",
                             true,
                             QStringLiteral("mini LOTO"),
                             QStringLiteral("ミニロト"),
                             false,
                             {{5, 0}, {4, 1}, {4, 0}, {3, 0}},
                             QStringLiteral("miniloto"),
                             true});
    return game;
}

// Its list follows the other two and is written only once it holds a draw, so that a data file
// without Loto 7 draws stays what it always was.
const TGame& TGame::Loto7() {
    static const TGame game({7,
                             37,
                             2,
                             300,
                             "Lt7",
                             false,
                             QStringLiteral("LOTO7"),
                             QStringLiteral("ロト７"),
                             true,
                             {{7, 0}, {6, 1}, {6, 0}, {5, 0}, {4, 0}, {3, 1}},
                             QStringLiteral("loto7"),
                             false});
    return game;
}

QVector<const TGame*> TGame::All() {
    return Games();
}

void TGame::Register(const TGame& game) {
    if (!Table().contains(&game))
        Table().append(&game);
}

void TGame::Unregister(const TGame& game) {
    Table().removeAll(&game);
}

const TGame* TGame::ByListName(const QByteArray& name) {
    for (const TGame* game : Games())
        if (SameIgnoringAsciiCase(game->ListNameBytes(), name))
            return game;
    return nullptr;
}

const TGame* TGame::ByCommandName(const QString& name) {
    for (const TGame* game : Games())
        if (!game->CommandName().isEmpty() &&
            game->CommandName().compare(name, Qt::CaseInsensitive) == 0)
            return game;
    return nullptr;
}

const TGame& TGame::Other() const {
    return *this == Loto6() ? MiniLoto() : Loto6();
}
