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
// from the columns it names. Without one, they are the first run of numbers after the draw number
// and the date. The count of main numbers says the game: five for Mini Loto, six for Loto 6,
// whichever game the window shows. The bonus number is never a main number.
//
// Lines that are no draws (headings, blank lines, totals, titles) are passed over. A line that
// looks like a draw but breaks a rule is rejected with its line number and the reason.

// One draw read from a line.
struct TDraw {
    const TGame* Game = nullptr;
    // The draw number (開催回), 0 when the line gives none.
    int Number = 0;
    // The date of the draw; invalid when the line gives none.
    QDate Date;
    // The line the draw was read from, counting from 1.
    int Line = 0;
    // The main numbers in the order of the line; the first Game->Count() are used.
    std::array<quint8, TGame::MaxCount> Numbers{};
};

// A line that looks like a draw but breaks a rule.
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
};

// Reads lines one at a time, so that a file never has to be held whole, and keeps only the draws.
class TDrawParser {
public:
    // shownGame, the game the window shows, settles only lines whose game neither their own
    // numbers nor enough lines of their shape can tell (see DrawParser.cpp).
    explicit TDrawParser(const TGame& shownGame) : FShownGame(shownGame) {}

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
    // A draw whose game waits for the whole text: the first six numbers of its run.
    struct TUndecided {
        int DrawIndex = 0;
        int Shape = 0;
        std::array<int, TGame::MaxCount> Numbers{};
    };

    void ParseWithHeader(const QStringList& cells, int lineNumber);
    void ParseByPosition(const QStringList& fields, QChar separator, int lineNumber);
    void AddDraw(const TGame& game, const int* numbers, int drawNumber, const QDate& date,
                 int lineNumber);
    void Reject(int lineNumber, const QString& reason);

    struct TShape {
        // Whether one of its lines has a number from 32 to 43 among the first six of its run.
        bool HasLoto6Number = false;
        int Lines = 0;
    };

    const TGame& FShownGame;
    bool FHasHeader = false;
    THeader FHeader;
    TParsedDraws FResult;
    QVector<TUndecided> FUndecided;
    // The shapes of lines (separator and count of fields) whose game waits.
    QHash<int, TShape> FShapes;
};

// All draws of a text, line by line as a file is read.
TParsedDraws ParseDrawText(const QString& text, const TGame& shownGame);
