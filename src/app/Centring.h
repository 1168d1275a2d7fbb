// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

// Centres a top-level window on the screen by its outer (framed) rectangle:
// (screen - outer size) div 2 on each axis (CentredOrigin). The window manager's frame is known
// only once the window is mapped, so the window is centred at once by what is known then (the
// client size when there is no frame yet), and again whenever the frame turns out to be another,
// however late it comes (a loaded machine maps and frames late), until the window is moved
// elsewhere with its frame unchanged: that move is the player's, and the window stays where the
// player put it. Without a window manager the outer size is the client size and nothing moves
// again; nor does a resize move the window.
class TCentring : public QObject {
    Q_OBJECT
public:
    using TOuterSize = std::function<QSize()>;

    // Centres window on a screen of the given size and follows its frame; the object goes with
    // the window, or earlier once the player has moved it. outerSize reads the window's outer
    // size (its frame geometry when empty).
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
    // What the frame adds to the client size, and where the window went, when it was centred
    // last.
    QSize FFrame;
    QPoint FCentred;
    bool FDone = false;
};
