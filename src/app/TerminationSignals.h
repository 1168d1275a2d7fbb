// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Ends the program as the player's close does when the system asks it to end: SIGTERM (a
// shut-down, `kill`), SIGHUP (the terminal went away) and SIGINT (Ctrl+C in a terminal) call the
// request (the window's RequestEnd), so the past-data table is stored and the data file written.
// The signal handler only writes a byte to a pipe; the request runs on the UI thread when an
// event loop reads it (a box's own loop too).
//
// A signal that the program found ignored when it started (nohup, a shell's background job)
// stays ignored. The first signal is the request; any further one ends the process at once, by
// the signal's default action, whatever the window is waiting for.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    TTerminationSignals(QObject* parent, std::function<void()> request);
    // Puts back what the program found before.
    ~TTerminationSignals() override;

    // Whether the signal closes the window (false once the request has come, and for a signal
    // found ignored).
    static bool IsHandled(int signal);

private:
    void Terminate();

    std::function<void()> FRequest;
    QSocketNotifier* FNotifier = nullptr;
};
