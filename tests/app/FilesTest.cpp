// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what they seem, as the window meets them: nodes that are no regular file
// offered for import by every way in, exports that fail or would replace what they must not, and
// the import's question for files that hold both games or doubtful lines.
#include "WindowFixture.h"

#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Whatever stands at a path, links not followed: its type, and a link's target.
QString NodeOf(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder of %1")
            .arg(QDir(path).entryList(QDir::NoDotAndDotDot).size());
    return QStringLiteral("file");
}

// Watches a pipe while an import runs: after a second, a reader that opened it would be waiting
// on it for ever; the watch then counts it and lets the reader go by opening and closing the
// writing end (the reader sees the end of the file), so that a test fails instead of hanging.
class TPipeWatch {
public:
    explicit TPipeWatch(const QString& pipe)
        : FPipe(QFile::encodeName(pipe)), FThread([this] { Watch(); }) {}
    ~TPipeWatch() {
        FDone = true;
        FThread.join();
    }
    std::atomic<int> ReadersFound{0};

private:
    void Watch() {
        const auto start = std::chrono::steady_clock::now();
        while (!FDone) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
                // Opening the writing end without waiting succeeds only while a reader has it.
                const int fd = ::open(FPipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++ReadersFound;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    QByteArray FPipe;
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

// A disk whose flush fails as on a full disk.
class TFullDiskSync : public TDiskSync {
public:
    TFullDiskSync() { SetInstance(this); }
    ~TFullDiskSync() override { SetInstance(nullptr); }
    bool Sync(QFileDevice&) const override {
        errno = ENOSPC;
        return false;
    }
};

const QString NotRegular = QStringLiteral(
    "ファイル %1 を開けません。\nファイルではなく、フォルダーやパイプ、デバイスなどです。");

} // namespace

class FilesTest : public WindowTest {
protected:
    void Shortcut(QWidget* target, const QKeySequence& keys) {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keySequence(target, keys);
        QCoreApplication::processEvents();
    }
};

// A pipe, a link to a pipe, a link to a device and a folder offered for import by each way in
// (the command line, Ctrl+O, a drop, a second start's hand-over): the window says at once that it
// is no file, adds nothing, and leaves the node as it was; nothing ever opens the pipe.
TEST_F(FilesTest, NodesThatAreNoFilesAreRefusedAtOnceAndLeftAsTheyWere) {
    Start();
    ASSERT_TRUE(Form->AcquireDataFile());
    const QString pipe = FDir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString pipeLink = FDir.filePath(QStringLiteral("pipe-link.csv"));
    ASSERT_TRUE(QFile::link(pipe, pipeLink));
    const QString deviceLink = FDir.filePath(QStringLiteral("null.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), deviceLink));
    const QString folder = FDir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.csv")));

    const std::function<void(const QString&)> ways[] = {
        [this](const QString& path) { Form->ImportFileWhenIdle(path); },
        [this](const QString& path) {
            Dialogs.FileNames = {path};
            Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
        },
        [this](const QString& path) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(Form.get(), &enter);
            EXPECT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Form.get(), &drop);
        },
        [](const QString& path) {
            TForm1 second;
            EXPECT_FALSE(second.AcquireDataFile(path));
        },
    };
    const char* const wayNames[] = {"command line", "Ctrl+O", "drop", "second start"};
    for (const QString& path : {pipe, pipeLink, deviceLink, folder}) {
        const QString node = NodeOf(path);
        for (int way = 0; way < 4; ++way) {
            SCOPED_TRACE(QStringLiteral("%1 by %2")
                             .arg(QFileInfo(path).fileName(), QString::fromLatin1(wayNames[way]))
                             .toStdString());
            Dialogs.Errors.clear();
            TPipeWatch watch(pipe);
            ways[way](path);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Errors.isEmpty(); }, 5000));
            EXPECT_EQ(Dialogs.Errors, QStringList{NotRegular.arg(Native(path))});
            EXPECT_EQ(watch.ReadersFound, 0);
            EXPECT_TRUE(Dialogs.Questions.isEmpty());
            EXPECT_EQ(NodeOf(path), node);
        }
    }
    EXPECT_EQ(NodeOf(pipe), QStringLiteral("pipe"));
    EXPECT_EQ(NodeOf(folder), QStringLiteral("folder of 0"));
    EXPECT_EQ(Form->PreservateData()->Lt6Count() + Form->PreservateData()->MinCount(), 0);
}

// A file with draws of both games asks with a box for each game, both ticked; the player may add
// one game's draws alone. Doubtful lines have a box of their own, not ticked.
TEST_F(FilesTest, ImportAsksForEachGameOnItsOwn) {
    Start();
    const QString both = FDir.filePath(QStringLiteral("both.csv"));
    PutFile(both, "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\n"
                  "1,2000/10/05,2,8,10,13,27,30\n"
                  "1,1999/04/08,4,9,14,20,27,\n"
                  "2,2000/10/12,1,9,16,20,21,43\n");
    Dialogs.Answers = {true};
    Dialogs.ChoiceAnswers = {{false, true}};
    Form->ImportFile(both);
    ASSERT_EQ(Dialogs.Choices.size(), 1);
    EXPECT_EQ(Dialogs.Choices[0],
              QStringList({QStringLiteral("ロト６の新しい抽せん結果 2 回分を追加する"),
                           QStringLiteral("ミニロトの新しい抽せん結果 1 回分を追加する")}));
    EXPECT_EQ(Dialogs.ChoicesChecked[0], QList<bool>({true, true}));
    EXPECT_TRUE(Dialogs.Questions[0].endsWith(
        QStringLiteral("チェックを付けた抽せん結果を追加しますか？")));
    EXPECT_EQ(Form->PreservateData()->Lt6Count(), 0);
    EXPECT_EQ(Form->PreservateData()->MinCount(), 1);
    EXPECT_EQ(ReadStoreFile(DataPath())->MinCount(), 1);

    // Forty Mini Loto lines without a heading, two of them with seven numbers: the doubtful box
    // is not ticked, and the default adds the 38 others to Mini Loto only.
    QByteArray mini;
    for (int line = 1; line <= 40; ++line) {
        const QByteArray a = QByteArray::number(1 + line % 20);
        mini += QByteArray::number(line + 100) + ",1999/04/08," + a + "," +
                QByteArray::number(a.toInt() + 1) + "," + QByteArray::number(a.toInt() + 2) + "," +
                QByteArray::number(a.toInt() + 3) + "," + QByteArray::number(a.toInt() + 4) +
                (line == 12 || line == 30 ? ",31,12\n" : "\n");
    }
    const QString odd = FDir.filePath(QStringLiteral("mini.csv"));
    PutFile(odd, mini);
    Dialogs.Answers = {true};
    Form->ImportFile(odd);
    ASSERT_EQ(Dialogs.Choices.size(), 2);
    EXPECT_EQ(Dialogs.Choices[1],
              QStringList({QStringLiteral("ミニロトの新しい抽せん結果 38 回分を追加する"),
                           QStringLiteral("形のちがう行のミニロト 2 回分も追加する")}));
    EXPECT_EQ(Dialogs.ChoicesChecked[1], QList<bool>({true, false}));
    EXPECT_EQ(Form->PreservateData()->Lt6Count(), 0);
    EXPECT_EQ(Form->PreservateData()->MinCount(), 1 + 38);
}

// Ctrl+V inside the cell editor pastes what the key rule allows, and is no import.
TEST_F(FilesTest, CtrlVInTheCellEditorPastesANumber) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("1"));
    auto* editor = qobject_cast<QLineEdit*>(Grid("DataStringGrid")->CellEditor());
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("7\n"));
    editor->selectAll();
    Shortcut(editor, QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Grid("DataStringGrid")->Cells(1, 1), QStringLiteral("7"));
    QApplication::clipboard()->setText(QStringLiteral("44"));
    editor->selectAll();
    Shortcut(editor, QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Grid("DataStringGrid")->Cells(1, 1), QStringLiteral("7"));
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
    EXPECT_TRUE(Dialogs.Works.isEmpty());
}

// Ctrl+E on a full disk says why and keeps the old export; the data file and nodes that are no
// files are never written over.
TEST_F(FilesTest, ExportFailuresSayWhyAndKeepWhatWasThere) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    const QString old = FDir.filePath(QStringLiteral("old.csv"));
    PutFile(old, "an earlier export");
    for (int page : {0, 1, 3}) {
        SCOPED_TRACE(page);
        ShowPage(page);
        TFullDiskSync full;
        Dialogs.FileNames = {old};
        Dialogs.Errors.clear();
        Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
        EXPECT_EQ(
            Dialogs.Errors,
            QStringList{
                QStringLiteral("ファイル %1 に書き込めません。\nディスクの空き容量が足りません。\n"
                               "もとのファイルはそのままです。")
                    .arg(Native(old))});
        EXPECT_EQ(FileBytes(old), "an earlier export");
    }
    const QByteArray data = FileBytes(DataPath());
    ASSERT_FALSE(data.isEmpty());
    const QString dataLink = FDir.filePath(QStringLiteral("data.csv"));
    ASSERT_TRUE(QFile::link(DataPath(), dataLink));
    const QString pipe = FDir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString Path;
        QString Message;
    } refused[] = {
        {DataPath(), QStringLiteral("ファイル %1 はコロビンのデータファイルです。"
                                    "書き出すファイルには別の名前を付けてください。")},
        {dataLink, QStringLiteral("ファイル %1 はコロビンのデータファイルです。"
                                  "書き出すファイルには別の名前を付けてください。")},
        {pipe, QStringLiteral("ファイル %1 に書き込めません。\n"
                              "ファイルではなく、フォルダーやパイプ、デバイスなどです。")},
    };
    ShowPage(1);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Path.toStdString());
        Dialogs.FileNames = {c.Path};
        Dialogs.Errors.clear();
        Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
        EXPECT_EQ(Dialogs.Errors, QStringList{c.Message.arg(Native(c.Path))});
    }
    EXPECT_EQ(FileBytes(DataPath()), data);
    EXPECT_EQ(NodeOf(pipe), QStringLiteral("pipe"));
    EXPECT_EQ(NodeOf(dataLink), QStringLiteral("link to ") + DataPath());
}
