// The window as a player meets it: start-up, pages, typing past draws, saving at close.
#include "WindowFixture.h"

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
    EXPECT_EQ(NextResultRow, 1);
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
    data = Grid("DataStringGrid");
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(data->Cells(6, 1), QStringLiteral("43"));
    EXPECT_EQ(data->Row(), 2);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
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
    WriteDataFile(QByteArray("\x00\x0a\x00garbage", 10));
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
}

// With one stored draw and a second typed, the stream is 59 bytes, so 187 bytes are needed; the
// old file has 72.
TEST_F(WindowTest, SavesOnlyWhenTheDiskHasRoom) {
    struct Case {
        qint64 free;
        bool written;
    };
    const Case cases[] = {{116, true}, {115, false}, {114, false}, {-1, false}};
    for (const Case& c : cases) {
        WriteDataFile(OneDrawFile);
        FFree = c.free;
        Start();
        ShowPage(1);
        Type(QStringLiteral("1\r2\r3\r4\r5\r6\r"));
        Form->close();
        EXPECT_FALSE(Form->isVisible()) << c.free;
        EXPECT_EQ(ReadDataFile().size(), c.written ? 84 : 72) << c.free;
        EXPECT_TRUE(Dialogs.Errors.isEmpty());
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
