// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Reading past draws out of the lines of a result file or of text pasted from a spreadsheet or a
// web page: one draw a line, its fields separated by tabs, commas or blanks.
//
// With a heading line (開催回, 日付, 第1数字 … 第6数字, BONUS数字, …) the main numbers are read
// from the columns it names, and their count says the game: five for Mini Loto, six for Loto 6,
// seven for Loto 7, whichever game the window shows. Without one, they are the first run of
// numbers after the draw number and the date, and the game follows from the run (see
// DrawParser.cpp). The bonus numbers are never main numbers.
//
// Lines that are no draws (headings, blank lines, totals, titles) are passed over. A line that
// looks like a draw but breaks a rule is rejected with its line number and the reason.

// One draw read from a line, held in 20 bytes: a large file gives millions of them. (The fields
// stand in the order that packs them.)
class TDraw {
public:
    // The game; null while the parser has not settled it, and for a draw whose game nothing
    // tells (Ambiguous()).
    const TGame* Game() const;
    void SetGame(const TGame* game);
    // A draw that could be one of several games, and nothing in the text tells which: the player
    // chooses. Its numbers are the run of the line, the first Count() of the game chosen.
    bool Ambiguous() const { return FGame == 0 && FChoices != 0; }
    // Whether the draw is of the game, or an ambiguous draw that may be.
    bool CanBe(const TGame& game) const;
    // The games an ambiguous draw may be, in the order of the game table.
    QVector<const TGame*> Choices() const;
    void SetChoices(const QVector<const TGame*>& games);
    // The date of the draw; invalid when the line gives none, or gives no year.
    QDate Date() const { return FDay == 0 ? QDate() : QDate::fromJulianDay(FDay); }
    void SetDate(const QDate& date);

    // The draw number (開催回), 0 when the line gives none.
    int Number = 0;
    // The line the draw was read from, counting from 1.
    int Line = 0;

private:
    qint32 FDay = 0; // Julian day; 0 for none

public:
    // The main numbers in the order of the line; the first Game()->Count() are used.
    std::array<quint8, TGame::MaxCount> Numbers{};

private:
    quint8 FGame = 0;    // the game's place in the game table, from 1; 0 none
    quint8 FChoices = 0; // bit i: the game of place i + 1 in the game table

public:
    // Read from a line whose shape only a few lines of the text share, while many others have
    // another one: a line of a note, another game or another layout rather than a draw. The
    // import adds such draws only when the player asks for them.
    bool Doubtful = false;
};

// A line that looks like a draw but breaks a rule, or that could not be read at all.
struct TRejectedLine {
    int Line = 0;
    QString Reason;
};

// What a file or a pasted text holds.
struct TParsedDraws {
    // How many rejected lines are kept with their reasons: enough for any message.
    static constexpr int MaxRejectedKept = 20;

    // The draws of both games in the order of the lines.
    QVector<TDraw> Draws;
    // The first MaxRejectedKept rejected lines, by line number.
    QVector<TRejectedLine> Rejected;
    // How many lines were rejected in all.
    int RejectedCount = 0;
    // Lines passed over that were neither blank nor a heading (a title, a total, a line of words
    // or of dates that are no dates): the first MaxRejectedKept with what could not be read, and
    // their count. A text without any draw names them, so that a refusal always says why.
    QVector<TRejectedLine> PassedOver;
    int PassedOverCount = 0;
};

// Reads lines one at a time, so that a file never has to be held whole, and keeps only the draws.
class TDrawParser {
public:
    // shownGame, the game the window shows, settles only lines whose game neither their own
    // numbers nor enough lines of their shape can tell (see DrawParser.cpp).
    explicit TDrawParser(const TGame& shownGame);

    // One line of the text, without its line end.
    void ParseLine(const QString& line, int lineNumber);
    // The draws and rejections of all lines. Lines without a heading whose game their own numbers
    // cannot tell are settled here (see DrawParser.cpp).
    TParsedDraws Finish();

private:
    struct THeader {
        QChar Separator; // the heading line's own; null for blanks
        int DrawCol = -1;
        int DateCol = -1;
        QVector<int> MainCols; // the column of main number 1, 2, …
    };
    void ParseWithHeader(const QStringList& cells, int lineNumber);
    void ParseByPosition(const QStringList& fields, QChar separator, int lineNumber);
    void AddDraw(const TGame& game, const int* numbers, int drawNumber, const QDate& date,
                 int lineNumber, int form);
    void Reject(int lineNumber, const QString& reason);
    void PassOver(int lineNumber, const QString& reason);

    // Lines of one shape whose game waits for the whole text.
    struct TShape {
        // Bit i for the game of place i + 1 in the game table: one of the lines has a number above
        // the game's highest (but within another game's) among the numbers a draw of the game
        // gives, or fewer numbers than its main numbers.
        quint32 Excluded = 0;
        // One of the lines does not hold a draw of the game at the start of its run: a number
        // outside the game's range, or a number twice.
        quint32 Unfit = 0;
        int Lines = 0;
    };
    // The games the lines of a shape can be, and the one they are when their numbers tell it.
    QVector<const TGame*> Candidates(const TShape& shape) const;
    static const TGame* TellingGame(const TShape& shape, const QVector<const TGame*>& candidates);

    const TGame& FShownGame;
    bool FHasHeader = false;
    THeader FHeader;
    TParsedDraws FResult;
    // The draws whose game waits, by index into FResult.Draws, with their shape; their numbers
    // wait in the draw (a number above 255 in FWideRuns).
    struct TUndecided {
        int DrawIndex = 0;
        int Shape = 0;
    };
    QVector<TUndecided> FUndecided;
    QHash<int, std::array<int, TGame::MaxCount>> FWideRuns;
    // The highest number of any game.
    int FHighestOfAll = 0;
    // The shapes of lines (separator and count of fields) whose game waits.
    QHash<int, TShape> FShapes;
    // The form of every draw read without a heading (its shape, or for lines cut at blanks the
    // length of its run), by index into FResult.Draws, and how many draws have each form.
    QVector<int> FForms;
    QHash<int, int> FFormLines;
};

// All draws of a text, line by line as a file is read.
TParsedDraws ParseDrawText(const QString& text, const TGame& shownGame);
