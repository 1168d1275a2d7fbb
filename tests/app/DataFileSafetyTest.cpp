// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what they seem, where the window keeps its draws: the data file, the
// leftovers of a save, the lock.
#include "WindowFixture.h"

#include "app/DataFileLock.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QDir>
#include <QSysInfo>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray StoreBytes(int lt6Draws) {
    TPreservateData store;
    for (int i = 0; i < lt6Draws; ++i) {
        const int six[] = {1 + i, 7 + i, 13 + i, 19 + i, 25 + i, 31 + i};
        store.AddLt6(six);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteStoreDevice(buffer, store);
    return buffer.data();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The kind of node at path itself (a link is a link): 'l' link, 'p' pipe, 'c' character device,
// 'd' folder, 'f' regular file, '-' nothing.
char NodeKind(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    if (S_ISLNK(info.st_mode))
        return 'l';
    if (S_ISFIFO(info.st_mode))
        return 'p';
    if (S_ISCHR(info.st_mode))
        return 'c';
    if (S_ISDIR(info.st_mode))
        return 'd';
    return S_ISREG(info.st_mode) ? 'f' : '?';
}

bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A character device of our own (the null device's numbers), so that no test ever points at the
// system's device nodes. Only root can make one.
bool MakeCharDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// What stands in a place: a pipe, a link to a pipe, a link to a character device, a folder.
struct TNode {
    const char* Name;
    char Kind; // of the node itself
    std::function<bool(const QString& place, const QString& aside)> Make;
};

QList<TNode> NonRegularNodes() {
    return {
        {"a pipe", 'p', [](const QString& place, const QString&) { return MakeFifo(place); }},
        {"a link to a pipe", 'l',
         [](const QString& place, const QString& aside) {
             return MakeFifo(aside) && QFile::link(aside, place);
         }},
        {"a link to a character device", 'l',
         [](const QString& place, const QString& aside) {
             return MakeCharDevice(aside) && QFile::link(aside, place);
         }},
        {"a folder", 'd', [](const QString& place, const QString&) { return QDir().mkdir(place); }},
    };
}

} // namespace

class DataFileSafetyTest : public WindowTest {
protected:
    void Clean() {
        for (const QString& f :
             QDir(FDir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString path = FDir.filePath(f);
            if (NodeKind(path) == 'd')
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    QString Aside() const { return FDir.filePath(QStringLiteral("elsewhere")); }
};

// A pipe, a device or a folder where the data file should be (or at the end of its link): the
// start says it cannot be used and does not read it (a pipe would wait for ever), and the close
// neither writes through it nor replaces it; the player can still end.
TEST_F(DataFileSafetyTest, NodeThatIsNoFileIsNeverReadNorWritten) {
    for (const TNode& node : NonRegularNodes()) {
        SCOPED_TRACE(node.Name);
        Clean();
        if (!node.Make(DataPath(), Aside())) {
            ASSERT_EQ(QString::fromLatin1(node.Name),
                      QStringLiteral("a link to a character device"))
                << "only a device node needs root";
            continue;
        }
        Dialogs.Informations.clear();
        Dialogs.Errors.clear();
        Dialogs.Questions.clear();
        Start();
        ASSERT_EQ(Dialogs.Informations.size(), 1);
        EXPECT_TRUE(Dialogs.Informations[0].contains(QStringLiteral("は使えません")));
        ShowPage(1);
        Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
        Dialogs.Answers = {true};
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        EXPECT_FALSE(Dialogs.Errors.isEmpty());
        EXPECT_EQ(Dialogs.Questions.last(), QStringLiteral("保存しないで終了しますか？"));
        Form.reset();
        EXPECT_EQ(NodeKind(DataPath()), node.Kind);
        if (node.Kind == 'l') {
            EXPECT_EQ(QFileInfo(DataPath()).symLinkTarget(), QFileInfo(Aside()).absoluteFilePath());
            EXPECT_NE(NodeKind(Aside()), 'f');
        }
        EXPECT_TRUE(QDir(FDir.path())
                        .entryList({QStringLiteral("Korobin.lst.saving-*")},
                                   QDir::AllEntries | QDir::System)
                        .isEmpty());
    }
}

// Under a leftover's name, only a regular file of its own can be a leftover of this program: a
// link (even to a complete, newer store file), a pipe, a device or a folder is neither offered,
// read nor removed, and the player is told.
TEST_F(DataFileSafetyTest, PlantedNodesUnderALeftoversNameAreLeftAlone) {
    QList<TNode> nodes = NonRegularNodes();
    nodes << TNode{"a link to a complete, newer store file", 'l',
                   [](const QString& place, const QString& aside) {
                       QFile f(aside);
                       if (!f.open(QIODevice::WriteOnly))
                           return false;
                       f.write(StoreBytes(3));
                       f.close();
                       return QFile::link(aside, place);
                   }};
    const QString leftover = DataPath() + QStringLiteral(".saving-Zz9Yy8");
    for (const TNode& node : nodes) {
        SCOPED_TRACE(node.Name);
        Clean();
        PutFile(DataPath(), StoreBytes(1));
        if (!node.Make(leftover, Aside()))
            continue; // a device node needs root
        Dialogs.Informations.clear();
        Dialogs.Questions.clear();
        Start();
        EXPECT_TRUE(Dialogs.Questions.isEmpty());
        ASSERT_EQ(Dialogs.Informations.size(), 1);
        EXPECT_TRUE(Dialogs.Informations[0].contains(QDir::toNativeSeparators(leftover)));
        EXPECT_EQ(Form->PreservateData()->Lt6Count(), 1);
        Form->close();
        Form.reset();
        EXPECT_EQ(NodeKind(leftover), node.Kind);
        EXPECT_EQ(FileBytes(DataPath()), StoreBytes(1));
    }
}

// A complete, newer leftover is offered with No as the default, and the question names what
// each file holds; taken, it replaces the data file, which is kept under another name.
TEST_F(DataFileSafetyTest, LeftoverIsOfferedWithNoAsDefaultAndTheReplacedFileIsKept) {
    const QString leftover = DataPath() + QStringLiteral(".saving-Ab12Cd");
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        Clean();
        PutFile(DataPath(), StoreBytes(1));
        PutFile(leftover, StoreBytes(2));
        {
            QFile f(leftover);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QFileInfo(DataPath()).lastModified().addSecs(60),
                                      QFileDevice::FileModificationTime));
        }
        const QString leftoverTime =
            QFileInfo(leftover).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        Dialogs.Questions.clear();
        Dialogs.YesIsDefault.clear();
        Dialogs.Answers = {taken};
        Start();
        ASSERT_EQ(Dialogs.Questions.size(), 1);
        EXPECT_EQ(Dialogs.YesIsDefault, QList<bool>{false});
        const QString& question = Dialogs.Questions[0];
        EXPECT_TRUE(question.contains(
            QStringLiteral("（ロト６ 2 回分、ミニロト 0 回分、%1 に保存）").arg(leftoverTime)))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("（ロト６ 1 回分、ミニロト 0 回分、")));
        EXPECT_TRUE(question.endsWith(QStringLiteral("こちらを使いますか？")));
        EXPECT_EQ(Form->PreservateData()->Lt6Count(), taken ? 2 : 1);
        Form->close();
        Form.reset();
        EXPECT_FALSE(QFile::exists(leftover));
        const QStringList kept =
            QDir(FDir.path()).entryList({QStringLiteral("Korobin.lst.replaced-*")}, QDir::Files);
        ASSERT_EQ(kept.size(), taken ? 1 : 0);
        if (taken) {
            EXPECT_EQ(FileBytes(FDir.filePath(kept[0])), StoreBytes(1));
        }
    }
}

// What stands in the lock file's place against the start's outcome: only a program that holds
// the lock here keeps another out, and a lock written on another computer is the player's call.
TEST_F(DataFileSafetyTest, StaleLockFilesAreTakenOver) {
    using TOutcome = TDataFileLock::TOutcome;
    const QString lockPath = DataPath() + QStringLiteral(".lock");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct TCase {
        const char* Name;
        std::function<void()> Make;
        TOutcome Outcome;
    };
    std::unique_ptr<TDataFileLock> holder;
    const TCase cases[] = {
        {"empty", [&] { PutFile(lockPath, QByteArray()); }, TOutcome::Locked},
        {"garbage", [&] { PutFile(lockPath, QByteArray("\xff\x00zz\n\n", 6)); }, TOutcome::Locked},
        {"a process that is gone",
         [&] { PutFile(lockPath, "2147483646\nKorobin\n" + host + '\n'); }, TOutcome::Locked},
        {"a program on another computer",
         [&] { PutFile(lockPath, QByteArray("4242\nKorobin\nelsewhere.example\n")); },
         TOutcome::HeldOnAnotherHost},
        {"a link to nothing", [&] { QFile::link(FDir.filePath(QStringLiteral("gone")), lockPath); },
         TOutcome::Locked},
        {"a link to the data file", [&] { QFile::link(DataPath(), lockPath); }, TOutcome::Locked},
        {"a folder", [&] { QDir().mkdir(lockPath); }, TOutcome::Locked},
        {"held by a program here",
         [&] {
             holder = std::make_unique<TDataFileLock>(DataPath());
             ASSERT_TRUE(holder->TryLock());
         },
         TOutcome::HeldHere},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Clean();
        holder.reset();
        PutFile(DataPath(), StoreBytes(1));
        c.Make();
        {
            TDataFileLock lock(DataPath());
            EXPECT_EQ(lock.Lock(), c.Outcome);
            if (c.Outcome == TOutcome::HeldOnAnotherHost) {
                EXPECT_EQ(lock.OtherHost(), QStringLiteral("elsewhere.example"));
                EXPECT_EQ(lock.Lock(true), TOutcome::Locked);
            }
            if (c.Outcome != TOutcome::HeldHere) {
                EXPECT_EQ(NodeKind(lockPath), 'f');
            }
        }
        EXPECT_EQ(FileBytes(DataPath()), StoreBytes(1)) << "the data file was touched";
        EXPECT_EQ(NodeKind(lockPath), c.Outcome == TOutcome::HeldHere ? 'f' : '-');
    }
    holder.reset();
}

// The player is asked about a lock from another computer, with the lock file's name; the second
// start's message names the lock file that blocks it.
TEST_F(DataFileSafetyTest, TheWindowAsksAboutALockFromAnotherComputer) {
    const QString lockPath = DataPath() + QStringLiteral(".lock");
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "taken over" : "left");
        Clean();
        PutFile(lockPath, QByteArray("4242\nKorobin\nelsewhere.example\n"));
        Dialogs.Questions.clear();
        Dialogs.Answers = {answer};
        TForm1 form;
        EXPECT_EQ(form.AcquireDataFile(), answer);
        ASSERT_EQ(Dialogs.Questions.size(), 1);
        EXPECT_TRUE(Dialogs.Questions[0].contains(QDir::toNativeSeparators(lockPath)));
        EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("elsewhere.example")));
    }
    Clean();
    TForm1 first;
    ASSERT_TRUE(first.AcquireDataFile());
    Dialogs.Informations.clear();
    TForm1 second;
    EXPECT_FALSE(second.AcquireDataFile());
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_TRUE(Dialogs.Informations[0].contains(
        QStringLiteral("（ロックファイル %1）").arg(QDir::toNativeSeparators(lockPath))));
}
