// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/AlternateBtn.h"

#include "look/DesignColors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Width of each bevel in pixels.
constexpr int BevelWidth = 1;
// The frame's outline runs from FrameNear to Width - FrameFar, the far side exclusive: on a
// 75 x 25 button columns 3 to 70 and rows 3 to 20.
constexpr int FrameNear = 3;
constexpr int FrameFar = 4;

} // namespace

TAlternateBtn::TAlternateBtn(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(75, 25);
    FFrameColor = palette().color(QPalette::Button);
    DrawFrame();
}

void TAlternateBtn::SetSWitch(bool value) {
    if (value == FSWitch)
        return;
    FSWitch = value;
    SwitchChanged();
}

void TAlternateBtn::SetFrameDraw(bool value) {
    if (value == FFrameDraw)
        return;
    FFrameDraw = value;
    if (FFrameDraw)
        DrawFrame();
    else
        repaint();
}

void TAlternateBtn::SetFrameColor(const QColor& value) {
    if (value == FFrameColor)
        return;
    FFrameColor = value;
    DrawFrame();
}

void TAlternateBtn::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    update();
}

QColor TAlternateBtn::CaptionColor() const {
    return palette().color(QPalette::ButtonText);
}

void TAlternateBtn::SetCaptionColor(const QColor& value) {
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, value);
    setPalette(pal);
}

void TAlternateBtn::DrawFrame() {
    // Qt draws only while painting: the frame is part of every paint, so drawing it now is an
    // immediate repaint.
    if (FFrameDraw)
        repaint();
}

QSize TAlternateBtn::sizeHint() const {
    return QSize(75, 25);
}

void TAlternateBtn::SwitchChanged() {
    if (!QuerySwitchChange()) {
        FSWitch = !FSWitch;
        return;
    }
    if (FSWitch) {
        SetBevelInner(TBevelCut::Lowered);
        SetBevelOuter(FBevelInner);
        if (OnTurnON)
            OnTurnON(this);
    } else {
        SetBevelInner(TBevelCut::Raised);
        SetBevelOuter(TBevelCut::Raised);
        if (OnTurnOFF)
            OnTurnOFF(this);
    }
}

bool TAlternateBtn::QuerySwitchChange() {
    bool canChange = true;
    if (OnSwitchChangeQuery)
        OnSwitchChangeQuery(this, canChange);
    return canChange;
}

void TAlternateBtn::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    if (Alternate || FSWitch) {
        FSWitch = !FSWitch;
        SwitchChanged();
    }
}

void TAlternateBtn::mouseReleaseEvent(QMouseEvent* event) {
    // The release ends the press that this button took; it changes nothing.
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void TAlternateBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click does not toggle again (QWidget's default would treat
    // it as another press).
    event->accept();
}

void TAlternateBtn::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    update();
}

void TAlternateBtn::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    update();
}

void TAlternateBtn::PaintBevel(QPainter& painter, QRect& rect, TBevelCut cut) const {
    if (cut == TBevelCut::None)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor& topLeft = cut == TBevelCut::Raised ? light : dark;
    const QColor& bottomRight = cut == TBevelCut::Raised ? dark : light;
    for (int i = 0; i < BevelWidth && rect.width() > 0 && rect.height() > 0; ++i) {
        // Top and left first; right and bottom take the top-right and bottom-left corners.
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

void TAlternateBtn::PaintFrame(QPainter& painter) const {
    const int left = FrameNear;
    const int top = FrameNear;
    const int right = width() - FrameFar - 1; // last covered column
    const int bottom = height() - FrameFar - 1;
    if (right < left || bottom < top)
        return;
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    painter.fillRect(QRect(left, top, w, 1), FFrameColor);
    painter.fillRect(QRect(left, bottom, w, 1), FFrameColor);
    painter.fillRect(QRect(left, top, 1, h), FFrameColor);
    painter.fillRect(QRect(right, top, 1, h), FFrameColor);
}

void TAlternateBtn::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QRect face = rect();
    PaintBevel(painter, face, FBevelOuter);
    PaintBevel(painter, face, FBevelInner);
    painter.fillRect(face, palette().color(QPalette::Button));

    if (!FCaption.isEmpty()) {
        painter.setFont(font());
        // A disabled button (during a calculation) shows its caption greyed out.
        // The caption's colour stays readable on a dark desktop's face.
        painter.setPen(isEnabled() ? ReadableOn(palette().color(QPalette::ButtonText),
                                                palette().color(QPalette::Button))
                                   : palette().color(QPalette::Disabled, QPalette::Dark));
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, FCaption);
    }

    if (FFrameDraw)
        PaintFrame(painter);
}
