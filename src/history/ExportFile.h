// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writing an export (the CSV file of a table) so that a failure is never silent and never costs
// the player an earlier file of the same name: the bytes go through the checked safe writer
// (WriteFileSafely: a temporary file beside the target, every write checked, a checked flush to
// the disk, then the rename over the old file). A target that is a link to a file is written at
// the link's target.
//
// QSaveFile, which wrote exports before, lost exactly the failure that a full disk brings: a
// file shorter than QFileDevice's 16 KB write buffer is only buffered by write(), which reports
// success; commit() closes the device, whose flush fails with ENOSPC, but commit() looks only at
// errors of its own writes, ignores the result of its sync, and renames the empty temporary file
// over the old one.

// Writes bytes as the file at path. dataFilePath is the program's data file, which an export must
// never replace. Throws Exception with the full path:
// - 「ファイル %1 はコロビンのデータファイルです。…」 when path is the data file, also through a
//   link or under another name of the same file;
// - 「ファイル %1 に書き込めません。」 and NotRegularSentence() when a folder, a pipe or a device
//   stands at path (links followed): it is left as it is;
// - 「ファイル %1 に書き込めません。」 and the reason (a full disk, access refused, …) when the
//   writing fails; an old file at path is then as it was, and the message says so.
void WriteExportFile(const QString& path, const QByteArray& bytes, const QString& dataFilePath);

// Writes all bytes to device and, for a file, flushes them to the disk (through TDiskSync).
// Throws Exception with the reason alone (SystemErrorReason) when a write or the flush fails.
void WriteExportBytes(QIODevice& device, const QByteArray& bytes);

// Whether two paths name the same file: links followed, the same file under two names too; a
// path where nothing stands yet is compared by its folder and name.
bool IsSameFile(const QString& a, const QString& b);
