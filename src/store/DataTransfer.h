// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class TPreservateData;

// The data file: its place, and the save at exit.

// The data file "Korobin.lst" in the executable's folder, with exactly one separator between
// folder and file name.
QString DataFilePath(const QString& executableDir);

// Writes the data file at path when the volume has room for it: the stream's length plus 128
// must be below the free bytes (-1 when unknown). The file being replaced does not count: the
// new file is written whole beside it first. Answers whether the file now holds the store; a
// file that holds exactly its bytes already is not written again (and needs no room). An
// existing file that cannot be opened for reading and writing throws
// "ファイルへのアクセスが拒否されました" when access is refused, otherwise "I/O エラー (%d)" with
// the system's error number and a sentence that says what it means for the file; writing throws
// WriteStoreFile's messages.
bool SaveStoreAtExit(const TPreservateData& store, const QString& path, qint64 freeBytes);
