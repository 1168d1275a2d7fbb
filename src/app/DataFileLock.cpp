// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFileLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    QString beside = dataFilePath + QStringLiteral(".lock");
    const QFileInfo folder(QFileInfo(dataFilePath).absolutePath());
    if (folder.isDir() && folder.isWritable())
        return beside;
    return QDir::temp().filePath(
        QStringLiteral("korobin-%1.lock").arg(QString::fromLatin1(Identity(dataFilePath))));
}

// The longest request line taken: "open " and a percent-encoded path.
constexpr qint64 MaxRequestLength = qint64(64) * 1024;

} // namespace

TDataFileLock::TDataFileLock(QString dataFilePath, QObject* parent)
    : QObject(parent), FDataFilePath(std::move(dataFilePath)) {}

TDataFileLock::~TDataFileLock() {
    Release();
}

QString TDataFileLock::LockFilePath() const {
    return LockPath(FDataFilePath);
}

#ifdef Q_OS_UNIX

TDataFileLock::TOutcome TDataFileLock::Lock(bool takeOverFromAnotherHost) {
    Release();
    FOtherHost.clear();
    const QByteArray path = QFile::encodeName(LockFilePath());
    // A link (to nothing, to the data file, to anything) or a folder in the lock file's place was
    // not made by a program of ours: it goes.
    struct stat node;
    if (::lstat(path.constData(), &node) == 0 && !S_ISREG(node.st_mode)) {
        const int removed =
            S_ISDIR(node.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
        Q_UNUSED(removed);
    }
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        Listen();
        return TOutcome::Locked; // no lock can be had here: go on without one
    }
    if (fd < 0) {
        Listen();
        return TOutcome::Locked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            ::close(fd);
            return TOutcome::HeldHere;
        }
        // A file system without these locks: what the file says is all there is to go by.
    }
    // Nobody here holds the lock. A lock naming another computer may still be in use there.
    QByteArray said(4096, '\0');
    const ssize_t length = ::pread(fd, said.data(), static_cast<size_t>(said.size()), 0);
    said.resize(length > 0 ? static_cast<int>(length) : 0);
    const QList<QByteArray> lines = said.split('\n');
    const QString host = lines.size() >= 3 ? QString::fromUtf8(lines[2]).trimmed() : QString();
    bool isPid = false;
    if (lines.size() >= 3)
        lines[0].trimmed().toLongLong(&isPid);
    if (isPid && !host.isEmpty() && host != QSysInfo::machineHostName() &&
        !takeOverFromAnotherHost) {
        ::close(fd);
        FOtherHost = host;
        return TOutcome::HeldOnAnotherHost;
    }
    // Ours now: who holds it, for the player who looks.
    const QByteArray mine = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, mine.constData(), static_cast<size_t>(mine.size()), 0);
        Q_UNUSED(written);
    }
    FLockFd = fd;
    Listen();
    return TOutcome::Locked;
}

void TDataFileLock::Release() {
    if (FLockFd < 0)
        return;
    // The lock file goes only while it is still the one this program locked.
    const QByteArray path = QFile::encodeName(LockFilePath());
    struct stat held;
    struct stat there;
    if (::fstat(FLockFd, &held) == 0 && ::lstat(path.constData(), &there) == 0 &&
        held.st_dev == there.st_dev && held.st_ino == there.st_ino)
        ::unlink(path.constData());
    ::close(FLockFd);
    FLockFd = -1;
}

#else

TDataFileLock::TOutcome TDataFileLock::Lock(bool takeOverFromAnotherHost) {
    FOtherHost.clear();
    FLockFile = std::make_unique<QLockFile>(LockFilePath());
    FLockFile->setStaleLockTime(0);
    if (!FLockFile->tryLock(0) && FLockFile->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString hostName;
        QString appName;
        if (FLockFile->getLockInfo(&pid, &hostName, &appName) &&
            hostName != QSysInfo::machineHostName()) {
            if (!takeOverFromAnotherHost) {
                FOtherHost = hostName;
                return TOutcome::HeldOnAnotherHost;
            }
            FLockFile->removeStaleLockFile();
            FLockFile->tryLock(0);
        } else {
            return TOutcome::HeldHere;
        }
    }
    Listen();
    return TOutcome::Locked;
}

void TDataFileLock::Release() {
    FLockFile.reset();
}

#endif

void TDataFileLock::Listen() {
    if (FServer)
        return;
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
