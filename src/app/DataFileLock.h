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
// closed last would win). The lock is a lock file beside the data file ("Korobin.lst.lock"; in the
// temporary folder when the data file's folder cannot be written); a lock left by a program that
// died is taken over. The holder also listens for a second copy that asks it to show its window,
// or to offer the draws of a file the second copy was started with (a result file opened from a
// file manager while the program runs). The socket takes connections of the same user only.
class TDataFileLock : public QObject {
    Q_OBJECT
public:
    TDataFileLock(QString dataFilePath, QObject* parent = nullptr);
    ~TDataFileLock() override;

    // Takes the lock; false when another program holds it.
    bool TryLock();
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
    bool Send(const QByteArray& request);
    void Receive(QLocalSocket* socket);

    QString FDataFilePath;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
};
