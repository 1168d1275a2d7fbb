// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// The window's buttons as the design makes them.

// A glyph button of the toolbar: 23 × 22 at the given left, with its hint.
QToolButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& hint,
                             const QString& glyph, int left);

// A push button with a glyph, its caption and hint, at the given place; Enter presses it too.
QPushButton* MakeBitBtn(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint, const QString& glyph, const QRect& geometry);

// Enter and keypad Enter press a push button that has the focus, as Space does, and the button
// with the focus is outlined.
void PressedByEnter(QPushButton* button);

// A caption colour of the enabled button alone: disabled, the button shows the platform's
// disabled text like any other. On a dark desktop the colour takes a shade that stands out from
// the button's face.
void SetCaptionColor(QPushButton* button, const QColor& color);
