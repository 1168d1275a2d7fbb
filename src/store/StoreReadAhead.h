// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <thread>

class TPreservateData;

// A data file read on a thread of its own while the window is still being built, so that a long
// file costs the start little more than the window alone. It is started under the data file's
// lock, when nothing but this program should change the file until the draws are taken; a file
// that changed all the same is read again.
class TStoreReadAhead {
public:
    // Starts reading the file at path (ReadStoreFile).
    explicit TStoreReadAhead(QString path);
    // Waits for a read that was not taken.
    ~TStoreReadAhead();
    TStoreReadAhead(const TStoreReadAhead&) = delete;
    TStoreReadAhead& operator=(const TStoreReadAhead&) = delete;

    const QString& Path() const { return FPath; }
    // What ReadStoreFile(Path()) gives now: the store read ahead, or what the read threw, once the
    // read has ended; the file is read again when it is no more the one that was read. Once.
    std::unique_ptr<TPreservateData> Take();

private:
    const QString FPath;
    // Written by the reading thread only, read after it has been joined: the file's identity
    // before and after its read, and what the read gave.
    QByteArray FBefore;
    QByteArray FAfter;
    std::unique_ptr<TPreservateData> FStore;
    std::exception_ptr FError;
    std::thread FThread;
};

// What tells one version of the file at path from another without reading it:
// on Linux its device, inode, size and change times; empty when there is no file.
QByteArray FileIdentity(const QString& path);
