// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QTimer;
class QWidget;

// Writes where the window's named controls stand on the screen, for programs that drive the
// window from outside (the end-to-end tests click what they find here instead of fixed pixels).
// One line a place: "<name> <x> <y> <width> <height>" in screen pixels, for every visible named
// widget, every tab of a page control ("<page control>.tab<i>"), the first rows of each table
// ("<table>.cell<col>,<row>"), a table's vertical scroll bar while it shows ("<table>.vscroll")
// and, for a label that wraps its text, where the whole text goes ("<label>.text"). The file is
// written anew, whole, after every show, hide, move or resize of the window or of a named
// control, and after every page change.
//
// Made only when the environment variable KOROBIN_GEOMETRY_DUMP names the file.
class TGeometryDump : public QObject {
    Q_OBJECT
public:
    TGeometryDump(QWidget* window, QString path);

    // The dump of the window when the environment asks for one, else nothing.
    static void InstallFromEnvironment(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write();

    QWidget* FWindow;
    QString FPath;
    QTimer* FPending;
};
