// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/WheelCommand.h"

#include <QString>
#include <QStringList>

// What the command line asks of the program. It is read before any application object exists,
// so that --help, --version, the wheel (--wheel) and a wrong command line are answered without a
// display.
struct TCommandLine {
    enum class TAction {
        Run,         // open the window
        ShowHelp,    // print Text on standard output and end with ExitCode()
        ShowVersion, // the same
        Wheel,       // print the wheel of Wheel on standard output (RunWheelCommand)
        Fail,        // print Text on standard error and end with ExitCode()
    };
    TAction Action = TAction::Run;
    // Run: the file named on the command line, to be offered for import once the window is open;
    // empty when none.
    QString File;
    // ShowHelp, ShowVersion: what to print; Fail: the error, with a hint at --help.
    QString Text;
    // Wheel: the request and the search's time.
    TWheelCommand Wheel;

    // The exit status of ShowHelp, ShowVersion and Fail: 0, or 2 for a wrong command line.
    int ExitCode() const { return Action == TAction::Fail ? 2 : 0; }
};

// Reads the arguments of the program, its own name first. Beside its own options the program
// takes the standard options of Qt (-platform, -style, ...); they are left to QApplication. Any of
// the wheel's options (--wheel, --match, --game, --seconds) makes the command line the wheel's,
// which takes no file; its values are checked here (ParseWheelCommand), so that a bad one is a
// wrong command line like any other.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The arguments of main() as text: as the system holds them (in UTF-16 on Windows, where argv
// loses the characters of the ANSI code page), in the local 8-bit encoding elsewhere.
QStringList CommandLineArguments(int argc, char** argv);

// Prints what ShowHelp, ShowVersion or Fail asks for and answers the exit status.
int AnswerCommandLine(const TCommandLine& commandLine);

// Finds the wheel of a Wheel command line, prints it on standard output as CSV and answers the
// exit status: 0, or 1 when standard output could not be written.
int RunWheelCommandLine(const TCommandLine& commandLine);
