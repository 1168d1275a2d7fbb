// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colours of the window's design on any desktop. Where the program paints a face in a colour of
// its own (the white cells of the tables, the pale panel under the result table, the marks of a
// prize check), the text on it is the design's own matching colour, whatever the desktop's
// palette says; everything else follows the palette. A caption colour of the design (the red
// game caption, a red or black toggle caption) drawn on a face of the palette keeps its colour
// on a light face, as designed, and takes a lighter shade of it on a dark one.

// The face of the tables' ordinary cells: white.
QColor DesignCellFace();
// The text on every face the program paints itself: black.
QColor DesignText();
// The pale face of the panel under the result table (the tooltip colour of the design).
QColor DesignPanelFace();

// The relative luminance of a colour (0 black to 1 white) and the contrast ratio of two colours
// (1 to 21), as the accessibility guidelines define them.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);

// The design's colour on a light face; on a dark face (luminance below that of mid grey) the
// shade of it, lightened as little as needed, that reaches a contrast ratio of 4.5 against the
// face as a style draws it (up to a quarter lighter than the palette's colour).
QColor ReadableOn(const QColor& design, const QColor& face);
