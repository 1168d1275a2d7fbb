// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry of コロビン.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/GeometryDump.h"
#include "app/Main.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    // The command line first, before any application object: --help, --version and a wrong
    // command line are answered without a display.
    const TCommandLine commandLine = ParseCommandLine(CommandLineArguments(argc, argv));
    if (commandLine.Action != TCommandLine::TAction::Run)
        return AnswerCommandLine(commandLine);

    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    // A second program on the same data file ends here, having shown the first one's window.
    if (!form.AcquireDataFile())
        return 0;
    TGeometryDump::InstallFromEnvironment(&form);
    new TTerminationSignals(&form);
    form.show();
    // `korobin FILE`: the file goes to the window, which offers to add its draws once it is open.
    if (!commandLine.File.isEmpty()) {
        const QString path = commandLine.File;
        QTimer::singleShot(0, &form, [&form, path] { form.ImportFile(path); });
    }
    return app.exec();
}
