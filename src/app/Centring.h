// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Centres a top-level window on the screen by its outer (framed) rectangle:
// (screen - outer size) div 2 on each axis (CentredOrigin). The window manager's frame is known
// only once the window is mapped, so the window is centred at once by what is known then (the
// client size when there is no frame yet), and once more when a frame comes within a short time
// after (the outer size grows by more than the client size). Without a window manager the outer
// size is the client size and nothing moves again; nor does a resize move the window.
class TCentring : public QObject {
    Q_OBJECT
public:
    using TOuterSize = std::function<QSize()>;

    // How long after the first centring a frame is waited for.
    static constexpr int FrameWaitMs = 3000;

    // Centres window on a screen of the given size and follows its frame; the object goes with
    // the window, or earlier once it is done. outerSize reads the window's outer size (its
    // frame geometry when empty).
    static TCentring* Centre(QWidget* window, const QSize& screen, TOuterSize outerSize = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCentring(QWidget* window, const QSize& screen, TOuterSize outerSize);
    void MoveToCentre();
    void CheckFrame();
    QSize Frame() const;

    QWidget* FWindow;
    QSize FScreen;
    TOuterSize FOuterSize;
    // What the frame adds to the client size, when the window was centred last.
    QSize FFrame;
    QElapsedTimer FSince;
    bool FDone = false;
};
