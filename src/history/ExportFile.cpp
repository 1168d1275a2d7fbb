// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ExportFile.h"

#include "Exception.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "files/SystemError.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Bytes a write call hands over at most, so that a failure is found close to where it happens.
constexpr qint64 WritePiece = qint64(64) << 10;

// A failure of the export's own steps, with its reason; it passes WriteFileSafely, which removes
// the temporary file.
struct TExportFailure {
    QString Reason;
};

QString CannotWrite(const QString& path) {
    return QStringLiteral("ファイル %1 に書き込めません。").arg(ShownPath(path));
}

// The path with its folder's links resolved, for a file that may not exist yet.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why nothing can be created in the folder of path, or an empty text when the system would let
// it be.
QString FolderRefusal(const QString& path) {
#ifdef Q_OS_UNIX
    const QString folder = QFileInfo(path).absolutePath();
    errno = 0;
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return SystemErrorReason(errno);
#else
    Q_UNUSED(path);
#endif
    return QString();
}

} // namespace

bool IsSameFile(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat first;
    struct stat second;
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
    return ResolvedPath(a) == ResolvedPath(b);
}

void WriteExportBytes(QIODevice& device, const QByteArray& bytes) {
    // The system's error number when the device has one; else what the device says.
    const auto fail = [&](int errorNumber) {
        throw Exception(
            SystemErrorReason(errorNumber, errorNumber == 0 ? device.errorString() : QString()));
    };
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 piece = std::min(WritePiece, bytes.size() - done);
        errno = 0;
        const qint64 written = device.write(bytes.constData() + done, piece);
        if (written <= 0)
            fail(errno);
        done += written;
    }
    // A write into QFileDevice's buffer reports success; the buffer's flush to the system and the
    // system's to the disk are where a full disk shows.
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        errno = 0;
        if (!file->flush())
            fail(errno);
        errno = 0;
        if (!TDiskSync::Instance().Sync(*file))
            fail(errno);
    }
}

void WriteExportFile(const QString& path, const QByteArray& bytes, const QString& dataFilePath) {
    if (!dataFilePath.isEmpty() && IsSameFile(path, dataFilePath))
        throw Exception(QStringLiteral("ファイル %1 はコロビンのデータファイルです。"
                                       "書き出すファイルには別の名前を付けてください。")
                            .arg(ShownPath(path)));
    const TFileKind kind = KindOfFile(path);
    if (kind == TFileKind::NotRegular)
        throw Exception(CannotWrite(path) + QLatin1Char('\n') + NotRegularSentence());
    const QString kept =
        kind == TFileKind::Regular ? QStringLiteral("\nもとのファイルはそのままです。") : QString();
    const QString refusal = FolderRefusal(path);
    if (!refusal.isEmpty())
        throw Exception(CannotWrite(path) + QLatin1Char('\n') + refusal + kept);
    try {
        WriteFileSafely(path, [&](QIODevice& device) {
            try {
                WriteExportBytes(device, bytes);
            } catch (const Exception& e) {
                throw TExportFailure{e.Message()};
            }
        });
    } catch (const TExportFailure& failure) {
        throw Exception(CannotWrite(path) + QLatin1Char('\n') + failure.Reason + kept);
    } catch (const Exception&) {
        // The writer's own steps (the temporary file, the rename) failed.
        throw Exception(CannotWrite(path) + QLatin1Char('\n') + SystemErrorReason(0) + kept);
    }
}
