// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/WheelRequest.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class QTextStream;

// The wheel on the command line, for scripts and for checking:
//
//   korobin --wheel 1,5,8,12,... --match t [--game loto6|miniloto] [--seconds S]
//
// prints the proven wheel as CSV, the heading No1,...,Nok and one line per ticket with its
// numbers in ascending order, and needs no display. The game is Loto 6 and the time 3 s unless
// they are given; a game is named by its entry in the game table (TGame::CommandName), so every
// game of the table can be named and no other. The program's command line (app/CommandLine.h)
// reads the options and hands their values here.

// The values of the wheel's options as the command line gave them; nullopt for an option not
// given.
struct TWheelArguments {
    std::optional<QString> Numbers; // --wheel
    std::optional<QString> Match;   // --match
    std::optional<QString> Game;    // --game
    std::optional<QString> Seconds; // --seconds
};

// A parsed command: the request and the search's time.
struct TWheelCommand {
    TWheelRequest Request;
    qint64 TimeLimitMs = 3000;
};

// Reads the values. Throws Exception with the reason, in Japanese, for a missing --wheel or
// --match, a game that no game of the table is named, a value that is no number, numbers out of
// the game's range or repeated, v outside k + 1 to 25, t outside 2 to k - 1, or seconds that are
// not a positive number of at most a day.
TWheelCommand ParseWheelCommand(const TWheelArguments& arguments);

// The names the command takes for the games of the table, in the table's order, joined by "、".
QString WheelGameNames();

// Runs the search and writes the wheel to `out` as CSV. Answers 0, or 1 when `out` could not be
// written (a full disk, a closed pipe).
int RunWheelCommand(const TWheelCommand& command, QTextStream& out);
