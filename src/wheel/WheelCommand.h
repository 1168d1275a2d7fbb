// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/WheelRequest.h"

#include <QStringList>
#include <QtGlobal>

class QTextStream;

// The wheel on the command line, for scripts and for checking:
//
//   korobin --wheel 1,5,8,12,... --match t [--game loto6|miniloto|loto7] [--seconds S]
//
// prints the proven wheel as CSV, the heading No1,...,Nok and one line per ticket with its
// numbers in ascending order, and needs no display. The game is Loto 6 and the time 3 s unless
// they are given.

// A parsed command: the request and the search's time.
struct TWheelCommand {
    TWheelRequest Request;
    qint64 TimeLimitMs = 3000;
};

// Parses the command line as QCoreApplication::arguments() has it, the program's name first.
// Throws Exception with the reason, in Japanese, for an unknown option or game, a missing or bad
// value, numbers out of the game's range or repeated, v outside k + 1 to 25, t outside 2 to
// k - 1, or seconds that are not a positive number of at most a day.
TWheelCommand ParseWheelCommand(const QStringList& arguments);

// Runs the command: the wheel to `out` and 0, or the reason to `err` and 2 for a bad command.
int RunWheelCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
