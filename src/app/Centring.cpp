#include "app/Centring.h"

#include "app/Main.h"

#include <QWidget>

namespace {

// How often the outer size is looked at while a frame is awaited.
constexpr int PollMs = 20;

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
    FPoll.setInterval(PollMs);
    connect(&FPoll, &QTimer::timeout, this, &TCentring::CheckFrame);
    FPoll.start();
}

QSize TCentring::Frame() const {
    return FOuterSize() - FWindow->size();
}

void TCentring::MoveToCentre() {
    FFrame = Frame();
    FWindow->move(CentredOrigin(FScreen, FOuterSize()));
}

void TCentring::CheckFrame() {
    if (Frame() != FFrame) {
        MoveToCentre();
    } else if (FSince.elapsed() < FrameWaitMs) {
        return;
    }
    FPoll.stop();
    deleteLater();
}
