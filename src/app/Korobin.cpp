// The program entry of コロビン.
#include "app/Application.h"
#include "app/GeometryDump.h"
#include "app/Main.h"
#include "app/TerminationSignals.h"

#include <QApplication>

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
    return app.exec();
}
