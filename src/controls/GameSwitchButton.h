// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

class QMenu;

// The toolbar's game switch: a push button whose click goes to the next game, with a drop-down
// part at its right edge that opens the menu of every game, as a right click anywhere on it does.
// A click on the drop-down part is no click of the button.
class TGameSwitchButton : public QPushButton {
    Q_OBJECT
public:
    explicit TGameSwitchButton(const QString& text, QWidget* parent = nullptr);

    // The menu of the games; the button does not own it.
    void SetGameMenu(QMenu* menu) { FGameMenu = menu; }
    QMenu* GameMenu() const { return FGameMenu; }
    // The drop-down part, in the button's coordinates.
    QRect DropDownRect() const;
    // Opens the menu below the button (at the pointer for a right click) and waits for it.
    void ShowGameMenu(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QMenu* FGameMenu = nullptr;
};
