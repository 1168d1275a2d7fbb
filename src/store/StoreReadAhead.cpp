// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreReadAhead.h"

#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

// The identity is the stat fields written one after another through a QDataStream; an empty array
// means the file could not be found, and Take treats that as a file to read again.
QByteArray FileIdentity(const QString& path) {
    QByteArray identity;
    QDataStream out(&identity, QIODevice::WriteOnly);
#ifdef Q_OS_LINUX
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    // Nanosecond parts of both times are kept, so two writes within one second still give
    // different identities.
    out << quint64(s.st_dev) << quint64(s.st_ino) << qint64(s.st_size) << qint64(s.st_mtim.tv_sec)
        << qint64(s.st_mtim.tv_nsec) << qint64(s.st_ctim.tv_sec) << qint64(s.st_ctim.tv_nsec);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    out << info.size() << info.lastModified().toMSecsSinceEpoch()
        << info.metadataChangeTime().toMSecsSinceEpoch();
#endif
    return identity;
}

TStoreReadAhead::TStoreReadAhead(QString path) : FPath(std::move(path)) {
    FThread = std::thread([this] {
        FBefore = FileIdentity(FPath);
        try {
            FStore = ReadStoreFile(FPath);
        } catch (...) {
            FError = std::current_exception();
        }
        FAfter = FileIdentity(FPath);
    });
}

TStoreReadAhead::~TStoreReadAhead() {
    if (FThread.joinable())
        FThread.join();
}

std::unique_ptr<TPreservateData> TStoreReadAhead::Take() {
    if (FThread.joinable())
        FThread.join();
    // The read-ahead result is only used if the file existed before the read and its identity
    // matched before, after, and now; otherwise the file is read again on this thread.
    if (FBefore.isEmpty() || FBefore != FAfter || FileIdentity(FPath) != FBefore) {
        FStore.reset();
        FError = nullptr;
        return ReadStoreFile(FPath);
    }
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    return std::move(FStore);
}
