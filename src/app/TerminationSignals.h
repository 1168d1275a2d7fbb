// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Ends the program as the player's close does when the system asks it to end: SIGTERM (a
// shut-down, `kill`), SIGHUP (the terminal went away) and SIGINT (Ctrl+C in a terminal) close the
// window, so the past-data table is stored and the data file written. The signal handler only
// writes a byte to a pipe; the close runs on the UI thread when the event loop reads it.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QWidget* window);
    ~TTerminationSignals() override;

private:
    void Terminate();

    QWidget* FWindow;
    QSocketNotifier* FNotifier = nullptr;
};
