// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry of コロビン.
#include "app/Application.h"
#include "app/GeometryDump.h"
#include "app/Main.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    // A second program on the same data file ends here, having shown the first one's window.
    if (!form.AcquireDataFile())
        return 0;
    TGeometryDump::InstallFromEnvironment(&form);
    new TTerminationSignals(&form);
    form.show();
    // `korobin FILE`: the window opens, then offers to add the draws of the result file.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = arguments.at(1);
        QTimer::singleShot(0, &form, [&form, path] { form.ImportFile(path); });
    }
    return app.exec();
}
