// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One data file, one program: the lock a program holds on its data file from its start to its end,
// so that a second copy on the same file cannot overwrite the draws typed in the first (the copy
// closed last would win). The holder also listens for a second copy that asks it to show its
// window, or to offer the draws of a file the second copy was started with (a result file opened
// from a file manager while the program runs). The socket takes connections of the same user
// only; one left by a program that died is replaced.
//
// The lock is the lock file "Korobin.lst.lock" beside the data file (in the temporary folder when
// the data file's folder cannot be written), held by the system's file lock for the program's
// life: a program that dies lets go of it by itself. What the file says (the holder's process,
// program and computer) only informs. So a lock file that is empty or garbage, names a process that
// is gone, is a link (to nothing, or to the data file), or is a folder, is stale and taken over;
// only a program that holds the file lock here, or a lock written on another computer (a synced
// folder, a USB stick after a crash elsewhere), stands in the way — the latter is the player's
// call. When no lock can be made at all (no folder can hold it), the program goes on without one
// rather than keep the player from the draws.
class TDataFileLock : public QObject {
    Q_OBJECT
public:
    TDataFileLock(QString dataFilePath, QObject* parent = nullptr);
    // Lets go of the lock and removes the lock file.
    ~TDataFileLock() override;

    enum class TOutcome {
        Locked,            // this program holds the lock (or goes on without one)
        HeldHere,          // another program on this computer holds it
        HeldOnAnotherHost, // the lock was written on another computer: take it over?
    };
    // Takes the lock. A lock written on another computer is taken over only when asked to.
    TOutcome Lock(bool takeOverFromAnotherHost = false);
    // Lock() == Locked.
    bool TryLock() { return Lock() == TOutcome::Locked; }

    // The lock file, and the computer that a lock from another one names.
    QString LockFilePath() const;
    QString OtherHost() const { return FOtherHost; }

    // Asks the program that holds the lock to bring its window to the front; false when it
    // cannot be reached.
    bool AskHolderToShow();
    // Asks the program that holds the lock to bring its window to the front and to offer the
    // draws of the result file at path; false when it cannot be reached.
    bool AskHolderToImport(const QString& path);

signals:
    // A second copy asked this program, the holder, to show its window.
    void ShowRequested();
    // A second copy, started with a file, asked this program to offer the file's draws.
    void ImportRequested(const QString& path);

private:
    void Listen();
    bool Send(const QByteArray& request);
    void Receive(QLocalSocket* socket);
    void Release();

    QString FDataFilePath;
    QString FOtherHost;
    // The open lock file whose system lock this program holds; -1 without one.
    int FLockFd = -1;
    // Where the platform has no file locks of this kind.
    std::unique_ptr<QLockFile> FLockFile;
    QLocalServer* FServer = nullptr;
};
