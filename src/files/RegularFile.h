// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFile;

// Files that are not what they seem. The program reads and writes regular files only: a pipe, a
// device, a folder or a socket in a file's place (or at the end of a link) is refused, never
// read, written through or replaced. Reading never blocks: a pipe is found out before anything
// waits on it.

// What stands at a path, links followed.
enum class TFileKind {
    Missing,    // nothing (a link to nothing included)
    Regular,    // a regular file
    NotRegular, // a folder, a pipe, a device, a socket
};
TFileKind KindOfFile(const QString& path);

// Whether path itself is a symbolic link (whatever it points at).
bool IsLink(const QString& path);

// The outcome of OpenRegularFile.
enum class TOpenOutcome {
    Opened,
    Missing,
    NotRegular,
    Failed, // the system refused (access, an I/O error)
};

// Opens the file at path for reading when it is a regular file, links followed, without ever
// waiting on a pipe or a device. The file is open (read-only, unbuffered by the system) only
// when the answer is Opened.
TOpenOutcome OpenRegularFile(QFile& file, const QString& path);

// A sentence that says why a node that is not a regular file is not used, for the messages.
QString NotRegularSentence();
