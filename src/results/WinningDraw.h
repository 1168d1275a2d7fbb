// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

class TGame;

// One draw as the player gives it for a prize check: the game's k main numbers, in ascending
// order, and its bonus numbers (one for Loto 6 and Mini Loto, two for Loto 7) in the order given.
// Every routine here that makes one checks it first and throws Exception with the message the
// player sees, so a draw that exists is a valid one.
struct TWinningDraw {
    QVector<int> Main;
    QVector<int> Bonus;

    // Bit v set for each main number v, for each bonus number v.
    quint64 MainBits() const;
    quint64 BonusBits() const;
};

// The draw of the numbers, after checking that there are k main numbers and the game's count of
// bonus numbers, that each number lies within 1 to the game's highest, that no number comes twice
// and that no bonus number is a main number. The main numbers may come in any order.
TWinningDraw MakeWinningDraw(const TGame& game, QVector<int> main, QVector<int> bonus);

// The numbers of a text as typed or pasted, in their order. Full-width digits and blanks count as
// ordinary ones; numbers are separated by blanks, tabs, line breaks, commas ("," or "、"), "/",
// "+" or brackets, in any mix. Throws for anything else. A number too large for any game is
// kept as 99999 so that the range check names it.
QVector<int> ParseNumbers(const QString& text);

// One text that holds the k main numbers and then the bonus numbers, for example
// "2 8 10 13 27 30 / 39".
TWinningDraw ParseWinningDraw(const TGame& game, const QString& text);
// The main numbers and the bonus numbers in a text each. When the bonus text is blank, the main
// text may hold the bonus numbers as its last numbers (a whole draw pasted into one field).
TWinningDraw ParseWinningDraw(const TGame& game, const QString& mainText, const QString& bonusText);
