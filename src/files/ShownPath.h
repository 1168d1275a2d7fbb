// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A path as a message shows it: absolute, with the system's separators, and every control
// character (a newline in a crafted name, say) written as an escape, so that a name can neither
// split a box's text into lines nor hide in it.
QString ShownPath(const QString& path);

// Any text from outside as a message shows it: control characters escaped ("\n", "\t", "\x1B").
QString ShownText(const QString& text);
