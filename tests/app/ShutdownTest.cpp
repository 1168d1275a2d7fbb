// SPDX-License-Identifier: GPL-3.0-or-later
// Ends that the system asks for (a signal, the session's end) while the program waits for the
// player in a box: the data file keeps every byte, and the program ends.
#include "WindowFixture.h"

#include "app/DataFileLock.h"
#include "app/TerminationSignals.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QDir>
#include <QSpinBox>

#include <csignal>
#include <functional>

namespace {

const QString AllLeft = QStringLiteral("保存しないで終了しますか？");

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

} // namespace

class ShutdownTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Dialogs.Nested = true;
        Dialogs.OnBoxShown = [this](const QString& message) {
            ++FBoxes;
            if (FBoxes == FEndAtBox)
                FEnd(message);
            else
                Dialogs.AnswerOpenBox();
        };
    }

    // The program ends as SIGTERM asks it to, at the given box (counted from 1); every box
    // before it is answered.
    void EndAtBox(int box, std::function<void(const QString&)> end = {}) {
        FEndAtBox = box;
        FEnd = end ? std::move(end) : [](const QString&) { ::raise(SIGTERM); };
    }

    // The window with its signal handling, as the program makes it.
    TForm1& StartWithSignals() {
        Form = std::make_unique<TForm1>();
        new TTerminationSignals(Form.get(), [form = Form.get()] { form->RequestEnd(); });
        Form->show();
        return *Form;
    }

    // The window has closed, and nothing of it waits: no box was left unanswered.
    void ExpectEnded() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }, 5000));
        EXPECT_EQ(Dialogs.Unanswered, 0);
        Form.reset();
        // The lock on the data file went with the window.
        TDataFileLock next(DataPath());
        EXPECT_TRUE(next.TryLock());
    }

    QStringList OtherFiles() const {
        QStringList files = QDir(FDir.path()).entryList(QDir::Files | QDir::System);
        files.removeAll(QStringLiteral("Korobin.lst"));
        return files;
    }

    int FBoxes = 0;
    int FEndAtBox = 0;
    std::function<void(const QString&)> FEnd;
};

// While a box of the start-up is open, nothing has been written yet, and nothing is: the data
// file and a leftover keep their bytes, and a damaged file stays where it was.
TEST_F(ShutdownTest, SignalDuringAStartUpBoxWritesNothing) {
    const QByteArray one = StoreBytes(1);
    const QByteArray two = StoreBytes(2);
    const QByteArray damaged = one.left(40);
    const QString leftover = DataPath() + QStringLiteral(".saving-Ab12Cd");
    struct TCase {
        const char* Name;
        QByteArray Data;
        bool Leftover;
        int EndAtBox;
        // After the end: the data file's bytes (empty: there is none) and the files beside it.
        QByteArray DataAfter;
        int KeptAside;
    };
    const TCase cases[] = {
        {"the question about a newer leftover", one, true, 1, one, 0},
        {"the error box of a damaged file", damaged, false, 1, damaged, 0},
        {"the box that says where the damaged file went", damaged, false, 2, QByteArray(), 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& f : QDir(FDir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(FDir.filePath(f));
        WriteDataFile(c.Data);
        if (c.Leftover) {
            QFile f(leftover);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(two);
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QFileInfo(DataPath()).lastModified().addSecs(60),
                                      QFileDevice::FileModificationTime));
        }
        FBoxes = 0;
        EndAtBox(c.EndAtBox);
        StartWithSignals();
        EXPECT_EQ(FBoxes, c.EndAtBox);
        EXPECT_TRUE(Form->StartupAbandoned());
        ExpectEnded();
        EXPECT_EQ(FileBytes(DataPath()), c.DataAfter);
        if (c.Leftover) {
            EXPECT_EQ(FileBytes(leftover), two);
        }
        const QStringList aside = OtherFiles().filter(QStringLiteral(".damaged-"));
        ASSERT_EQ(aside.size(), c.KeptAside);
        if (c.KeptAside) {
            EXPECT_EQ(FileBytes(FDir.filePath(aside[0])), damaged);
        }
    }
}

// A second copy on the same file is told so in a box: a signal then ends it, and the first copy's
// file is untouched.
TEST_F(ShutdownTest, SignalDuringTheSecondCopysBoxEndsIt) {
    WriteDataFile(StoreBytes(1));
    Dialogs.Nested = false;
    Start();
    ASSERT_TRUE(Form->AcquireDataFile());
    Dialogs.Nested = true;
    EndAtBox(1);
    TForm1 second;
    new TTerminationSignals(&second, [&second] { second.RequestEnd(); });
    EXPECT_FALSE(second.AcquireDataFile());
    EXPECT_EQ(FBoxes, 1);
    EXPECT_EQ(Dialogs.Unanswered, 0);
    EXPECT_EQ(ReadDataFile(), StoreBytes(1));
}

// A save that fails at the close shows an error, then asks whether to end without saving: the
// system's end at either box ends the program without the question, and the old file stays.
TEST_F(ShutdownTest, EndDuringTheCloseOfAFailedSaveKeepsTheOldFile) {
    struct TCase {
        const char* Name;
        int EndAtBox;
        bool Signal; // SIGTERM, or the session's end
        int Questions;
    };
    const TCase cases[] = {
        {"SIGTERM at the error box", 1, true, 0},
        {"SIGTERM at the question", 2, true, 1},
        {"the session's end at the error box", 1, false, 0},
        {"the session's end at the question", 2, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteDataFile(StoreBytes(1));
        Dialogs.Questions.clear();
        Dialogs.Errors.clear();
        FBoxes = 0;
        FFree = 100; // too little for the file of two draws
        if (c.Signal)
            EndAtBox(c.EndAtBox);
        else
            EndAtBox(c.EndAtBox, [this](const QString&) { Form->RequestEnd(); });
        StartWithSignals();
        ShowPage(1);
        Type(QStringLiteral("2\r3\r4\r5\r6\r7\r"));
        Form->close();
        EXPECT_EQ(FBoxes, c.EndAtBox);
        EXPECT_EQ(Dialogs.Errors.size(), 1);
        EXPECT_EQ(Dialogs.Questions.size(), c.Questions);
        ExpectEnded();
        EXPECT_EQ(ReadDataFile(), StoreBytes(1));
    }
}

// The box that ends a batch with every combination listed opens after the run has handed
// everything over: SIGTERM there ends the program, and the typed draws are saved.
TEST_F(ShutdownTest, SignalDuringTheBoxAfterARunEndsTheProgram) {
    EndAtBox(1);
    StartWithSignals();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    ShowPage(2);
    // 37 numbers switched off: one combination remains, and a batch of five ends after it.
    for (int n = 7; n <= 43; ++n)
        ClickToggle(n);
    ShowPage(0);
    Find<QSpinBox>(QStringLiteral("RunCountSpinEdit"))->setValue(5);
    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FBoxes > 0 || !Form->isVisible(); }, 10000));
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].startsWith(QStringLiteral("出現する組合せが残り 1 通り")));
    EXPECT_TRUE(!Form->CalculateThread());
    ExpectEnded();
    EXPECT_EQ(ReadStoreFile(DataPath())->Lt6Count(), 1);
}

// The window does not wait for its worker: a run whose hand-overs find the UI thread busy still
// ends, and its rows and its end arrive once the thread is free again.
TEST_F(ShutdownTest, RunEndsWhileTheWindowIsBusy) {
    Dialogs.Nested = false;
    Start();
    Find<QSpinBox>(QStringLiteral("RunCountSpinEdit"))->setValue(100);
    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    TCalculate* worker = Form->CalculateThread();
    ASSERT_NE(worker, nullptr);
    // The UI thread handles no event until the worker has finished all 100 runs.
    ASSERT_TRUE(worker->wait(20000));
    EXPECT_EQ(worker->ListedCount(), 100);
    EXPECT_EQ(Form->NextResultRow(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->CalculateThread(); }, 5000));
    EXPECT_EQ(Form->NextResultRow(), 101);
}

// A program started under nohup keeps SIGHUP ignored; the other signals still end it.
TEST_F(ShutdownTest, InheritedIgnoreStaysIgnored) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        Dialogs.Nested = false;
        StartWithSignals();
        EXPECT_FALSE(TTerminationSignals::IsHandled(SIGHUP));
        EXPECT_TRUE(TTerminationSignals::IsHandled(SIGTERM));
        ::raise(SIGHUP);
        QTest::qWait(50);
        EXPECT_TRUE(Form->isVisible());
        ::raise(SIGINT);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }, 5000));
        // After the first request, a further signal would end the process at once.
        EXPECT_FALSE(TTerminationSignals::IsHandled(SIGTERM));
        Form.reset();
    }
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    // What the program found is back once it has gone.
    struct sigaction term = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &term), 0);
    EXPECT_EQ(term.sa_handler, SIG_DFL);
}

// The system's end while an import reads a large file (the box of its progress is open), or just
// as the player presses 中止, or while the import's question is open: the import adds nothing,
// the data file keeps its bytes, and the window closes. 中止 alone stops the reading, and the
// window stays.
TEST_F(ShutdownTest, EndDuringAnImportAddsNothing) {
    QByteArray lines;
    constexpr int Lines = 200000;
    lines.reserve(qsizetype(Lines) * 32);
    for (int i = 1; i <= Lines; ++i) {
        const int a = 1 + i % 37;
        lines += QByteArray::number(i) + ",2000/10/05," + QByteArray::number(a) + ',' +
                 QByteArray::number(a + 1) + ',' + QByteArray::number(a + 2) + ',' +
                 QByteArray::number(a + 3) + ',' + QByteArray::number(a + 4) + ",43\n";
    }
    const QString big = FDir.filePath(QStringLiteral("big.csv"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
    }
    const QString reading = QStringLiteral("抽せん結果を読み込んでいます…");
    // The question case waits for the whole file to be read, which under a sanitizer on a busy
    // machine takes longer than the boxes' usual bound.
    Dialogs.NestedTimeoutMs = 60000;
    enum TEnd { Signal, CancelThenSignal, CancelOnly, SignalAtQuestion };
    const struct {
        const char* Name;
        TEnd End;
    } cases[] = {
        {"SIGTERM while the progress box is open", Signal},
        {"中止 and SIGTERM at once", CancelThenSignal},
        {"中止 alone", CancelOnly},
        {"SIGTERM at the question", SignalAtQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteDataFile(StoreBytes(1));
        Dialogs.Questions.clear();
        Dialogs.Works.clear();
        Dialogs.Answers = {true};
        FBoxes = 0;
        Dialogs.OnBoxShown = [&](const QString& message) {
            ++FBoxes;
            if (message == reading) {
                if (c.End == Signal)
                    ::raise(SIGTERM);
                if (c.End == CancelThenSignal || c.End == CancelOnly)
                    Dialogs.AnswerOpenBox(); // 中止
                if (c.End == CancelThenSignal)
                    ::raise(SIGTERM);
                // Otherwise the box waits for the reading's end.
            } else if (c.End == SignalAtQuestion) {
                ::raise(SIGTERM);
            } else {
                Dialogs.AnswerOpenBox();
            }
        };
        StartWithSignals();
        Form->ImportFile(big);
        EXPECT_EQ(Dialogs.Works, QStringList{reading});
        EXPECT_TRUE(Dialogs.Errors.isEmpty());
        EXPECT_EQ(Dialogs.Questions.size(), c.End == SignalAtQuestion ? 1 : 0);
        EXPECT_EQ(Form->PreservateData() ? Form->PreservateData()->Lt6Count() : 1, 1);
        if (c.End == CancelOnly) {
            QTest::qWait(50);
            EXPECT_TRUE(Form->isVisible());
            Form->close();
        }
        ExpectEnded();
        EXPECT_EQ(ReadDataFile(), StoreBytes(1));
    }
}
