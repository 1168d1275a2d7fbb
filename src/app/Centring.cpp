// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Centring.h"

#include "app/Main.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// When the frame is looked at besides the window's activation and moves (a window manager usually
// activates and moves the window it has just framed), in ms after the first centring: no more
// than a second apart in the first seconds, when a loaded machine frames the window.
constexpr int LooksMs[] = {50, 200, 500, 1000, 2000, 3000, 4000, 5000, 6000, 10000};

} // namespace

TCentring* TCentring::Centre(QWidget* window, const QSize& screen, TOuterSize outerSize) {
    return new TCentring(window, screen, std::move(outerSize));
}

TCentring::TCentring(QWidget* window, const QSize& screen, TOuterSize outerSize)
    : QObject(window), FWindow(window), FScreen(screen), FOuterSize(std::move(outerSize)) {
    if (!FOuterSize)
        FOuterSize = [window] { return window->frameGeometry().size(); };
    MoveToCentre();
    for (int ms : LooksMs)
        QTimer::singleShot(ms, this, &TCentring::CheckFrame);
    window->installEventFilter(this);
}

bool TCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow && (event->type() == QEvent::WindowActivate ||
                               event->type() == QEvent::Move || event->type() == QEvent::Show))
        QTimer::singleShot(0, this, &TCentring::CheckFrame);
    return QObject::eventFilter(watched, event);
}

QSize TCentring::Frame() const {
    return FOuterSize() - FWindow->size();
}

void TCentring::MoveToCentre() {
    FFrame = Frame();
    FCentred = CentredOrigin(FScreen, FOuterSize());
    FWindow->move(FCentred);
}

void TCentring::CheckFrame() {
    if (FDone)
        return;
    if (Frame() != FFrame) {
        MoveToCentre();
        return;
    }
    // The same frame, and the window elsewhere: moved by the player, who has the last word.
    if (FWindow->pos() != FCentred) {
        FDone = true;
        FWindow->removeEventFilter(this);
        deleteLater();
    }
}
