// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ExportFile.h"

#include "Exception.h"
#include "HistoryTestSupport.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray OldBytes = QByteArray("\xEF\xBB\xBF") + "回,第1数字\r\n1,7\r\n";
const QByteArray NewBytes = QByteArray("\xEF\xBB\xBF") + "回,第1数字\r\n1,7\r\n2,31\r\n";

// A device that takes the first Room bytes and then fails as a full disk or a refusing system
// does: the system's error number set, the write refused.
class TFailingDevice : public QIODevice {
public:
    TFailingDevice(qint64 room, int errorNumber) : FRoom(room), FErrorNumber(errorNumber) {
        open(QIODevice::WriteOnly);
    }
    QByteArray Written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 taken = std::min(size, FRoom - Written.size());
        if (taken <= 0) {
            setErrorString(QStringLiteral("device full"));
            errno = FErrorNumber;
            return -1;
        }
        Written.append(data, taken);
        return taken;
    }

private:
    qint64 FRoom;
    int FErrorNumber;
};

// A disk whose flush fails with the given error number, as fdatasync does on a full or failing
// disk.
class TFailingSync : public TDiskSync {
public:
    explicit TFailingSync(int errorNumber) : FErrorNumber(errorNumber) { SetInstance(this); }
    ~TFailingSync() override { SetInstance(nullptr); }
    bool Sync(QFileDevice&) const override {
        errno = FErrorNumber;
        return false;
    }

private:
    int FErrorNumber;
};

QString Native(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every failure of a write or of the flush is reported with its reason; a write into a file's
// buffer that only the flush finds out (a small file on a full disk: /dev/full) is no exception.
TEST(ExportFileTest, WriterReportsEveryFailureWithItsReason) {
    const QByteArray bytes(200000, 'x'); // more than one piece
    const struct {
        const char* Name;
        qint64 Room;
        int ErrorNumber;
        const char* Reason;
    } cases[] = {
        {"full at once", 0, ENOSPC, "ディスクの空き容量が足りません。"},
        {"full in the second piece", 70000, ENOSPC, "ディスクの空き容量が足りません。"},
        {"full before the last byte", 199999, ENOSPC, "ディスクの空き容量が足りません。"},
        {"access refused", 100, EACCES, "アクセスが拒否されました。"},
        {"disk error", 100, EIO, "ディスクの読み書きでエラーが起きました。"},
        {"no error number", 100, 0, "device full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFailingDevice device(c.Room, c.ErrorNumber);
        try {
            WriteExportBytes(device, bytes);
            ADD_FAILURE() << "the write reported success";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Reason));
        }
        EXPECT_EQ(device.Written, bytes.left(c.Room));
    }

    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full";
    try {
        WriteExportBytes(full, NewBytes);
        ADD_FAILURE() << "the write to a full device reported success";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ディスクの空き容量が足りません。"));
    }
}

// A flush to the disk that fails leaves the old export as it was, byte for byte, and no
// temporary file; the message names the file and the reason.
TEST(ExportFileTest, FailedFlushKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteFile(dir, QStringLiteral("ロト６.csv"), OldBytes);
    for (int errorNumber : {ENOSPC, EIO}) {
        TFailingSync failing(errorNumber);
        try {
            WriteExportFile(path, NewBytes, QString());
            ADD_FAILURE() << "the write reported success";
        } catch (const Exception& e) {
            EXPECT_EQ(
                e.Message(),
                QStringLiteral("ファイル %1 に書き込めません。\n%2\nもとのファイルはそのままです。")
                    .arg(Native(path),
                         errorNumber == ENOSPC
                             ? QStringLiteral("ディスクの空き容量が足りません。")
                             : QStringLiteral("ディスクの読み書きでエラーが起きました。")));
        }
        EXPECT_EQ(ReadFile(path), OldBytes);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("ロト６.csv")});
    }
    // The disk flushes again: the export replaces the old file.
    WriteExportFile(path, NewBytes, QString());
    EXPECT_EQ(ReadFile(path), NewBytes);
}

// What stands at the export's path: the data file (under any of its names) and anything that is
// not a regular file are refused and left as they were; a link to a file is written at its target;
// a folder that does not exist is named as the reason.
TEST(ExportFileTest, TargetsThatAreNotWhatTheySeem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = WriteFile(dir, QStringLiteral("Korobin.lst"), "TPF0 draws");
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    ASSERT_TRUE(QFile::link(data, at("data-link.csv")));
    ASSERT_EQ(
        ::link(QFile::encodeName(data).constData(), QFile::encodeName(at("hard.csv")).constData()),
        0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe.csv")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("pipe.csv"), at("pipe-link.csv")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), at("null.csv")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    const QString isData = QStringLiteral(
        "ファイル %1 "
        "はコロビンのデータファイルです。書き出すファイルには別の名前を付けてください。");
    const QString notRegular = QStringLiteral(
        "ファイル %1 に書き込めません。\nファイルではなく、フォルダーやパイプ、デバイスなどです。");
    const struct {
        const char* Name;
        const QString& Message;
    } refused[] = {
        {"Korobin.lst", isData},    {"data-link.csv", isData},     {"hard.csv", isData},
        {"pipe.csv", notRegular},   {"pipe-link.csv", notRegular}, {"null.csv", notRegular},
        {"folder.csv", notRegular},
    };
    const QStringList before = FilesIn(dir.path());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        try {
            WriteExportFile(at(c.Name), NewBytes, data);
            ADD_FAILURE() << "the export was written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message.arg(Native(at(c.Name))));
        }
    }
    EXPECT_EQ(FilesIn(dir.path()), before);
    EXPECT_EQ(ReadFile(data), "TPF0 draws");
    struct stat pipe;
    ASSERT_EQ(::lstat(QFile::encodeName(at("pipe.csv")).constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_EQ(QFileInfo(at("null.csv")).symLinkTarget(), QStringLiteral("/dev/null"));
    EXPECT_TRUE(QDir(at("folder.csv")).isEmpty());

    // A link to an export: written at the link's target, the link stays.
    const QString target = WriteFile(dir, QStringLiteral("target.csv"), OldBytes);
    ASSERT_TRUE(QFile::link(target, at("link.csv")));
    WriteExportFile(at("link.csv"), NewBytes, data);
    EXPECT_EQ(ReadFile(target), NewBytes);
    EXPECT_TRUE(QFileInfo(at("link.csv")).isSymLink());

    // No such folder.
    try {
        WriteExportFile(at("no-such-folder/draws.csv"), NewBytes, data);
        ADD_FAILURE() << "the export was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("ファイル %1 に書き込めません。\nフォルダーが見つかりません。")
                      .arg(Native(at("no-such-folder/draws.csv"))));
    }
}

} // namespace
