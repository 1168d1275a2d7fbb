// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// What stands at path, and the system's error number when nothing could be looked at.
TFileKind Look(const QString& path, int& error) {
    struct stat info;
    error = 0;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        error = errno;
        return TFileKind::Missing;
    }
    return S_ISREG(info.st_mode) ? TFileKind::Regular : TFileKind::NotRegular;
}
#endif

} // namespace

TFileKind KindOfFile(const QString& path) {
#ifdef Q_OS_UNIX
    int error = 0;
    return Look(path, error);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return TFileKind::Missing;
    return info.isFile() ? TFileKind::Regular : TFileKind::NotRegular;
#endif
}

bool IsLink(const QString& path) {
    return QFileInfo(path).isSymLink();
}

TOpenOutcome OpenRegularFile(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
    // Looked at first, so that a device is not even opened; then opened without waiting and
    // looked at again, for what the name points at may have changed in between.
    int error = 0;
    switch (Look(path, error)) {
    case TFileKind::Missing:
        return error == ENOENT || error == ENOTDIR ? TOpenOutcome::Missing : TOpenOutcome::Failed;
    case TFileKind::NotRegular:
        return TOpenOutcome::NotRegular;
    case TFileKind::Regular:
        break;
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TOpenOutcome::Missing : TOpenOutcome::Failed;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return TOpenOutcome::NotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return TOpenOutcome::Failed;
    }
    return TOpenOutcome::Opened;
#else
    switch (KindOfFile(path)) {
    case TFileKind::Missing:
        return TOpenOutcome::Missing;
    case TFileKind::NotRegular:
        return TOpenOutcome::NotRegular;
    case TFileKind::Regular:
        break;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? TOpenOutcome::Opened : TOpenOutcome::Failed;
#endif
}

QString NotRegularSentence() {
    return QStringLiteral("ファイルではなく、フォルダーやパイプ、デバイスなどです。");
}
