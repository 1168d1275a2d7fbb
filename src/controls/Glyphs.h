// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

#include <array>

// Registers the glyph images (":/glyphs/<name>.xpm") and the program's icon
// (":/icons/korobin-<size>.png") that the static library carries. Call once at start-up before
// the first image is used.
void InitGlyphResources();

// The icon of the glyph ":/glyphs/<name>.xpm", with ":/glyphs/<name>_disabled.xpm" as its
// disabled image when there is one. Names: "close", "print", "help", "calculate", "halt",
// "clear" (16 x 16). A null icon for an unknown name.
QIcon GlyphIcon(const QString& name);

// The sizes at which the program's icon is drawn, the sizes of the hicolor icon theme.
constexpr std::array<int, 8> ProgramIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon (the window's, the same images the desktop shows): one image per size of
// ProgramIconSizes, rendered from resources/icons.
QIcon ProgramIcon();
