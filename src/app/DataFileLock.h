// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One data file, one program: the lock a program holds on its data file from its start to its end,
// so that a second copy on the same file cannot overwrite the draws typed in the first (the copy
// closed last would win). The lock is a lock file beside the data file ("Korobin.lst.lock"; in the
// temporary folder when the data file's folder cannot be written); a lock left by a program that
// died is taken over. The holder also listens for a second copy that asks it to show its window.
class TDataFileLock : public QObject {
    Q_OBJECT
public:
    TDataFileLock(QString dataFilePath, QObject* parent = nullptr);
    ~TDataFileLock() override;

    // Takes the lock; false when another program holds it.
    bool TryLock();
    // Asks the program that holds the lock to bring its window to the front; does nothing when it
    // cannot be reached.
    void AskHolderToShow();

signals:
    // A second copy asked this program, the holder, to show its window.
    void ShowRequested();

private:
    QString FDataFilePath;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
};
