// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SafeFile.h"

#include "Exception.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "store/StoreStream.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {

const TDiskSync* Installed = nullptr;

class TSystemSync final : public TDiskSync {};

const QString SavingInfix = QStringLiteral(".saving-");

// Where the bytes of path go: the target of a link that points at a file, else path itself (a
// link to nothing is replaced by the new file).
QString WriteTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

QString RandomSuffix() {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

// Renames from over to, replacing to.
bool ReplaceFile(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    return ::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                         reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Makes the rename itself durable: the folder's entry is flushed too. A failure here leaves both
// the old and the new file complete, so it is not reported.
void SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

const TDiskSync& TDiskSync::Instance() {
    static const TSystemSync system;
    return Installed ? *Installed : system;
}

void TDiskSync::SetInstance(const TDiskSync* sync) {
    Installed = sync;
}

bool TDiskSync::Sync(QFileDevice& file) const {
    if (!file.flush())
        return false;
#if defined(Q_OS_WIN)
    return ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()))) != 0;
#elif defined(Q_OS_LINUX)
    return ::fdatasync(file.handle()) == 0;
#elif defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

void WriteFileSafely(const QString& path, const std::function<void(QIODevice&)>& write) {
    const QString target = WriteTarget(path);
    const auto cannotCreate = [&](const QString& why) {
        return Exception(QStringLiteral("ファイル %1 を作成できません").arg(ShownPath(path)) +
                         QLatin1Char('\n') + why);
    };
    // A folder in the file's place can never be replaced by it, nor may a pipe or a device (or a
    // link to one): writing through it or over it would change what is not a file of ours.
    if (QFileInfo(target).isDir())
        throw cannotCreate(QStringLiteral("その場所にフォルダーがあります。"));
    if (KindOfFile(target) == TFileKind::NotRegular)
        throw cannotCreate(NotRegularSentence());
    QFile temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.setFileName(target + SavingInfix + RandomSuffix());
        // A name already taken is tried again; any other failure is final.
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !QFileInfo::exists(temp.fileName()))
            break;
    }
    // The file itself may well exist: what cannot be made is the new file beside it.
    if (!temp.isOpen())
        throw cannotCreate(
            QStringLiteral("保存のための一時ファイルを、フォルダー %1 に作れません。フォルダーに"
                           "書き込めないか、ディスクに空きがありません。")
                .arg(ShownPath(QFileInfo(target).absolutePath())));

    try {
        // The new file keeps the permissions of the one it replaces.
        if (QFileInfo::exists(target))
            temp.setPermissions(QFile::permissions(target));
        write(temp);
        if (!TDiskSync::Instance().Sync(temp))
            RaiseWriteError();
        temp.close();
        if (temp.error() != QFileDevice::NoError || !ReplaceFile(temp.fileName(), target))
            RaiseWriteError();
    } catch (...) {
        temp.close();
        QFile::remove(temp.fileName());
        throw;
    }
    SyncFolder(QFileInfo(target).absolutePath());
}

void WriteFileSafely(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path, [&bytes](QIODevice& device) {
        if (device.write(bytes) != bytes.size())
            RaiseWriteError();
    });
}

bool ReplaceFileWith(const QString& from, const QString& to) {
    return ReplaceFile(from, WriteTarget(to));
}

bool ReplaceFileKeepingOld(const QString& from, const QString& to, QString& keptAs) {
    const QString target = WriteTarget(to);
    keptAs.clear();
    if (QFileInfo::exists(target)) {
        const QString base =
            target + QStringLiteral(".replaced-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString kept = base;
        for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
            kept = base + QStringLiteral("-%1").arg(n);
        if (!ReplaceFile(target, kept))
            return false;
        if (!ReplaceFile(from, target)) {
            ReplaceFile(kept, target);
            return false;
        }
        keptAs = kept;
    } else if (!ReplaceFile(from, target)) {
        return false;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

QStringList SavingLeftovers(const QString& path) {
    const QFileInfo data(WriteTarget(path));
    const QDir folder = data.absoluteDir();
    const QString prefix = data.fileName() + SavingInfix;
    QFileInfoList found;
    for (const QFileInfo& file : folder.entryInfoList({prefix + QStringLiteral("??????")},
                                                      QDir::AllEntries | QDir::System |
                                                          QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (file.fileName().size() == prefix.size() + 6)
            found << file;
    }
    std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    QStringList paths;
    for (const QFileInfo& file : found)
        paths << file.absoluteFilePath();
    return paths;
}
