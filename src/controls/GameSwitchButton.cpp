// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/GameSwitchButton.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The width of the drop-down part.
constexpr int DropDownWidth = 11;

} // namespace

TGameSwitchButton::TGameSwitchButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

QRect TGameSwitchButton::DropDownRect() const {
    return QRect(width() - DropDownWidth - 2, 0, DropDownWidth + 2, height());
}

void TGameSwitchButton::ShowGameMenu(const QPoint& globalPos) {
    if (!FGameMenu || !isEnabled())
        return;
    setDown(false);
    FGameMenu->exec(globalPos);
}

// The button as the style draws it, its caption left of the drop-down part, and the part's arrow
// behind a thin line.
void TGameSwitchButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    label.rect.setRight(DropDownRect().left() - 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);

    const QRect part = DropDownRect();
    // Disabled, the line is no darker than the disabled caption.
    painter.setPen(isEnabled() ? option.palette.color(QPalette::Mid)
                               : option.palette.color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawLine(part.left(), 4, part.left(), height() - 5);
    QStyleOption arrow = option;
    arrow.rect = QRect(part.left() + 2, (height() - 8) / 2, part.width() - 4, 8);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TGameSwitchButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && DropDownRect().contains(event->position().toPoint())) {
        event->accept();
        ShowGameMenu(mapToGlobal(QPoint(0, height())));
        return;
    }
    QPushButton::mousePressEvent(event);
}

void TGameSwitchButton::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    ShowGameMenu(event->globalPos());
}

bool TGameSwitchButton::hitButton(const QPoint& pos) const {
    return QPushButton::hitButton(pos) && !DropDownRect().contains(pos);
}
