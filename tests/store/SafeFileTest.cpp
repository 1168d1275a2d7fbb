// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SafeFile.h"

#include "Exception.h"
#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A disk whose flush fails, as fdatasync does with EIO or ENOSPC.
class TFailingSync : public TDiskSync {
public:
    // Registering itself as the instance in the constructor and clearing it in the destructor
    // limits the failing flush to the lifetime of the object.
    TFailingSync() { SetInstance(this); }
    ~TFailingSync() override { SetInstance(nullptr); }
    bool Sync(QFileDevice& file) const override {
        // Qt's own buffer is still flushed; only the result reported for the disk fails.
        file.flush();
        return false;
    }
};

QStringList FilesIn(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover temporary file cannot go unseen.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path, [&](QIODevice& device) { device.write(bytes); });
}

TEST(SafeFile, FailingFlushToTheDiskIsAFailedWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    PutFile(path, "old draws");
    {
        // While this object lives, every flush reports failure, so the write must throw the write
        // error and must not replace the file.
        TFailingSync failing;
        try {
            WriteBytes(path, "new draws");
            ADD_FAILURE() << "the write reported success";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("ストリームへの書き込みエラー"));
        }
    }
    EXPECT_EQ(FileBytes(path), "old draws");
    // No temporary file is left beside the old one.
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("Korobin.lst")});
    // The disk flushes again: the same write succeeds.
    WriteBytes(path, "new draws");
    EXPECT_EQ(FileBytes(path), "new draws");
}

TEST(SafeFile, FailureInsideTheWriteRemovesTheTemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    PutFile(path, "old draws");
    // The exception thrown by the callback after half the new bytes comes out of WriteFileSafely
    // as the same type, and the old file must stay as it was.
    EXPECT_THROW(WriteFileSafely(path,
                                 [](QIODevice& device) {
                                     device.write("half");
                                     throw Exception(
                                         QStringLiteral("ストリームへの書き込みエラー"));
                                 }),
                 Exception);
    EXPECT_EQ(FileBytes(path), "old draws");
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("Korobin.lst")});
}

#ifdef Q_OS_UNIX
TEST(SafeFile, LinkToAFileIsWrittenAtItsTargetAndKeepsItsPermissions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("synced")));
    const QString target = dir.filePath(QStringLiteral("synced/Korobin.lst"));
    const QString link = dir.filePath(QStringLiteral("Korobin.lst"));
    PutFile(target, "old draws");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(target, link));

    // Writing through the link must replace the target's content and leave the link a link.
    WriteBytes(link, "new draws");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(target), "new draws");
    // Owner, group and others (not the flags of the user running the test).
    EXPECT_EQ(QFile::permissions(target) & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner);
    // The target's folder holds only the target, so no temporary file is left there.
    EXPECT_EQ(FilesIn(dir.filePath(QStringLiteral("synced"))),
              QStringList{QStringLiteral("Korobin.lst")});
}
#endif

TEST(SafeFile, LeftoversAreTheCutShortWritesOfThatFileOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    // Of these names only Korobin.lst.saving-AbC123 counts. Suffixes of one and of seven
    // characters, another file's saving copy and a damaged copy are not leftovers.
    for (const char* name : {"Korobin.lst", "Korobin.lst.saving-AbC123", "Korobin.lst.saving-x",
                             "Korobin.lst.saving-1234567", "Other.lst.saving-AbC123",
                             "Korobin.lst.damaged-20261217-101010"})
        PutFile(dir.filePath(QString::fromLatin1(name)), "x");
    EXPECT_EQ(SavingLeftovers(path),
              QStringList{dir.filePath(QStringLiteral("Korobin.lst.saving-AbC123"))});
}

} // namespace
