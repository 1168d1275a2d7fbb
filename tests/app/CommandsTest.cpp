// SPDX-License-Identifier: GPL-3.0-or-later
// The commands around the pages, as a player uses them: several runs a click, copy, export,
// import and paste of past draws, the prize check, the statistics page and the shortcuts.
#include "WindowFixture.h"

#include "game/Game.h"
#include "shape/ShapeFilter.h"
#include "stats/StatsPage.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "wheelui/WheelDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

const QString Fixtures = QStringLiteral(KOROBIN_TEST_DATA "/history/");

} // namespace

class CommandsTest : public WindowTest {
protected:
    QSpinBox* RunCount() const { return Find<QSpinBox>(QStringLiteral("RunCountSpinEdit")); }

    // The text of a result row as copied: its numbers and count, tab-separated.
    QString ResultLine(int row) const {
        QStringList fields;
        for (int col = 1; col <= Form->LotoCols(); ++col)
            fields << Form->ResultTable()->Cell(col, row);
        return fields.join(QLatin1Char('\t'));
    }

    // Keys as the player presses them: shortcuts act in the active window only.
    void Shortcut(QWidget* target, const QKeySequence& keys) {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keySequence(target, keys);
        QCoreApplication::processEvents();
    }

    QByteArray FileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(CommandsTest, OneClickPerformsTheRunsOfTheCount) {
    Start();
    EXPECT_EQ(RunCount()->value(), 1);
    EXPECT_EQ(RunCount()->minimum(), 1);
    EXPECT_EQ(RunCount()->maximum(), 100);
    RunCount()->setValue(5);
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 6);
    for (int row = 1; row <= 5; ++row)
        EXPECT_FALSE(Form->ResultTable()->Cell(1, row).isEmpty()) << row;
    EXPECT_TRUE(Form->ResultTable()->Cell(1, 6).isEmpty());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(CommandsTest, BatchLargerThanWhatRemainsListsTheRestAndSaysSo) {
    Start();
    ShowPage(2);
    for (int n = 8; n <= 43; ++n) // 7 candidates: 7 combinations
        ClickToggle(n);
    ShowPage(0);
    RunCount()->setValue(10);
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 8);
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].startsWith(
        QStringLiteral("出現する組合せが残り 7 通りだったので、7 回だけ計算しました。")));
    // Now everything is listed: the start is refused as always.
    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Messages.last(),
              QStringLiteral("出現する組合せ、すべてがすでに表示されています。"));
}

TEST_F(CommandsTest, CopyGivesTheSelectedRowsAsTabSeparatedLines) {
    Start();
    RunCount()->setValue(3);
    Calculate();
    TStringGrid* results = Grid("CalculateStringGrid");
    results->setFocus();
    const QModelIndex first = Form->ResultTable()->GridIndex(2, 1);
    const QModelIndex third = Form->ResultTable()->GridIndex(2, 3);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(first).center());
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      results->visualRect(third).center());
    Shortcut(results, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), ResultLine(1) + '\n' + ResultLine(3) + '\n');
    // Ctrl+A selects every listed row.
    Shortcut(results, QKeySequence::SelectAll);
    Shortcut(results, QKeySequence::Copy);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(ResultLine(1) + '\n' + ResultLine(2) +
                                                             '\n' + ResultLine(3) + '\n'));

    // The past-data table: Ctrl+A outside the editor, then Ctrl+C.
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r2\r19\r23\r31\r40\r42\r"));
    TStringGrid* data = Grid("DataStringGrid");
    data->CloseCellEditor();
    data->setFocus();
    Shortcut(data, QKeySequence::SelectAll);
    Shortcut(data, QKeySequence::Copy);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QStringLiteral("5\t11\t17\t24\t38\t43\n2\t19\t23\t31\t40\t42\n")));
}

TEST_F(CommandsTest, ExportWritesTheTableOfThePageInFront) {
    Start();
    RunCount()->setValue(2);
    Calculate();
    const QString results = FDir.filePath(QStringLiteral("results.csv"));
    Dialogs.FileNames = {results};
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
    const QByteArray bytes = FileBytes(results);
    ASSERT_FALSE(bytes.isEmpty());
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("No1,No2,No3,No4,No5,No6,出現回数"));
    EXPECT_EQ(lines[1], ResultLine(1).replace('\t', ','));
    EXPECT_EQ(lines[2], ResultLine(2).replace('\t', ','));
    EXPECT_EQ(Dialogs.SuggestedNames.last(), QStringLiteral("計算結果_ロト６.csv"));
    // The export's dialog remembers its own folder, apart from the import's.
    EXPECT_EQ(Dialogs.FileCommands.last(), TFileCommand::Export);

    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    const QString draws = FDir.filePath(QStringLiteral("draws.csv"));
    Dialogs.FileNames = {draws};
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(FileBytes(draws),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字\r\n"
                                 "1,5,11,17,24,38,43\r\n")
                      .toUtf8());

    // A cancelled dialog writes nothing.
    Dialogs.FileNames.clear();
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

// Loto 7 through the same commands: a batch of runs lists lines of seven numbers of 1 to 37, and
// copy and export carry all seven and the count.
TEST_F(CommandsTest, LotoSevenBatchesCopyAndExport) {
    Start();
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_3));
    ASSERT_EQ(&Form->Game(), &TGame::Loto7());
    RunCount()->setValue(3);
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 4);
    for (int row = 1; row <= 3; ++row) {
        const QStringList fields = ResultLine(row).split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 8) << row;
        int previous = 0;
        for (int col = 0; col < 7; ++col) {
            const int number = fields[col].toInt();
            EXPECT_GT(number, previous) << row;
            EXPECT_LE(number, 37) << row;
            previous = number;
        }
        EXPECT_EQ(fields[7], QStringLiteral("1"));
    }

    TStringGrid* table = Grid("CalculateStringGrid");
    table->setFocus();
    const QModelIndex second = Form->ResultTable()->GridIndex(2, 2);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(second).center());
    Shortcut(table, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), ResultLine(2) + '\n');

    const QString results = FDir.filePath(QStringLiteral("loto7.csv"));
    Dialogs.FileNames = {results};
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
    const QStringList lines =
        QString::fromUtf8(FileBytes(results).mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("No1,No2,No3,No4,No5,No6,No7,出現回数"));
    EXPECT_EQ(lines[3], ResultLine(3).replace('\t', ','));
    EXPECT_EQ(Dialogs.SuggestedNames.last(), QStringLiteral("計算結果_ロト７.csv"));
}

TEST_F(CommandsTest, ImportAsksThenAddsTheDrawsAndWritesTheFileAtOnce) {
    Start();
    Dialogs.FileNames = {Fixtures + QStringLiteral("loto6-sjis-prizes.csv")};
    Dialogs.Answers = {true};
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Dialogs.FileCommands, QList<TFileCommand>{TFileCommand::Import});
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Dialogs.Questions[0].endsWith(QStringLiteral("追加しますか？")));
    EXPECT_EQ(Dialogs.YesIsDefault.last(), true);
    TStringGrid* data = Grid("DataStringGrid");
    // The first Loto 6 draw of all, in the first row.
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(data->Cells(6, 1), QStringLiteral("30"));
    const int imported = Form->PreservateData()->Lt6Count();
    EXPECT_GT(imported, 1);
    auto saved = ReadStoreFile(DataPath());
    EXPECT_EQ(saved->Lt6Count(), imported);

    // The same file again adds nothing.
    Dialogs.FileNames = {Fixtures + QStringLiteral("loto6-sjis-prizes.csv")};
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_EQ(Form->PreservateData()->Lt6Count(), imported);

    // No changes nothing.
    Dialogs.Answers = {false};
    Form->ImportFile(Fixtures + QStringLiteral("miniloto-sjis-noheader.csv"));
    EXPECT_EQ(Dialogs.Questions.size(), 2);
    EXPECT_EQ(Form->PreservateData()->MinCount(), 0);
}

TEST_F(CommandsTest, PastedRowsGoThroughTheImport) {
    Start();
    ShowPage(1);
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\t5\t6\n7\t8\t9\t10\t11\t12\n"));
    Dialogs.Answers = {true};
    TStringGrid* data = Grid("DataStringGrid");
    data->setFocus();
    Shortcut(data, QKeySequence::Paste);
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_EQ(data->Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(data->Cells(6, 2), QStringLiteral("12"));
    EXPECT_EQ(data->Row(), 3);
}

TEST_F(CommandsTest, DroppedFileIsOfferedForImport) {
    Start();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Fixtures + QStringLiteral("loto6-sjis-prizes.csv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Questions.size(), 1);
}

// A result file opened while the program runs (a second start with the file) reaches the running
// window, which asks its question once it is free: not while a box is open, not during a run.
TEST_F(CommandsTest, FileOfASecondStartIsOfferedByTheRunningWindow) {
    Start();
    ASSERT_TRUE(Form->AcquireDataFile());
    const QString file = Fixtures + QStringLiteral("loto6-sjis-prizes.csv");
    {
        TForm1 second;
        EXPECT_FALSE(second.AcquireDataFile(file));
    }
    // The second copy said nothing itself.
    EXPECT_TRUE(Dialogs.Informations.isEmpty());
    Dialogs.Answers = {true};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Questions.isEmpty(); }, 5000));
    EXPECT_TRUE(Dialogs.Questions[0].endsWith(QStringLiteral("追加しますか？")));
    EXPECT_GT(Form->PreservateData()->Lt6Count(), 1);

    // A holder that cannot be reached (a lock without its socket): the second copy says that it
    // did not read the file, rather than lose it silently.
    Form->close();
    Form.reset();
    QLockFile holder(DataPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.tryLock(0));
    TForm1 second;
    EXPECT_FALSE(second.AcquireDataFile(file));
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_TRUE(Dialogs.Informations[0].endsWith(
        QStringLiteral("ファイル %1 は読み込みませんでした。")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()))))
        << Dialogs.Informations[0].toStdString();
}

// A data file opened with the program (from a file manager, on the command line, by a drop) adds
// its draws through the import's question; the window's own data file, which it shows already,
// asks nothing.
TEST_F(CommandsTest, OtherDataFileIsOfferedForImportTheOwnIsNot) {
    TPreservateData own;
    const int first[] = {5, 11, 17, 24, 38, 43};
    own.AddLt6(first);
    WriteStoreFile(DataPath(), own);
    Start();

    Form->ImportFile(DataPath());
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    EXPECT_TRUE(Dialogs.Informations.isEmpty());

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    TPreservateData other;
    const int second[] = {2, 19, 23, 31, 40, 42};
    const int mini[] = {3, 8, 13, 21, 31};
    other.AddLt6(first);
    other.AddLt6(second);
    other.AddMin(mini);
    const QString copy = elsewhere.filePath(QStringLiteral("Korobin.lst"));
    WriteStoreFile(copy, other);
    Dialogs.Answers = {true};
    Form->ImportFile(copy);
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("ロト６の新しい抽せん結果 1 回分")))
        << Dialogs.Questions[0].toStdString();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    auto saved = ReadStoreFile(DataPath());
    EXPECT_EQ(saved->Lt6Count(), 2);
    EXPECT_EQ(saved->MinCount(), 1);
}

TEST_F(CommandsTest, PrizeCheckShowsTiersAndANewRunRemovesIt) {
    Start();
    RunCount()->setValue(3);
    Calculate();
    TResultTable* table = Form->ResultTable();
    // The draw: the first listed combination as main numbers, a number it lacks as the bonus.
    QStringList main;
    for (int col = 1; col <= 6; ++col)
        main << table->Cell(col, 1);
    int bonus = 1;
    while (main.contains(QString::number(bonus)))
        ++bonus;
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
    auto* dialog = Form->findChild<QDialog*>(QStringLiteral("PrizeCheckDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("MainNumbersEdit"))->setText(main.join(' '));
    dialog->findChild<QLineEdit*>(QStringLiteral("BonusNumberEdit"))
        ->setText(QString::number(bonus));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(table->GridColCount(), 9);
    EXPECT_EQ(table->Cell(8, 0), QStringLiteral("等級"));
    EXPECT_EQ(table->Cell(8, 1), QStringLiteral("1等"));
    auto* summary = Find<QLabel>(QStringLiteral("CheckSummaryLabel"));
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(summary->text().isEmpty());

    // A new run removes the check.
    RunCount()->setValue(1);
    Calculate();
    EXPECT_EQ(table->GridColCount(), 8);
    EXPECT_FALSE(summary->isVisible());
}

TEST_F(CommandsTest, StatisticsPageFollowsThePastDraws) {
    Start();
    auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("計算のページ"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("過去のデータのページ"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("絶対でないと思える数字"));
    EXPECT_EQ(pages->tabText(3), QStringLiteral("数字の統計"));
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    ShowPage(3);
    auto* stats = Find<TStatsPage>(QStringLiteral("StatsPage"));
    EXPECT_TRUE(Find<QToolButton>(QStringLiteral("PrintSpeedButton"))->isEnabled());
    // The table of the page: number 5 came out once in one draw.
    const TGridReader& figures = stats->Table();
    EXPECT_EQ(figures.Cells(1, 5), QStringLiteral("1"));
    EXPECT_EQ(figures.Cells(1, 6), QStringLiteral("0"));
    // Switching a number off shows when the page comes to the front again.
    ShowPage(2);
    ClickToggle(6);
    ShowPage(3);
    EXPECT_EQ(stats->Table().Cells(4, 6), QStringLiteral("外した"));
}

// A filter that only 1 2 3 4 5 6 passes (the smallest sum): the first run lists it, the next
// start is refused; the page says that a filter is on, and keeps each game's own filter.
TEST_F(CommandsTest, FilteredRunsListOnlyWhatPassesAndStopWhenNothingIsLeft) {
    Start();
    ShowPage(2);
    for (int n = 10; n <= 43; ++n) // 9 candidates: 84 combinations, one of them passes
        ClickToggle(n);
    ShowPage(0);
    auto* notice = Find<QLabel>(QStringLiteral("FilterNoticeLabel"));
    TStringGrid* result = Grid("CalculateStringGrid");
    const int fullHeight = result->height();
    const int fullRowHeight = Form->CalculatePage()->CalcRowHeight();
    EXPECT_TRUE(notice->isHidden());

    TShapeFilter filter;
    filter.SetRange(TShape::Sum, 21, 21);
    Form->CalculatePage()->SetFilter(filter);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("絞り込み中：合計 21")))
        << notice->text().toStdString();
    EXPECT_LT(result->height(), fullHeight);
    EXPECT_EQ(notice->geometry().bottom() + 1, Find<QFrame>(QStringLiteral("Panel1"))->y());
    // The rows of the table share its smaller height: the first eight still fit below the
    // headings.
    EXPECT_LT(Form->CalculatePage()->CalcRowHeight(), fullRowHeight);
    int rowsHeight = 0;
    for (int row = 0; row < 9; ++row)
        rowsHeight += result->RowHeights(row) + 1;
    EXPECT_LE(rowsHeight, result->height());

    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 2);
    EXPECT_EQ(ResultLine(1), QStringLiteral("1\t2\t3\t4\t5\t6\t1"));
    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Messages.last(),
              QStringLiteral("絞り込みの条件に合う組合せ、すべてがすでに表示されています。"));
    EXPECT_FALSE(Form->IsCalculating());

    // Mini Loto has no filter of its own; Loto 6 gets its filter back.
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(result->height(), fullHeight);
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(Form->CalculatePage()->Filter(), filter);

    Form->CalculatePage()->SetFilter(TShapeFilter());
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(result->height(), fullHeight);
    EXPECT_EQ(Form->CalculatePage()->CalcRowHeight(), fullRowHeight);
}

TEST_F(CommandsTest, FilterAndWheelOpenTheirDialogsFromTheirKeys) {
    Start();
    ShowPage(2);
    for (int n = 13; n <= 43; ++n) // 12 candidates: a wheel takes them
        ClickToggle(n);
    ShowPage(0);
    const struct {
        QKeySequence Keys;
        const char* Dialog;
    } cases[] = {{QKeySequence(Qt::CTRL | Qt::Key_F), "ShapeFilterDialog"},
                 {QKeySequence(Qt::CTRL | Qt::Key_G), "WheelDialog"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dialog);
        Shortcut(Form.get(), c.Keys);
        auto* dialog = Form->findChild<QDialog*>(QString::fromLatin1(c.Dialog));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        if (auto* wheel = qobject_cast<TWheelDialog*>(dialog)) {
            EXPECT_EQ(wheel->Numbers(), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        }
        dialog->reject();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On the statistics page the wheel starts from the numbers selected in its table.
TEST_F(CommandsTest, WheelTakesTheNumbersSelectedOnTheStatisticsPage) {
    Start();
    ShowPage(3);
    TStringGrid* table = Grid("StatsStringGrid");
    const QList<int> rows = {3, 5, 8, 13, 21, 34, 40, 43};
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVector<int> expected;
    for (int row : rows)
        expected << Find<TStatsPage>(QStringLiteral("StatsPage"))->Table().Cells(0, row).toInt();
    EXPECT_EQ(expected, (QVector<int>{3, 5, 8, 13, 21, 34, 40, 43}));
    Shortcut(Form.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
    auto* wheel = Form->findChild<TWheelDialog*>(QStringLiteral("WheelDialog"));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Numbers(), expected);
    wheel->reject();
}

// The commands carry the captions the player reads in the context menus.
TEST_F(CommandsTest, CommandsHaveTheirCaptionsAndKeys) {
    Start();
    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence Keys;
    } cases[] = {
        {"ImportAction", "CSVファイルから読み込む…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"ExportAction", "CSVファイルに書き出す…", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"PasteAction", "貼り付け", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"CopyAction", "コピー", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"CheckAction", "当せん確認", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"PrintAction", "印刷", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"HelpAction", "ヘルプ", QKeySequence(Qt::Key_F1)},
        {"CloseAction", "コロビンが終わる", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"FilterAction", "絞り込み…", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"WheelAction", "組合せ保証…", QKeySequence(Qt::CTRL | Qt::Key_G)},
    };
    for (const auto& c : cases) {
        auto* action = Form->findChild<QAction*>(QString::fromLatin1(c.Name));
        ASSERT_NE(action, nullptr) << c.Name;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(action->shortcut(), c.Keys) << c.Name;
    }
}

TEST_F(CommandsTest, KeysForHelpPrintAndClose) {
    Start();
    Shortcut(Form.get(), QKeySequence(Qt::Key_F1));
    auto* help = Form->findChild<QDialog*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();
    // Ctrl+P acts where the print button would: not on the exclusion page.
    ShowPage(2);
    EXPECT_FALSE(Form->findChild<QAction*>(QStringLiteral("PrintAction"))->isEnabled());
    ShowPage(0);
    EXPECT_TRUE(Form->findChild<QAction*>(QStringLiteral("PrintAction"))->isEnabled());
    // Ctrl+Q closes as the close button does: the table is stored and the file written.
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    Type(QStringLiteral("1"));
    // From the cell editor too: the key reaches the window's command.
    QWidget* editor = Grid("DataStringGrid")->CellEditor();
    ASSERT_NE(editor, nullptr);
    Shortcut(editor, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(ReadDataFile().size(), 72);
}
