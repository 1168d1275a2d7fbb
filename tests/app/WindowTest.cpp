// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a player meets it: start-up, pages, typing past draws, saving at close.
#include "WindowFixture.h"

#include "app/PastDataPage.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTextBrowser>

namespace {

// One Loto 6 draw 5, 11, 17, 24, 38, 43 and no Mini Loto draw, as the data file holds it.
const QByteArray OneDrawFile = QByteArray::fromHex("ff0a0054505245534552564154454441544100301"
                                                   "02f000000"
                                                   "54504630"
                                                   "0f5450726573657276617465446174610"
                                                   "0"
                                                   "034c7436"
                                                   "01"
                                                   "0205020b02110218022602"
                                                   "2b"
                                                   "00"
                                                   "034d696e"
                                                   "01"
                                                   "00"
                                                   "00"
                                                   "00");

} // namespace

TEST_F(WindowTest, StartsInLoto6OnTheCalculationPage) {
    TForm1& form = Start();
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("コロビン（　ロト６とミニロトの出そうな数字を占うぞ！　）"));
    EXPECT_EQ(form.LotoCols(), 7);
    EXPECT_EQ(Button("Loto6AndMiniChange")->text(), QStringLiteral("LOTO6"));
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(), 0);
    EXPECT_EQ(form.focusWidget(), Button("CalculateBitBtn"));
    EXPECT_TRUE(Find<QToolButton>(QStringLiteral("PrintSpeedButton"))->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("UsedPastDataCheckBox"))->isChecked());
    EXPECT_TRUE(Button("CalculateBitBtn")->isEnabled());
    EXPECT_FALSE(Button("HaltBitBtn")->isEnabled());
    EXPECT_TRUE(Button("ClearBitBtn")->isEnabled());
    for (int n = 1; n <= 43; ++n) {
        TAlternateBtn* b = Toggle(n);
        EXPECT_FALSE(b->isHidden()) << n;
        EXPECT_TRUE(b->FrameDraw()) << n;
        EXPECT_FALSE(b->SWitch()) << n;
        EXPECT_TRUE(b->Alternate) << n;
        EXPECT_EQ(b->geometry(), QRect(8 + 88 * ((n - 1) % 6), 24 + 32 * ((n - 1) / 6), 75, 25));
    }
    EXPECT_EQ(Toggle(1)->Caption(), QStringLiteral("１は出る"));
    EXPECT_EQ(Toggle(43)->Caption(), QStringLiteral("４３は出る"));
    EXPECT_EQ(Toggle(2)->FrameColor(), QColor(255, 136, 68));
    EXPECT_EQ(Toggle(7)->FrameColor(), QColor(128, 0, 128));

    TStringGrid* data = Grid("DataStringGrid");
    EXPECT_EQ(data->RowCount(), 11);
    EXPECT_EQ(data->ColCount(), 7);
    EXPECT_EQ(data->Row(), 1);
    EXPECT_EQ(data->Col(), 1);
    EXPECT_EQ(data->Cells(0, 10), QStringLiteral("10"));
    TStringGrid* result = Grid("CalculateStringGrid");
    EXPECT_EQ(result->RowCount(), 9);
    EXPECT_EQ(result->ColCount(), 8);
    EXPECT_EQ(result->Cells(7, 0), QStringLiteral("出現回数"));
    EXPECT_EQ(Form->NextResultRow(), 1);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST(Placement, CentresTheDesignWindow) {
    struct Case {
        QSize screen;
        QPoint expected;
    };
    const Case cases[] = {
        {{1024, 768}, {240, 196}}, {{545, 376}, {0, 0}},    {{544, 375}, {0, 0}},
        {{500, 768}, {0, 196}},    {{1024, 300}, {240, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredOrigin(c.screen, QSize(544, 375)), c.expected)
            << c.screen.width() << "x" << c.screen.height();
}

TEST_F(WindowTest, CentresOnTheScreenByItsOuterSize) {
    for (const QSize screen : {QSize(1024, 768), QSize(500, 300)}) {
        Platform.Screen = screen;
        Start();
        EXPECT_EQ(Form->pos(), CentredOrigin(screen, Form->frameGeometry().size()));
        EXPECT_EQ(Form->size(), QSize(536, 348));
        Form->close();
        Form.reset();
    }
}

TEST_F(WindowTest, PrintButtonFollowsThePage) {
    Start();
    auto* print = Find<QToolButton>(QStringLiteral("PrintSpeedButton"));
    ShowPage(2);
    EXPECT_FALSE(print->isEnabled());
    ShowPage(1);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(Form->focusWidget(), Grid("DataStringGrid"));
    ShowPage(2);
    ShowPage(0);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(Form->focusWidget(), Button("CalculateBitBtn"));
}

TEST_F(WindowTest, TypedDrawSurvivesARestartByteForByte) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    TStringGrid* data = Grid("DataStringGrid");
    EXPECT_EQ(data->Cells(6, 1), QStringLiteral("43"));
    EXPECT_EQ(data->Row(), 2);
    EXPECT_EQ(data->Col(), 1);
    QTest::mouseClick(Find<QToolButton>(QStringLiteral("CloseSpeedButton")), Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(ReadDataFile().toHex(), OneDrawFile.toHex());

    Form.reset();
    Start();
    ShowPage(1);
    data = Grid("DataStringGrid");
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(data->Cells(6, 1), QStringLiteral("43"));
    EXPECT_EQ(data->Row(), 2);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

// At the start the past-data table, on a page behind the front one, gets its draws once the
// window has been painted; whatever comes first (the page shown, an import, a print, a run that
// asks for the draws' rows) finds them there all the same.
TEST_F(WindowTest, PastDrawsReachTheTableBehindTheFrontPageWhateverComesFirst) {
    const QByteArray twoDraws = [] {
        TPreservateData store;
        const int draws[][6] = {{5, 11, 17, 24, 38, 43}, {1, 2, 3, 4, 5, 6}};
        for (const auto& d : draws)
            store.Add(TGame::Loto6(), d);
        return WriteStoreBytes(store);
    }();
    const QString resultFile = FDir.filePath(QStringLiteral("new.csv"));
    {
        QFile f(resultFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("3,2000/10/19,7,8,9,10,11,12\n");
    }
    QVector<int> rowsAskedFirst;
    const struct {
        const char* What;
        std::function<void(TForm1&)> FirstUse;
    } cases[] = {
        {"the first paint",
         [](TForm1& form) {
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
             form.grab();
             QCoreApplication::processEvents();
         }},
        {"the page shown", [this](TForm1&) { ShowPage(1); }},
        // The rows a run's prize check is given before the table has its draws are the ones it
        // shows them in.
        {"the rows asked for",
         [&](TForm1&) {
             rowsAskedFirst = Find<TPastDataPage>(QStringLiteral("TabSheet2"))->StoredRows();
             ShowPage(1);
         }},
        {"an import",
         [&](TForm1& form) {
             Dialogs.Answers = {true};
             form.ImportFile(resultFile);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(DataPath());
        WriteDataFile(twoDraws);
        Start();
        c.FirstUse(*Form);
        // Row n shows the store's draw n, the first empty row below is the current one.
        const TPreservateData& store = *Form->PreservateData();
        const int count = store.Count(TGame::Loto6());
        TStringGrid* data = Grid("DataStringGrid");
        QVector<int> rows;
        for (int i = 0; i < count; ++i) {
            const qint32* draw = store.Draw(TGame::Loto6(), i);
            for (int col = 1; col <= 6; ++col)
                EXPECT_EQ(data->Cells(col, i + 1), QString::number(draw[col - 1])) << i;
            rows << i + 1;
        }
        EXPECT_TRUE(data->Cells(1, count + 1).isEmpty());
        EXPECT_EQ(data->Row(), count + 1);
        EXPECT_EQ(Find<TPastDataPage>(QStringLiteral("TabSheet2"))->StoredRows(), rows);
        if (QByteArray(c.What) == "the rows asked for") {
            EXPECT_EQ(rowsAskedFirst, rows);
        }
        EXPECT_EQ(count, QByteArray(c.What) == "an import" ? 3 : 2);
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        Form.reset();
    }
}

// A number that repeats one to its left in its row is emptied once it is shown, with one beep and
// one box, and what is saved is the row without it.
TEST_F(WindowTest, RepeatedNumberIsEmptiedWithOneBeepAndOneBox) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r5\r"));
    TStringGrid* data = Grid("DataStringGrid");
    data->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(data->Cells(3, 1), QString());
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(Dialogs.Beeps, 1);
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("同じ数字がすでに入力されています。")});
    data->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Beeps, 1);
    EXPECT_EQ(Dialogs.Errors.size(), 1);

    data->SetCurrentCell(3, 1);
    Type(QStringLiteral("17\r24\r38\r43\r"));
    QTest::mouseClick(Find<QToolButton>(QStringLiteral("CloseSpeedButton")), Qt::LeftButton);
    std::unique_ptr<TPreservateData> saved = ReadStoreFile(DataPath());
    ASSERT_EQ(saved->Lt6Count(), 1);
    int draw[6];
    saved->GetLt6(0, draw);
    EXPECT_EQ(std::vector<int>(draw, draw + 6), (std::vector<int>{5, 11, 17, 24, 38, 43}));
}

TEST_F(WindowTest, EveryWayOfClosingSavesTheTable) {
    const std::function<void(TForm1&)> closers[] = {
        [this](TForm1&) {
            QTest::mouseClick(Find<QToolButton>(QStringLiteral("CloseSpeedButton")),
                              Qt::LeftButton);
        },
        [](TForm1& form) { form.close(); }, // title bar, system menu, keyboard
        [](TForm1&) { QApplication::closeAllWindows(); },
    };
    for (const auto& closeWindow : closers) {
        QFile::remove(DataPath());
        WriteDataFile(OneDrawFile);
        Start();
        ShowPage(1);
        Type(QStringLiteral("1\r2\r3\r4\r5\r6\r"));
        closeWindow(*Form);
        EXPECT_FALSE(Form->isVisible());
        auto store = ReadStoreFile(DataPath());
        ASSERT_EQ(store->Lt6Count(), 2);
        int draw[6];
        store->GetLt6(1, draw);
        EXPECT_EQ(draw[5], 6);
        Form.reset();
    }
}

TEST_F(WindowTest, DamagedFileGivesItsMessageThenANormalWindow) {
    const QByteArray damaged("\x00\x0a\x00garbage", 10);
    WriteDataFile(damaged);
    Start();
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("不正なストリーム フォーマット")});
    EXPECT_TRUE(Form->isVisible());
    TStringGrid* data = Grid("DataStringGrid");
    EXPECT_EQ(data->RowCount(), 11);
    EXPECT_TRUE(data->Cells(1, 1).isEmpty());
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    auto store = ReadStoreFile(DataPath());
    EXPECT_EQ(store->Lt6Count(), 0);
    EXPECT_EQ(store->MinCount(), 0);
    // The damaged file was kept under another name, as it was.
    const QStringList aside =
        QDir(FDir.path()).entryList({QStringLiteral("Korobin.lst.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(FDir.filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

// A data file that cannot be read is never overwritten: before the window can write, it is moved
// aside under a name that says so (a rename, so that a link's target is never touched), and the
// player is told where it went.
TEST_F(WindowTest, UnreadableDataFilesAreKeptAsideWithTheirBytes) {
    // 12 Loto 6 and 8 Mini Loto draws, 284 bytes.
    auto full = std::make_unique<TPreservateData>();
    for (int i = 0; i < 12; ++i) {
        const int six[] = {1 + i, 10 + i, 20 + i, 25 + i, 30 + i, 31 + i};
        full->AddLt6(six);
    }
    for (int i = 0; i < 8; ++i) {
        const int five[] = {1 + i, 5 + i, 10 + i, 15 + i, 20 + i};
        full->AddMin(five);
    }
    const QString source = FDir.filePath(QStringLiteral("source.lst"));
    WriteStoreFile(source, *full);
    QFile sourceFile(source);
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
    const QByteArray whole = sourceFile.readAll();
    ASSERT_EQ(whole.size(), 284);
    QFile::remove(source);

    struct TCase {
        QString Name;
        QByteArray Bytes;
        bool Link; // Korobin.lst is a link to another file holding the bytes
    };
    QList<TCase> cases;
    for (int length : {0, 1, 25, 100, 200, 282, 283})
        cases << TCase{QStringLiteral("cut at %1").arg(length), whole.left(length), false};
    cases << TCase{QStringLiteral("another program's file"), QByteArray("#!/bin/sh\necho hi\n"),
                   true};
    cases << TCase{QStringLiteral("cut file behind a link"), whole.left(150), true};

    const QString elsewhere = FDir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        for (const QString& f : QDir(FDir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(FDir.filePath(f));
        const QString target = QDir(elsewhere).filePath(QStringLiteral("unrelated"));
        QFile::remove(target);
        if (c.Link) {
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(c.Bytes);
            t.close();
            ASSERT_TRUE(QFile::link(target, DataPath()));
        } else {
            WriteDataFile(c.Bytes);
        }
        Dialogs.Errors.clear();
        Dialogs.Informations.clear();
        Start();
        EXPECT_EQ(Dialogs.Errors.size(), 1);
        const QStringList aside =
            QDir(FDir.path())
                .entryList({QStringLiteral("Korobin.lst.damaged-*")}, QDir::Files | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        ASSERT_EQ(Dialogs.Informations.size(), 1);
        EXPECT_TRUE(
            Dialogs.Informations[0].contains(QDir::toNativeSeparators(FDir.filePath(aside[0]))));
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        Form.reset();

        QFile kept(FDir.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.Bytes);
        if (c.Link) {
            EXPECT_TRUE(QFileInfo(FDir.filePath(aside[0])).isSymLink());
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::ReadOnly));
            EXPECT_EQ(t.readAll(), c.Bytes) << "the link's target was touched";
        }
        // The close wrote a new, empty data file in the old one's place.
        EXPECT_FALSE(QFileInfo(DataPath()).isSymLink());
        EXPECT_EQ(ReadDataFile().size(), 60);
    }
}

// With one stored draw and a second typed, the stream is 59 bytes, so 187 bytes are needed; the
// old file has 72.
// Two draws make a 59-byte stream: the save needs 187 bytes free, the old file not counted (the
// new one is written whole beside it). Without room the player is told and asked whether to end
// without saving; the old file stays as it was.
TEST_F(WindowTest, SavesOnlyWhenTheDiskHasRoomAndOtherwiseAsks) {
    struct Case {
        qint64 free;
        bool written;
    };
    const Case cases[] = {{188, true}, {187, false}, {116, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        WriteDataFile(OneDrawFile);
        FFree = c.free;
        Dialogs.Errors.clear();
        Dialogs.Questions.clear();
        Dialogs.Answers = {true};
        Start();
        ShowPage(1);
        Type(QStringLiteral("1\r2\r3\r4\r5\r6\r"));
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(ReadDataFile().size(), c.written ? 84 : 72);
        if (c.written) {
            EXPECT_TRUE(Dialogs.Errors.isEmpty());
            EXPECT_TRUE(Dialogs.Questions.isEmpty());
        } else {
            ASSERT_EQ(Dialogs.Errors.size(), 1);
            EXPECT_EQ(Dialogs.Errors[0],
                      QStringLiteral("ディスクの空き容量が足りないため、データファイル %1 を保存"
                                     "できません。")
                          .arg(QDir::toNativeSeparators(DataPath())));
            EXPECT_EQ(Dialogs.Questions, QStringList{QStringLiteral("保存しないで終了しますか？")});
            EXPECT_EQ(Dialogs.YesIsDefault.last(), false);
        }
        Form.reset();
    }
}

TEST_F(WindowTest, UnwritableDataFileKeepsTheWindowOpen) {
    // A folder where the data file should be: it can neither be opened nor replaced.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Korobin.lst")));
    Start();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Questions, QStringList{QStringLiteral("保存しないで終了しますか？")});
    // Once the obstacle is gone, closing again works.
    ASSERT_TRUE(QDir(FDir.path()).rmdir(QStringLiteral("Korobin.lst")));
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(ReadDataFile().size(), 60);
}

TEST_F(WindowTest, DataFileMovesToTheUserFolderWhenTheProgramFolderIsReadOnly) {
    QTemporaryDir userDir;
    Platform.WritableDir = [this](const QString& dir) { return dir != FDir.path(); };
    Platform.UserData = userDir.filePath(QStringLiteral("Korobin"));
    Start();
    EXPECT_EQ(Form->DataFilePath(), userDir.filePath(QStringLiteral("Korobin/Korobin.lst")));
    Form->close();
    EXPECT_TRUE(QFile::exists(userDir.filePath(QStringLiteral("Korobin/Korobin.lst"))));
    EXPECT_FALSE(QFile::exists(DataPath()));
}

// The place of the data file is decided once, at the start, by how the program was installed.
TEST_F(WindowTest, DataFileStaysWhereItWasReadAndAnInstalledProgramUsesTheUserFolder) {
    QTemporaryDir userDir;
    const QString userFile = userDir.filePath(QStringLiteral("Korobin/Korobin.lst"));
    Platform.UserData = userDir.filePath(QStringLiteral("Korobin"));
    const struct {
        const char* Name;
        bool Installed;
        bool FileBeside;
        bool Writable;
        bool Beside; // the file's place
    } cases[] = {
        {"build folder", false, false, true, true},
        {"player's folder holding a file, read-only", false, true, false, true},
        {"player's read-only folder without a file", false, false, false, false},
        {"installed, folder writable (root)", true, false, true, false},
        {"installed, a file beside it", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(DataPath());
        QFile::remove(userFile);
        if (c.FileBeside)
            WriteDataFile(OneDrawFile);
        Platform.Installed = c.Installed;
        Platform.WritableDir = [&](const QString&) { return c.Writable; };
        Start();
        EXPECT_EQ(Form->DataFilePath(), c.Beside ? DataPath() : userFile);
        // A file beside the program is read when its place is beside it.
        EXPECT_EQ(Form->PreservateData()->Lt6Count(), c.FileBeside && c.Beside ? 1 : 0);
        Form.reset();
    }
}

// Leaving the past-data page and switching the game write the data file at once: a crash loses
// at most what is being typed.
TEST_F(WindowTest, DataFileIsWrittenWhenThePastDataGoIntoTheStore) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    EXPECT_FALSE(QFile::exists(DataPath()));
    ShowPage(0);
    EXPECT_EQ(ReadDataFile(), OneDrawFile);
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    ShowPage(1);
    Type(QStringLiteral("1\r2\r3\r4\r5\r"));
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    auto store = ReadStoreFile(DataPath());
    EXPECT_EQ(store->Lt6Count(), 1);
    EXPECT_EQ(store->MinCount(), 1);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

// A failing write while the program runs is shown once; the close tries again and asks.
TEST_F(WindowTest, FailedWriteWhileRunningIsShownOnceAndTheCloseAsks) {
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Korobin.lst")));
    Start();
    for (int i = 0; i < 3; ++i) {
        ShowPage(1);
        ShowPage(0);
    }
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_TRUE(Dialogs.Errors[0].endsWith(
        QStringLiteral("過去のデータは、コロビンを終了するときにもう一度保存します。")));
    Dialogs.Answers = {true};
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Errors.size(), 2);
    EXPECT_TRUE(QFileInfo(DataPath()).isDir());
}

// One data file, one program: a second window on the same file is refused and ends untouched.
TEST_F(WindowTest, SecondProgramOnTheSameDataFileIsRefused) {
    WriteDataFile(OneDrawFile);
    Start();
    ASSERT_TRUE(Form->AcquireDataFile());
    TForm1 second;
    EXPECT_FALSE(second.AcquireDataFile());
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_TRUE(
        Dialogs.Informations[0].startsWith(QStringLiteral("コロビンはすでに起動しています。")));
    // Once the first has ended, the file is free again.
    Form->close();
    Form.reset();
    TForm1 third;
    EXPECT_TRUE(third.AcquireDataFile());
}

// A save cut short at its rename leaves a complete temporary file: a newer one is offered at the
// next start, anything else is removed.
TEST_F(WindowTest, LeftoverOfACutShortSaveIsOfferedWhenNewerAndComplete) {
    const QString leftover = DataPath() + QStringLiteral(".saving-AbC123");
    struct TCase {
        const char* Name;
        QByteArray Leftover;
        bool Newer;
        bool Answer;
        bool Asked;
        int Draws; // Loto 6 draws read at the start
    };
    QByteArray two = OneDrawFile;
    {
        auto store = ReadStoreFile(QStringLiteral(KOROBIN_TEST_DATA "/store/worked_example.lst"));
        const int more[] = {1, 2, 3, 4, 5, 6};
        store->AddLt6(more);
        const QString p = FDir.filePath(QStringLiteral("two.lst"));
        WriteStoreFile(p, *store);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        two = f.readAll();
        f.remove();
    }
    const TCase cases[] = {
        {"newer and complete, taken", two, true, true, true, 2},
        {"newer and complete, refused", two, true, false, true, 1},
        {"older", two, false, true, false, 1},
        {"cut short", two.left(40), true, true, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteDataFile(OneDrawFile);
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.Leftover);
        f.close();
        const QDateTime data = QFileInfo(DataPath()).lastModified();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(c.Newer ? data.addSecs(60) : data.addSecs(-60),
                                  QFileDevice::FileModificationTime));
        f.close();
        Dialogs.Questions.clear();
        Dialogs.Answers = {c.Answer};
        Start();
        EXPECT_EQ(Dialogs.Questions.size(), c.Asked ? 1 : 0);
        EXPECT_EQ(Form->PreservateData()->Lt6Count(), c.Draws);
        EXPECT_FALSE(QFile::exists(leftover));
        Form->close();
        Form.reset();
    }
}

TEST_F(WindowTest, HelpOpensTheContentsInAWindowOwnedByTheMainWindow) {
    Start();
    QTest::mouseClick(Find<QToolButton>(QStringLiteral("HelpSpeedButton")), Qt::LeftButton);
    auto* help = Form->findChild<QDialog*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("目次")));
}
