// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Centring.h"

#include "app/Main.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// When the outer size is looked at again, in ms after the first centring, besides the window's
// activation and moves (a window manager usually activates the window it has just framed). The
// last look is at FrameWaitMs.
constexpr int LooksMs[] = {50, 200, 1000};

} // namespace

TCentring* TCentring::Centre(QWidget* window, const QSize& screen, TOuterSize outerSize) {
    return new TCentring(window, screen, std::move(outerSize));
}

TCentring::TCentring(QWidget* window, const QSize& screen, TOuterSize outerSize)
    : QObject(window), FWindow(window), FScreen(screen), FOuterSize(std::move(outerSize)) {
    if (!FOuterSize)
        FOuterSize = [window] { return window->frameGeometry().size(); };
    MoveToCentre();
    FSince.start();
    for (int ms : LooksMs)
        QTimer::singleShot(ms, this, &TCentring::CheckFrame);
    QTimer::singleShot(FrameWaitMs, this, &TCentring::CheckFrame);
    window->installEventFilter(this);
}

bool TCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Move))
        QTimer::singleShot(0, this, &TCentring::CheckFrame);
    return QObject::eventFilter(watched, event);
}

QSize TCentring::Frame() const {
    return FOuterSize() - FWindow->size();
}

void TCentring::MoveToCentre() {
    FFrame = Frame();
    FWindow->move(CentredOrigin(FScreen, FOuterSize()));
}

void TCentring::CheckFrame() {
    if (FDone)
        return;
    if (Frame() != FFrame) {
        MoveToCentre();
    } else if (FSince.elapsed() < FrameWaitMs) {
        return;
    }
    FDone = true;
    FWindow->removeEventFilter(this);
    deleteLater();
}
