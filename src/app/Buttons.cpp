// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Buttons.h"

#include "controls/Glyphs.h"
#include "look/DesignColors.h"

#include <QPushButton>
#include <QToolButton>

QToolButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& hint,
                             const QString& glyph, int left) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(GlyphIcon(glyph));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setGeometry(left, 2, 23, 22);
    return b;
}

void PressedByEnter(QPushButton* button) {
    button->setAutoDefault(true);
}

QPushButton* MakeBitBtn(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint, const QString& glyph, const QRect& geometry) {
    auto* b = new QPushButton(GlyphIcon(glyph), caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(geometry);
    PressedByEnter(b);
    return b;
}

void SetCaptionColor(QPushButton* button, const QColor& color) {
    QPalette palette = button->palette();
    const QColor readable = ReadableOn(color, palette.color(QPalette::Active, QPalette::Button));
    palette.setColor(QPalette::Active, QPalette::ButtonText, readable);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, readable);
    button->setPalette(palette);
}
