// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DataTransfer.h"
#include "Exception.h"
#include "StoreTestSupport.h"
#include "common/TestGames.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/fsuid.h>
#include <unistd.h>
#endif

TEST(DataTransfer, DataFilePathHasOneSeparator) {
    const struct {
        const char* Dir;
        const char* Path;
    } cases[] = {
        {"/", "/Korobin.lst"},
        {"C:/", "C:/Korobin.lst"},
        {"/opt/korobin", "/opt/korobin/Korobin.lst"},
        {"/opt/korobin/", "/opt/korobin/Korobin.lst"},
        {"C:/Program Files/Korobin", "C:/Program Files/Korobin/Korobin.lst"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFilePath(QString::fromUtf8(c.Dir)), QString::fromUtf8(c.Path)) << c.Dir;
}

namespace {

// The worked example: one Loto 6 draw gives a 47-byte stream, so 175 bytes are needed.
struct TExitSave : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        AddRecords(Store, {{5, 11, 17, 24, 38, 43}}, {});
        ASSERT_EQ(WriteStoreStream(Store).size(), 47);
    }
    QString Path() const { return Dir.filePath(QStringLiteral("Korobin.lst")); }
    QString Failure(const QString& path, qint64 freeBytes) {
        try {
            SaveStoreAtExit(Store, path, freeBytes);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    QTemporaryDir Dir;
    TPreservateData Store;
};

} // namespace

// Needed is the stream (47 bytes) plus 128; the new file is written whole beside the old one, so
// the old file's size does not count towards the room.
TEST_F(TExitSave, WritesOnlyWhenNeededIsBelowTheFreeRoom) {
    const QByteArray old(72, 'o');
    const struct {
        const char* Name;
        bool Existing; // a 72-byte file is there
        qint64 Free;
        bool Written;
    } cases[] = {
        {"existing, free 104 (with the old file 176)", true, 104, false},
        {"existing, free 175 = needed", true, 175, false},
        {"existing, free 176", true, 176, true},
        {"no file, free 175 = needed", false, 175, false},
        {"no file, free 176", false, 176, true},
        {"no file, free space unknown", false, -1, false},
        {"existing, free space unknown", true, -1, false},
        {"existing, huge free space", true, qint64(1) << 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Path());
        if (c.Existing)
            PutFile(Path(), old);
        EXPECT_EQ(SaveStoreAtExit(Store, Path(), c.Free), c.Written);
        if (c.Written) {
            EXPECT_EQ(FileBytes(Path()), WorkedExampleFile());
        } else if (c.Existing) {
            EXPECT_EQ(FileBytes(Path()), old);
        } else {
            EXPECT_FALSE(QFile::exists(Path()));
        }
    }
}

// A close that changed nothing leaves the file alone (same inode, same time stamp); any other
// content is replaced, however little it differs.
TEST_F(TExitSave, FileThatHoldsTheStoreAlreadyIsNotWrittenAgain) {
    const QByteArray same = WorkedExampleFile();
    QByteArray lastByteDiffers = same;
    lastByteDiffers[lastByteDiffers.size() - 1] = '\x01';
    const struct {
        const char* Name;
        QByteArray Old;
        bool Rewritten;
    } cases[] = {
        {"the same bytes", same, false},
        {"the last byte differs", lastByteDiffers, true},
        {"one byte more", same + QByteArray(1, '\0'), true},
        {"one byte less", same.left(same.size() - 1), true},
    };
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Path());
        PutFile(Path(), c.Old);
        {
            QFile file(Path());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        EXPECT_TRUE(SaveStoreAtExit(Store, Path(), qint64(1) << 30));
        EXPECT_EQ(FileBytes(Path()), same);
        EXPECT_EQ(QFileInfo(Path()).lastModified() != longAgo, c.Rewritten);
    }
    // A file that holds the store already needs no room: nothing is written. One that differs
    // needs the room for the new file.
    EXPECT_TRUE(SaveStoreAtExit(Store, Path(), -1));
    PutFile(Path(), lastByteDiffers);
    EXPECT_FALSE(SaveStoreAtExit(Store, Path(), -1));
    EXPECT_EQ(FileBytes(Path()), lastByteDiffers);
}

TEST_F(TExitSave, FileThatCannotBeCreatedFails) {
    const QString path = Dir.filePath(QStringLiteral("missing/Korobin.lst"));
    EXPECT_EQ(Failure(path, 1000),
              QStringLiteral("ファイル %1 を作成できません\n保存のための一時ファイルを、フォルダー "
                             "%2 に作れません。フォルダーに書き込めないか、ディスクに空きがあり"
                             "ません。")
                  .arg(QDir::toNativeSeparators(path),
                       QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

#ifdef Q_OS_LINUX
TEST_F(TExitSave, FolderInThePlaceOfTheFileGivesAnIoError) {
    // Opening a folder for reading and writing fails with EISDIR: an error without a text of
    // its own.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Korobin.lst")));
    EXPECT_EQ(Failure(Path(), 1000),
              QStringLiteral("I/O エラー (%1)\nデータファイル %2 の場所にフォルダーがあるため、"
                             "保存できません。")
                  .arg(EISDIR)
                  .arg(QDir::toNativeSeparators(Path())));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(TExitSave, ReadOnlyFileGivesTheAccessError) {
    const QByteArray old(72, 'o');
    PutFile(Path(), old);
    ASSERT_TRUE(
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Others must reach the file through the folder.
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    // Root may write anything; checking file access as an ordinary user makes the permission
    // bits count. The file-system user id belongs to this thread alone and is set back below.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        setfsuid(65534);
    const QString failure = Failure(Path(), qint64(1) << 40);
    if (asRoot) {
        setfsuid(0);
        ASSERT_EQ(static_cast<int>(setfsuid(static_cast<uid_t>(-1))), 0) << "fsuid restored";
    }
    EXPECT_EQ(failure, QStringLiteral("ファイルへのアクセスが拒否されました\nデータファイル %1 "
                                      "は書き込みが許されていないため、保存できません。")
                           .arg(QDir::toNativeSeparators(Path())));
    EXPECT_EQ(FileBytes(Path()), old);
}
#endif
