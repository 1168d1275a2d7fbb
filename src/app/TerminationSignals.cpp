// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int SignalPipe[2] = {-1, -1};
const int Handled[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already has a close pending.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
}
#endif

} // namespace

TTerminationSignals::TTerminationSignals(QWidget* window) : QObject(window), FWindow(window) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0)
        return;
    FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Terminate);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : Handled)
        ::sigaction(signal, &action, nullptr);
#endif
}

TTerminationSignals::~TTerminationSignals() {
#ifdef Q_OS_UNIX
    if (FNotifier) {
        for (int signal : Handled)
            ::signal(signal, SIG_DFL);
        ::close(SignalPipe[0]);
        ::close(SignalPipe[1]);
        SignalPipe[0] = SignalPipe[1] = -1;
    }
#endif
}

void TTerminationSignals::Terminate() {
#ifdef Q_OS_UNIX
    char bytes[16];
    while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    // Outside the notifier's own call: the close may open boxes and run an event loop.
    QTimer::singleShot(0, FWindow, [window = FWindow] { window->close(); });
}
