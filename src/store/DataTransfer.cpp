// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DataTransfer.h"

#include "Exception.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system's text for an I/O error is only a number: a sentence beside it says what it means
// for the player's file.
QString ErrorSentence(int errorNumber, const QString& path) {
    const QString file = ShownPath(path);
#ifdef Q_OS_UNIX
    if (errorNumber == EISDIR)
        return QStringLiteral("データファイル %1 の場所にフォルダーがあるため、保存できません。")
            .arg(file);
    if (errorNumber == ENOSPC)
        return QStringLiteral("ディスクがいっぱいのため、データファイル %1 を保存できません。")
            .arg(file);
#endif
    return QStringLiteral("データファイル %1 を開けないため、保存できません。").arg(file);
}

[[noreturn]] void RaiseFileAccessError(int errorNumber, bool refused, const QString& path) {
    if (refused)
        throw Exception(QStringLiteral("ファイルへのアクセスが拒否されました\n") +
                        QStringLiteral("データファイル %1 は書き込みが許されていないため、"
                                       "保存できません。")
                            .arg(ShownPath(path)));
    throw Exception(QStringLiteral("I/O エラー (%1)").arg(errorNumber) + QLatin1Char('\n') +
                    ErrorSentence(errorNumber, path));
}

// Opens the existing file at path for reading and writing, so that a file that could not be
// replaced is found before anything is written; answers its size.
qint64 ExistingFileSize(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        RaiseFileAccessError(error, error == EACCES || error == EPERM || error == EROFS, path);
    }
    struct stat info;
    const int statResult = ::fstat(fd, &info);
    const int error = errno;
    ::close(fd);
    if (statResult != 0)
        RaiseFileAccessError(error, false, path);
    return static_cast<qint64>(info.st_size);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        RaiseFileAccessError(
            static_cast<int>(file.error()),
            file.error() == QFileDevice::PermissionsError || !QFileInfo(path).isWritable(), path);
    const qint64 size = file.size();
    file.close();
    return size;
#endif
}

// Whether the file at path holds exactly these bytes.
bool FileHolds(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

QString DataFilePath(const QString& executableDir) {
    QString dir = executableDir;
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
#ifdef Q_OS_WIN
    while (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
#endif
    return dir + QLatin1Char('/') + QStringLiteral("Korobin.lst");
}

bool SaveStoreAtExit(const TPreservateData& store, const QString& path, qint64 freeBytes) {
    // A pipe or a device in the file's place (or at the end of its link) is never written through
    // or replaced. (A folder is found below, as a file that cannot be opened.)
    if (KindOfFile(path) == TFileKind::NotRegular && !QFileInfo(path).isDir())
        throw Exception(
            QStringLiteral("データファイル %1 は保存に使えません。").arg(ShownPath(path)) +
            NotRegularSentence());
    // The store is serialized once; its bytes serve the room check, the comparison and the write.
    const QByteArray bytes = WriteStoreBytes(store);
    const qint64 needed = static_cast<qint64>(bytes.size() - StoreHeaderLength()) + 128;
    const bool exists = QFileInfo::exists(path);
    if (exists)
        ExistingFileSize(path);
    // Most closes change nothing: a file that holds these very bytes is left as it is, which
    // spares the flush to disk and the replacement that a write costs.
    if (exists && FileHolds(path, bytes))
        return true;
    // The new file is written whole beside the old one before it replaces it: the room it needs
    // is all free room, and the old file's size does not count.
    if (!(needed < freeBytes))
        return false;
    WriteFileSafely(path, bytes);
    return true;
}
