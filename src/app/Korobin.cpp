// The program entry of コロビン.
#include "app/Application.h"
#include "app/GeometryDump.h"
#include "app/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    TForm1 form;
    TGeometryDump::InstallFromEnvironment(&form);
    form.show();
    return app.exec();
}
