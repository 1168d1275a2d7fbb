// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFileLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

// The data file's identity: its absolute path with links resolved as far as they exist.
QByteArray Identity(const QString& dataFilePath) {
    const QFileInfo info(dataFilePath);
    QString path = info.canonicalFilePath();
    if (path.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        path =
            (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
    }
    return QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
}

QString ServerName(const QString& dataFilePath) {
    return QStringLiteral("korobin-") + QString::fromLatin1(Identity(dataFilePath));
}

QString LockPath(const QString& dataFilePath) {
    const QString beside = dataFilePath + QStringLiteral(".lock");
    const QFileInfo folder(QFileInfo(dataFilePath).absolutePath());
    if (folder.isDir() && folder.isWritable())
        return beside;
    return QDir::temp().filePath(
        QStringLiteral("korobin-%1.lock").arg(QString::fromLatin1(Identity(dataFilePath))));
}

} // namespace

TDataFileLock::TDataFileLock(QString dataFilePath, QObject* parent)
    : QObject(parent), FDataFilePath(std::move(dataFilePath)) {}

TDataFileLock::~TDataFileLock() = default;

bool TDataFileLock::TryLock() {
    FLock = std::make_unique<QLockFile>(LockPath(FDataFilePath));
    // Only a lock of a program that is gone is stale, however old it is.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0)) {
        if (FLock->error() == QLockFile::LockFailedError)
            return false;
        // The lock file cannot be made at all (no folder can hold it): go on without it rather
        // than keep the player from the draws.
    }
    FServer = new QLocalServer(this);
    const QString name = ServerName(FDataFilePath);
    QLocalServer::removeServer(name); // a socket left by a program that died
    if (FServer->listen(name)) {
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection()) {
                socket->deleteLater();
                emit ShowRequested();
            }
        });
    }
    return true;
}

void TDataFileLock::AskHolderToShow() {
    QLocalSocket socket;
    socket.connectToServer(ServerName(FDataFilePath));
    if (socket.waitForConnected(1000)) {
        socket.write("show\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
}
