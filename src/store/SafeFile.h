// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDevice;
class QIODevice;

// Writing a file so that a failure at any point leaves the old file as it was: the bytes go into
// a new file beside it ("<name>.saving-XXXXXX"), which is flushed to the disk and only then
// renamed over the old one. A data file that is a link to a file is written at the link's target.

// Flushing a file's data to the disk. The system answers unless a test installed a double of its
// own: a subclass that installs itself with SetInstance and puts the system's back when it goes.
class TDiskSync {
public:
    virtual ~TDiskSync() = default;

    static const TDiskSync& Instance();

    // Flushes what was written to the open file down to the disk; false when the system reports
    // a failure (an I/O error, a full disk), in which case the data may not be on the disk.
    virtual bool Sync(QFileDevice& file) const;

protected:
    TDiskSync() = default;
    static void SetInstance(const TDiskSync* sync);
};

// Writes the file at path with write(device) through a temporary file beside it. Throws
// "ファイル %s を作成できません" (the full path) when the temporary file cannot be created, and
// "ストリームへの書き込みエラー" when a write, the flush to the disk or the final rename fails;
// write may throw its own Exception. In every failure the temporary file is removed and the old
// file is untouched.
void WriteFileSafely(const QString& path, const std::function<void(QIODevice&)>& write);

// The same with the file's bytes made beforehand: they are written in one piece.
void WriteFileSafely(const QString& path, const QByteArray& bytes);

// Renames from over to, replacing to; false when the system refuses.
bool ReplaceFileWith(const QString& from, const QString& to);

// Puts from in the place of the file at to (the target of a link to a file), keeping the file it
// replaces under the name keptAs: "<name>.replaced-yyyyMMdd-HHmmss", with a number added when
// that is taken. False when the system refuses; both files are then where they were.
bool ReplaceFileKeepingOld(const QString& from, const QString& to, QString& keptAs);

// What stands beside the data file at path under the name of a write's temporary file: the
// leftovers of writes cut short (the program killed before the rename), and anything else of that
// name (a link, a pipe, a folder planted there), oldest first, as full paths. Only a regular file
// that is no link can be a leftover of this program.
QStringList SavingLeftovers(const QString& path);
