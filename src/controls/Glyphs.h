// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// Registers the glyph and icon images (":/glyphs/<name>.xpm") that the static library carries.
// Call once at start-up before the first image is used.
void InitGlyphResources();

// The icon of the glyph ":/glyphs/<name>.xpm", with ":/glyphs/<name>_disabled.xpm" as its
// disabled image when there is one. Names: "close", "print", "help", "calculate", "halt",
// "clear" (16 x 16) and "korobin" (the 32 x 32 application icon). A null icon for an unknown
// name.
QIcon GlyphIcon(const QString& name);
