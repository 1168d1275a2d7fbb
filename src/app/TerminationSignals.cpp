// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int SignalPipe[2] = {-1, -1};
constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int HandledCount = sizeof Handled / sizeof Handled[0];
// Which signals this program handles (an inherited ignore stays), and what it found before.
bool Installed[HandledCount] = {};
struct sigaction Previous[HandledCount];

extern "C" void OnTerminationSignal(int) {
    // Only async-signal-safe calls here, and errno as the interrupted code left it.
    const int savedErrno = errno;
    // One request to end is enough: from now on each of these signals ends the process at once,
    // whatever the window is waiting for.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int i = 0; i < HandledCount; ++i)
        if (Installed[i])
            ::sigaction(Handled[i], &byDefault, nullptr);
    const char byte = 1;
    // A full pipe already has a close pending.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = savedErrno;
}
#endif

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent, std::function<void()> request)
    : QObject(parent), FRequest(std::move(request)) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0)
        return;
    FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Terminate);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : Handled)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < HandledCount; ++i) {
        Installed[i] = false;
        if (::sigaction(Handled[i], nullptr, &Previous[i]) != 0)
            continue;
        // A program started under nohup (or in the background of a shell) finds the signal
        // ignored: it was meant not to end by it, so it stays ignored.
        if (Previous[i].sa_handler == SIG_IGN)
            continue;
        Installed[i] = true;
        ::sigaction(Handled[i], &action, nullptr);
    }
#endif
}

TTerminationSignals::~TTerminationSignals() {
#ifdef Q_OS_UNIX
    if (FNotifier) {
        for (int i = 0; i < HandledCount; ++i) {
            if (Installed[i])
                ::sigaction(Handled[i], &Previous[i], nullptr);
            Installed[i] = false;
        }
        ::close(SignalPipe[0]);
        ::close(SignalPipe[1]);
        SignalPipe[0] = SignalPipe[1] = -1;
    }
#endif
}

bool TTerminationSignals::IsHandled(int signal) {
#ifdef Q_OS_UNIX
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == OnTerminationSignal;
#else
    Q_UNUSED(signal);
#endif
    return false;
}

void TTerminationSignals::Terminate() {
#ifdef Q_OS_UNIX
    char bytes[16];
    while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    // Outside the notifier's own call: the close may open boxes and run an event loop.
    QTimer::singleShot(0, this, [this] { FRequest(); });
}
