// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/DrawParser.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Result files as players download or keep them: CSV or TSV, UTF-8 with or without a byte order
// mark, Shift_JIS (CP932), or UTF-16 with a byte order mark (a spreadsheet's "Unicode text").
// The file is read in pieces and line by line, and only its draws are kept, so a large file never
// sits in memory whole.

// The largest file read: a whole history of both games with every prize column is below 2 MB.
constexpr qint64 MaxResultFileSize = qint64(64) << 20;
// The longest line read, in characters.
constexpr qsizetype MaxResultLineLength = qsizetype(64) << 10;

// shownGame is the game the window shows, which settles only lines that cannot tell their game
// (see TDrawParser).

// How far a reading is: called from time to time (about every 64 KB) with what has been read and
// the whole, in bytes of a file or characters of a text. Answering false stops the reading, which
// then throws TReadStopped.
using TReadProgress = std::function<bool(qint64 done, qint64 total)>;
struct TReadStopped {};

// The draws and rejected lines of the file at path. Throws Exception, naming the file with its
// full path, when it cannot be opened or read, is not a regular file (a folder, a pipe, a device:
// found out without waiting on it), is larger than MaxResultFileSize, is not text (a NUL or
// another control character, a line longer than MaxResultLineLength), or holds no draw (the
// message lists the first lines that could not be read, and why).
TParsedDraws ReadResultFile(const QString& path, const TGame& shownGame,
                            const TReadProgress& progress = {});

// The filter of the open dialog: result files first, any file second.
QString ResultFileFilter();

// The draws and rejected lines of pasted text. Throws Exception when it holds no draw (listing
// the first lines that could not be read).
TParsedDraws ReadPastedDraws(const QString& text, const TGame& shownGame,
                             const TReadProgress& progress = {});
