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

// The longest request line taken: "open " and a percent-encoded path.
constexpr qint64 MaxRequestLength = 64 * 1024;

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
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (FServer->listen(name)) {
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this,
                        [this, socket] { Receive(socket); });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                Receive(socket);
            }
        });
    }
    return true;
}

// One request a connection, one line: "show", or "open " and the file's absolute path,
// percent-encoded so that any name (a newline in it too) stays one line.
void TDataFileLock::Receive(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxRequestLength + 1).trimmed();
        if (line == "show") {
            emit ShowRequested();
        } else if (line.startsWith("open ")) {
            const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(5)));
            emit ShowRequested();
            if (!path.isEmpty())
                emit ImportRequested(path);
        }
    }
    // A request that never ends its line is no request.
    if (socket->bytesAvailable() > MaxRequestLength)
        socket->abort();
}

bool TDataFileLock::Send(const QByteArray& request) {
    QLocalSocket socket;
    socket.connectToServer(ServerName(FDataFilePath));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(1000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

bool TDataFileLock::AskHolderToShow() {
    return Send("show\n");
}

bool TDataFileLock::AskHolderToImport(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return Send("open " + absolute.toUtf8().toPercentEncoding() + '\n');
}
