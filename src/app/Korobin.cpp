// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry of コロビン.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/GeometryDump.h"
#include "app/Main.h"
#include "app/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The command line first, before any application object: --help, --version, the wheel and a
    // wrong command line are answered without a display.
    const TCommandLine commandLine = ParseCommandLine(CommandLineArguments(argc, argv));
    if (commandLine.Action == TCommandLine::TAction::Wheel)
        return RunWheelCommandLine(commandLine);
    if (commandLine.Action != TCommandLine::TAction::Run)
        return AnswerCommandLine(commandLine);

    QApplication app(argc, argv);
    SetUpApplication(app);
    // `korobin FILE`: the window opens, then offers to add the draws of the result file.
    const QString fileToImport = commandLine.File;
    TForm1 form;
    // From here on a signal closes the window, also while a box of the start-up is open.
    new TTerminationSignals(&form, [&form] { form.RequestEnd(); });
    // A second program on the same data file ends here, having shown the first one's window (and
    // handed it the file, if it was started with one).
    if (!form.AcquireDataFile(fileToImport))
        return 0;
    TGeometryDump::InstallFromEnvironment(&form);
    form.show();
    // Asked to end while the start-up waited for the player: nothing was written, and the
    // program ends (the lock on the data file goes with the window).
    if (form.StartupAbandoned())
        return 0;
    if (!fileToImport.isEmpty())
        form.ImportFileWhenIdle(fileToImport);
    return app.exec();
}
