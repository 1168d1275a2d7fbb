// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog 「組合せ保証」 driven through its controls: numbers chosen by clicks and by text, a
// guarantee and a time limit, 作成 and 中止, the figures it shows against figures worked out here,
// and what becomes of the lines (copy, export, print, the prize check).
#include "wheelui/WheelDialog.h"

#include "common/FakeHome.h"
#include "common/PdfDestinations.h"
#include "common/ScriptedDialogs.h"
#include "controls/AlternateBtn.h"
#include "game/Game.h"
#include "results/PrizeCheckDialog.h"
#include "tables/StringGrid.h"
#include "wheelui/WheelThread.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using TLines = std::vector<std::vector<int>>;

// --- Figures worked out here, apart from the program's arithmetic --------------------------------

qint64 Choose(int n, int r) {
    if (r < 0 || r > n)
        return 0;
    qint64 result = 1;
    // Each step stays an integer, because the product of i consecutive integers is divisible by
    // i!. Choose(8, 6): 3, 6, 10, 15, 21, 28.
    for (int i = 1; i <= r; ++i)
        result = result * (n - r + i) / i;
    return result;
}

// The Schönheim bound, from the innermost quotient outwards, in floating point with a guard.
qint64 Schoenheim(int v, int k, int t) {
    double bound = 1;
    // Schoenheim(8, 6, 3): ceil(6/4 · 1) = 2, ceil(7/5 · 2) = 3, ceil(8/6 · 3) = 4. The 1e-9 guard
    // keeps a quotient that rounds to just above a whole number, as 8/6 · 3 may, from being raised
    // to 5.
    for (int i = t - 1; i >= 0; --i)
        bound = std::ceil(static_cast<double>(v - i) / (k - i) * bound - 1e-9);
    return static_cast<qint64>(bound);
}

// The t-subsets of the chosen numbers that no line holds: every subset against every line.
int Uncovered(const std::vector<int>& chosen, const TLines& lines, int t) {
    int uncovered = 0;
    std::vector<bool> pick(chosen.size(), false);
    // The first t flags are set, so prev_permutation walks down through every arrangement of t
    // flags, visiting each t-subset exactly once.
    std::fill(pick.begin(), pick.begin() + t, true);
    do {
        std::vector<int> subset;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            if (pick[i])
                subset.push_back(chosen[i]);
        const bool held = std::any_of(lines.begin(), lines.end(), [&](const std::vector<int>& l) {
            // std::includes needs both ranges sorted: the grid's lines are checked to be sorted,
            // and the callers pass `chosen` in ascending order, so each subset comes out
            // ascending.
            return std::includes(l.begin(), l.end(), subset.begin(), subset.end());
        });
        uncovered += held ? 0 : 1;
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return uncovered;
}

// "1,234": a count with its thousands separated.
QString Grouped(qint64 value) {
    QString digits = QString::number(value);
    // Commas are inserted from the right in steps of three: "1234567" becomes "1234,567", then
    // "1,234,567". Values of three digits or fewer are left as they are.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// --- The fixture ---------------------------------------------------------------------------------

class WheelDialogTest : public ::testing::Test {
protected:
    void Open(const TGame& game, const QVector<int>& numbers = {}) {
        // The dialog's data file lies in the fake home, so the export test can aim a file dialog
        // at that same path.
        Dialog = std::make_unique<TWheelDialog>(game, DataFilePath(), numbers);
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        Edit = Find<QLineEdit>("WheelNumbersEdit");
        Guarantee = Find<QComboBox>("GuaranteeComboBox");
        Seconds = Find<QSpinBox>("TimeLimitSpinBox");
        Make = Find<QPushButton>("MakeButton");
        Stop = Find<QPushButton>("StopButton");
        Grid = Find<TStringGrid>("WheelStringGrid");
        // A fatal assertion inside this helper ends only the helper; any missing control leaves
        // its pointer null for the test that follows.
        ASSERT_TRUE(Edit && Guarantee && Seconds && Make && Stop && Grid);
    }

    template <class T> T* Find(const char* name) const {
        // Gives nullptr when no child has that name and type; Text() dereferences the result
        // unchecked.
        return Dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }

    TAlternateBtn* NumberButton(int number) const {
        // Numbers outside the game have no button, so this gives nullptr for them, as with 32 in
        // Mini Loto.
        return Dialog->findChild<TAlternateBtn*>(QStringLiteral("WheelNumberBtn%1").arg(number));
    }
    void Click(int number) {
        TAlternateBtn* button = NumberButton(number);
        ASSERT_NE(button, nullptr) << number;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool IsChosen(int number) const {
        const TAlternateBtn* button = NumberButton(number);
        // A number counts as chosen only if its button exists and its SWitch() state is on.
        return button && button->SWitch();
    }
    // Replaces the text of the numbers' field as typed keys, full-width characters included.
    void Type(const QString& text) {
        Edit->setFocus();
        Edit->selectAll();
        // Selecting everything and pressing Delete empties the field before the new text is typed.
        QTest::keyClick(Edit, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, Edit, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    void ChooseGuarantee(int t) {
        const int index = Guarantee->findData(t);
        ASSERT_GE(index, 0) << t;
        Guarantee->setCurrentIndex(index);
    }
    void TypeSeconds(int seconds) {
        Seconds->setFocus();
        Seconds->selectAll();
        QTest::keyClicks(Seconds, QString::number(seconds));
        // Tab moves the focus away, which makes the spin box take the typed value before the
        // assertion reads it.
        QTest::keyClick(Seconds, Qt::Key_Tab);
        ASSERT_EQ(Seconds->value(), seconds);
    }
    // 作成, and the wait for the wheel.
    void MakeWheel() {
        QTest::mouseClick(Make, Qt::LeftButton);
        ASSERT_TRUE(Dialog->IsSearching());
        // Waits up to 30 seconds; the callers give limits of one second.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialog->IsSearching(); }, 30000));
    }
    // The lines as the grid shows them.
    TLines GridLines(int k) const {
        TLines lines;
        // Row 0 holds the headers and column 0 the row labels, so the numbers sit in rows 1 and up
        // and columns 1 to k.
        for (int row = 1; row < Grid->RowCount(); ++row) {
            std::vector<int> line;
            for (int col = 1; col <= k; ++col)
                line.push_back(Grid->Cells(col, row).toInt());
            lines.push_back(line);
        }
        return lines;
    }

    QString DataFilePath() const {
        return QDir(Home.Path()).filePath(QStringLiteral("Korobin.lst"));
    }

    // Members are destroyed in reverse order, so the dialog goes before the scripted dialogs and
    // the fake home it uses.
    TFakeHome Home;
    // Records the error, information and file-dialog calls the dialog makes, and answers file
    // dialogs from `FileNames`.
    TScriptedDialogs Dialogs;
    std::unique_ptr<TWheelDialog> Dialog;
    QLineEdit* Edit = nullptr;
    QComboBox* Guarantee = nullptr;
    QSpinBox* Seconds = nullptr;
    QPushButton* Make = nullptr;
    QPushButton* Stop = nullptr;
    TStringGrid* Grid = nullptr;
};

// --- Choosing ------------------------------------------------------------------------------------

TEST_F(WheelDialogTest, NumbersAreChosenByClicksAndByText) {
    Open(TGame::Loto6());
    for (const int n : {12, 5, 8, 1})
        Click(n);
    // Clicked in the order 12, 5, 8, 1, the numbers show in the field sorted.
    EXPECT_EQ(Edit->text(), QStringLiteral("1 5 8 12"));
    EXPECT_EQ(Text("WheelCountLabel"), QStringLiteral("4 個選んでいます（7〜25 個）"));
    // A second click on a chosen number unchooses it.
    Click(5);
    EXPECT_EQ(Edit->text(), QStringLiteral("1 8 12"));
    EXPECT_FALSE(IsChosen(5));

    // Typed, full-width and with commas: the buttons follow.
    Type(QStringLiteral("３０、2, 17 9"));
    for (const int n : {2, 9, 17, 30})
        EXPECT_TRUE(IsChosen(n)) << n;
    for (const int n : {1, 8, 12})
        EXPECT_FALSE(IsChosen(n)) << n;
    EXPECT_EQ(Text("WheelCountLabel"), QStringLiteral("4 個選んでいます（7〜25 個）"));
    Type(QStringLiteral("1 2 x"));
    // A word that is not a number replaces the count with a message.
    EXPECT_EQ(Text("WheelCountLabel"), QStringLiteral("数字でないものが入っています。"));

    QTest::mouseClick(Find<QPushButton>("ClearNumbersButton"), Qt::LeftButton);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_FALSE(IsChosen(2));

    // No more than 25 by clicking.
    for (int n = 1; n <= 26; ++n)
        Click(n);
    EXPECT_TRUE(IsChosen(25));
    // Clicking 26 with 25 already chosen is refused.
    EXPECT_FALSE(IsChosen(26));
    EXPECT_EQ(Text("WheelCountLabel"), QStringLiteral("25 個選んでいます（7〜25 個）"));
}

TEST_F(WheelDialogTest, TheCallersNumbersAreChosenWhenItOpens) {
    // 0 and 32 lie outside Mini Loto's range and the second 7 is a duplicate; all three are
    // dropped, and the rest are sorted.
    Open(TGame::MiniLoto(), {31, 0, 7, 32, 7, 3});
    EXPECT_EQ(Edit->text(), QStringLiteral("3 7 31"));
    EXPECT_EQ(NumberButton(32), nullptr);
    EXPECT_NE(NumberButton(31), nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("組合せ保証（ミニロト）"));
}

// The choice of guarantee runs from 2 to k - 1, 3 first, and names the prize that it makes certain.
TEST_F(WheelDialogTest, TheGuaranteesOfTheGameAndTheirPrizes) {
    const struct {
        const TGame& Game;
        QStringList Prizes;
    } cases[] = {
        {TGame::Loto6(),
         {QStringLiteral("（2 個の一致には賞金がありません）"), QStringLiteral("（5等以上）"),
          QStringLiteral("（4等以上）"), QStringLiteral("（3等以上）")}},
        {TGame::MiniLoto(),
         {QStringLiteral("（2 個の一致には賞金がありません）"), QStringLiteral("（4等以上）"),
          QStringLiteral("（3等以上）")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Game.Name().toStdString());
        Open(c.Game);
        // Loto 6 offers four guarantees (t = 2 to 5) and Mini Loto three (t = 2 to 4), one for
        // each prize string.
        ASSERT_EQ(Guarantee->count(), c.Prizes.size());
        for (int i = 0; i < Guarantee->count(); ++i) {
            const int t = i + 2;
            EXPECT_EQ(Guarantee->itemData(i).toInt(), t);
            EXPECT_EQ(Guarantee->itemText(i),
                      QStringLiteral("選んだ数字から本数字が %1 個出れば、どれか 1 口が %1 個以上"
                                     "当たる")
                              .arg(t) +
                          c.Prizes[i]);
        }
        // A freshly opened dialog starts with a guarantee of 3 and a limit of 3 seconds.
        EXPECT_EQ(Guarantee->currentData().toInt(), 3);
        EXPECT_EQ(Seconds->value(), 3);
    }
}

TEST_F(WheelDialogTest, AWrongChoiceIsSaidAndNothingIsMade) {
    const struct {
        QString Numbers;
        int T;
        QString Error;
    } cases[] = {
        {QStringLiteral("1 2 3 4 5 6"), 3,
         QStringLiteral("選ぶ数字は 7〜25 個です（6 個が選ばれています）。")},
        {QStringLiteral("1 2 3 4 5 6 44"), 3,
         QStringLiteral("数字 44 は範囲外です。1〜43 の数字を選んでください。")},
        {QStringLiteral("1 2 3 4 5 6 6"), 3, QStringLiteral("数字 6 が重複しています。")},
        {QStringLiteral("1 2 3 4 5 6 seven"), 3,
         QStringLiteral(
             "「seven」は数字ではありません。数字は空白か「,」で区切って入力してください。")},
    };
    Open(TGame::Loto6());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Numbers.toStdString());
        Dialogs.Errors.clear();
        Type(c.Numbers);
        ChooseGuarantee(c.T);
        QTest::mouseClick(Make, Qt::LeftButton);
        EXPECT_EQ(Dialogs.Errors, QStringList{c.Error});
        EXPECT_FALSE(Dialog->IsSearching());
        // Only the header row remains, so nothing was made.
        EXPECT_EQ(Grid->RowCount(), 1);
    }
}

// --- Making --------------------------------------------------------------------------------------

TEST_F(WheelDialogTest, MakesAProvenWheelAndSaysWhatItCostsAndPromises) {
    const struct {
        const TGame& Game;
        std::vector<int> Numbers;
        int T;
        QString Chance; // worked out apart, in exact integers
    } cases[] = {
        // The bound is reached at once.
        {TGame::Loto6(),
         {3, 7, 11, 19, 24, 30, 38, 42},
         3,
         QStringLiteral("1 回の抽せんで、選んだ 8 個から本数字が 3 個以上出る確率は 6.73%（約 15 "
                        "回に 1 回）です。")},
        // The search runs for its whole second.
        {TGame::MiniLoto(),
         {1, 4, 6, 9, 13, 17, 20, 25, 28, 31},
         3,
         QStringLiteral("1 回の抽せんで、選んだ 10 個から本数字が 3 個以上出る確率は 17.6%（約 6 "
                        "回に 1 回）です。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Game.Name().toStdString());
        Open(c.Game);
        for (const int n : c.Numbers)
            Click(n);
        ChooseGuarantee(c.T);
        TypeSeconds(1);
        MakeWheel();
        EXPECT_TRUE(Dialogs.Errors.isEmpty())
            << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();

        // k is the game's line size and v the count of chosen numbers, both fed to the figures
        // worked out above.
        const int k = c.Game.Count();
        const int v = static_cast<int>(c.Numbers.size());
        const TLines lines = GridLines(k);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(Dialog->Lines(), lines);
        for (const std::vector<int>& line : lines) {
            EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
            EXPECT_EQ(std::set<int>(line.begin(), line.end()).size(), line.size());
            for (const int n : line)
                EXPECT_TRUE(std::binary_search(c.Numbers.begin(), c.Numbers.end(), n)) << n;
        }
        // Proves the guarantee: every 3-subset of the chosen numbers lies in some line.
        EXPECT_EQ(Uncovered(c.Numbers, lines, c.T), 0);

        const qint64 count = static_cast<qint64>(lines.size());
        const qint64 bound = Schoenheim(v, k, c.T);
        EXPECT_GE(count, bound);
        EXPECT_EQ(
            Text("WheelCostLabel"),
            QStringLiteral("この組合せ保証: %1 口（%2 円）").arg(count).arg(Grouped(count * 200)));
        EXPECT_EQ(Text("FullWheelLabel"),
                  QStringLiteral("全組合せ（選んだ %1 個のすべての組合せ）: %2 口（%3 円）")
                      .arg(v)
                      .arg(Grouped(Choose(v, k)), Grouped(Choose(v, k) * 200)));
        const QString boundText =
            QStringLiteral("どんな組合せ保証でも %1 口より少なくはできません。").arg(bound);
        EXPECT_EQ(Text("BoundLabel"),
                  count == bound
                      ? boundText + QStringLiteral("この組合せ保証はその口数なので、これより"
                                                   "少ない組合せ保証はありません。")
                      : boundText);
        EXPECT_EQ(Text("ChanceLabel"), c.Chance);
        EXPECT_TRUE(Text("GuaranteeLimitLabel")
                        .startsWith(QStringLiteral("この保証が働くのは、抽せんの本数字のうち %1 "
                                                   "個以上が選んだ数字に入っていたときだけです。")
                                        .arg(c.T)));
        EXPECT_TRUE(Text("WheelStatusLabel")
                        .contains(QStringLiteral("%1 口の組合せ保証ができました").arg(count)));
        // Every command on the lines is enabled once a wheel exists.
        for (const char* name : {"CopyButton", "ExportButton", "PrintButton", "CheckButton"})
            EXPECT_TRUE(Find<QPushButton>(name)->isEnabled()) << name;
    }
}

TEST_F(WheelDialogTest, StopKeepsTheBestProvenWheelSoFar) {
    // Twenty numbers, t = 4: the search would run its ten minutes.
    const std::vector<int> numbers = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                      21, 23, 25, 27, 29, 31, 33, 35, 37, 39};
    Open(TGame::Loto6());
    for (const int n : numbers)
        Click(n);
    ChooseGuarantee(4);
    // Ten minutes, so the search is still running when it is stopped below.
    TypeSeconds(600);
    QTest::mouseClick(Make, Qt::LeftButton);
    ASSERT_TRUE(Dialog->IsSearching());
    // While it runs, only 中止 and 閉じる act.
    EXPECT_TRUE(Stop->isEnabled());
    EXPECT_FALSE(Make->isEnabled());
    EXPECT_FALSE(Edit->isEnabled());
    EXPECT_FALSE(Guarantee->isEnabled());
    EXPECT_FALSE(Find<QWidget>("WheelNumberPicker")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("CopyButton")->isEnabled());
    // The progress names the size of the best proven wheel.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // Waits up to 10 seconds for the progress text that reports a proven wheel.
            return Text("WheelStatusLabel").contains(QStringLiteral("保証を確かめた組合せ"));
        },
        10000));
    EXPECT_GT(Find<QProgressBar>("SearchProgressBar")->value(), 0);

    QTest::mouseClick(Stop, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialog->IsSearching(); }, 10000));
    // After Stop the grid holds the best proven wheel so far, checked below to cover every
    // 4-subset.
    EXPECT_TRUE(Text("WheelStatusLabel").startsWith(QStringLiteral("中止しました。")));
    const TLines lines = GridLines(6);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Uncovered(numbers, lines, 4), 0);
    EXPECT_TRUE(Make->isEnabled());
    EXPECT_FALSE(Stop->isEnabled());
}

// However the dialog ends during a search (the window's end rejects the open modal dialog, as
// 閉じる and Escape do), the search is stopped and its thread gone before it has ended.
TEST_F(WheelDialogTest, EndingTheDialogStopsTheSearch) {
    enum class TEnd { WindowsEnd, CloseButton, Escape, Destroyed };
    // Each pass builds a fresh parent window and dialog, so the four endings do not affect one
    // another.
    for (const TEnd end : {TEnd::WindowsEnd, TEnd::CloseButton, TEnd::Escape, TEnd::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        QWidget window;
        window.show();
        Dialog = std::make_unique<TWheelDialog>(
            TGame::Loto6(), DataFilePath(), QVector<int>{2,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                         22, 24, 26, 28, 30, 32, 34, 36, 38, 40},
            &window);
        // open() shows the dialog window-modal over `window`, so it becomes the active modal
        // widget.
        Dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        // Item 2 is t = 4, since the items start at t = 2.
        Find<QComboBox>("GuaranteeComboBox")->setCurrentIndex(2); // t = 4
        Find<QSpinBox>("TimeLimitSpinBox")->setValue(600);
        QTest::mouseClick(Find<QPushButton>("MakeButton"), Qt::LeftButton);
        ASSERT_TRUE(Dialog->IsSearching());
        // A running search has exactly one TWheelThread child, which must be gone once the dialog
        // ends.
        ASSERT_EQ(Dialog->findChildren<TWheelThread*>().size(), 1);
        // A short wait lets the search get under way before it is interrupted.
        QTest::qWait(50);

        switch (end) {
        case TEnd::WindowsEnd: {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_EQ(modal, Dialog.get());
            qobject_cast<QDialog*>(modal)->reject();
            break;
        }
        case TEnd::CloseButton:
            QTest::mouseClick(Find<QPushButton>("CloseButton"), Qt::LeftButton);
            break;
        case TEnd::Escape:
            QTest::keyClick(Dialog.get(), Qt::Key_Escape);
            break;
        case TEnd::Destroyed:
            // Destroying the dialog mid-search leaves nothing to inspect but the absence of a
            // modal widget checked below.
            Dialog.reset();
            break;
        }
        if (Dialog) {
            EXPECT_FALSE(Dialog->isVisible());
            EXPECT_FALSE(Dialog->IsSearching());
            EXPECT_TRUE(Dialog->findChildren<TWheelThread*>().isEmpty());
            EXPECT_EQ(Dialog->result(), QDialog::Rejected);
            // Nothing the stopped search had sent shows up afterwards.
            QTest::qWait(150);
            EXPECT_TRUE(Dialog->Lines().empty());
            Dialog.reset();
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

// --- The lines' commands -------------------------------------------------------------------------

class WheelDialogLinesTest : public WheelDialogTest {
protected:
    void SetUp() override {
        // Ten Loto 6 numbers, guarantee 3 and one second make a wheel of at least three lines,
        // which the copy test needs for its row selections.
        Open(TGame::Loto6(), {3, 7, 11, 19, 24, 30, 38, 42, 5, 16});
        ChooseGuarantee(3);
        TypeSeconds(1);
        MakeWheel();
        Lines = GridLines(6);
        ASSERT_GE(Lines.size(), 3u);
    }
    static QString LineText(const std::vector<int>& line) {
        QStringList fields;
        for (const int n : line)
            fields << QString::number(n);
        // The same tab-separated, newline-ended form that WheelLinesText produces.
        return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }

    TLines Lines;
};

TEST_F(WheelDialogLinesTest, CopiesTheSelectedLinesOrAll) {
    QApplication::clipboard()->clear();
    Grid->setFocus();
    QTest::keyClick(Grid, Qt::Key_C, Qt::ControlModifier);
    QString all;
    for (const std::vector<int>& line : Lines)
        all += LineText(line);
    // With no rows selected, Ctrl+C copies every line.
    EXPECT_EQ(QApplication::clipboard()->text(), all);

    // Rows 3 and 1, chosen in that order, copy in line order.
    const auto rowPoint = [this](int row) {
        // Grid row r shows Lines[r - 1], since row 0 is the header; column 2 is any number cell of
        // that row.
        return Grid->visualRect(Grid->GridModel()->GridIndex(2, row)).center();
    };
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(3));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(1));
    QTest::keyClick(Grid, Qt::Key_C, Qt::ControlModifier);
    // Although row 3 was chosen first, the copy follows line order.
    EXPECT_EQ(QApplication::clipboard()->text(), LineText(Lines[0]) + LineText(Lines[2]));

    // The same button.
    QApplication::clipboard()->clear();
    // The Copy button uses the same selection as Ctrl+C.
    QTest::mouseClick(Find<QPushButton>("CopyButton"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), LineText(Lines[0]) + LineText(Lines[2]));
}

TEST_F(WheelDialogLinesTest, ExportsTheLinesThroughTheCheckedWriter) {
    const QString path =
        QDir(Home.MakeFolder(QStringLiteral("Documents"))).filePath(QStringLiteral("保証.csv"));
    // The queued name answers the next file dialog.
    Dialogs.FileNames.push_back(path);
    QTest::keyClick(Dialog.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Dialogs.FileCommands, QList<TFileCommand>{TFileCommand::Export});
    EXPECT_EQ(Dialogs.FileCaptions, QStringList{QStringLiteral("組合せ保証を書き出す")});
    EXPECT_EQ(Dialogs.SuggestedNames, QStringList{QStringLiteral("組合せ保証_ロト６.csv")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected("\xEF\xBB\xBFNo1,No2,No3,No4,No5,No6\r\n");
    for (const std::vector<int>& line : Lines)
        expected += LineText(line)
                        .replace(QLatin1Char('\t'), QLatin1Char(','))
                        .toUtf8()
                        .replace("\n", "\r\n");
    // The header names columns No1 to No6, and the rows are comma-separated with CRLF line ends.
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());

    // Never over the data file.
    QFile data(DataFilePath());
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("KOROBIN");
    data.close();
    Dialogs.FileNames.push_back(DataFilePath());
    // The second export is answered with the data file's own path and must be refused with an
    // error that names it, leaving its contents as they were.
    QTest::mouseClick(Find<QPushButton>("ExportButton"), Qt::LeftButton);
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_TRUE(Dialogs.Errors[0].contains(QStringLiteral("コロビンのデータファイル")))
        << Dialogs.Errors[0].toStdString();
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), QByteArray("KOROBIN"));

    // A cancelled file dialog writes nothing.
    Dialogs.Errors.clear();
    // No name is left in the queue, so the file dialog acts as cancelled; it is still recorded,
    // making three file commands in all.
    QTest::keyClick(Dialog.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Dialogs.FileCommands.size(), 3);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(WheelDialogLinesTest, PrintsTheLinesWithTheProgramsTitle) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sends printing to a PDF in the temporary folder, so Ctrl+P leaves exactly one file there.
    TPdfDestinations destinations(folder.path());
    QTest::keyClick(Dialog.get(), Qt::Key_P, Qt::ControlModifier);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("組合せ保証_"))) << files[0].toStdString();
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".pdf")));
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_TRUE(Dialogs.Informations[0].contains(files[0]))
        << Dialogs.Informations[0].toStdString();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

// Each line's tier against the tiers of Loto 6 written out here.
TEST_F(WheelDialogLinesTest, ChecksTheLinesAgainstADraw) {
    // Two past rows with table row numbers 1 and 2; their presence enables the newest-draw button.
    Dialog->SetPastDraws({{1, 2, 4, 6, 8, 9}, {3, 7, 11, 19, 24, 30}}, {1, 2});
    QTest::keyClick(Dialog.get(), Qt::Key_K, Qt::ControlModifier);
    auto* check = Dialog->findChild<TPrizeCheckDialog*>();
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
    auto* newest = check->findChild<QPushButton*>(QStringLiteral("NewestDrawButton"));
    ASSERT_TRUE(newest->isEnabled());
    // The draw: 3 7 11 19 24 42, bonus 30.
    auto* main = check->findChild<QLineEdit*>(QStringLiteral("MainNumbersEdit"));
    auto* bonus = check->findChild<QLineEdit*>(QStringLiteral("BonusNumberEdit"));
    QTest::keyClicks(main, QStringLiteral("3 7 11 19 24 42"));
    QTest::keyClicks(bonus, QStringLiteral("30"));
    QTest::mouseClick(check->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();

    const std::set<int> drawn = {3, 7, 11, 19, 24, 42};
    // Column 7 is added for the grade, after the row labels and six numbers.
    ASSERT_EQ(Grid->ColCount(), 8);
    EXPECT_EQ(Grid->Cells(7, 0), QStringLiteral("等級"));
    int counts[6] = {};
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::vector<int>& line = Lines[i];
        const int matched = static_cast<int>(
            std::count_if(line.begin(), line.end(), [&](int n) { return drawn.count(n) > 0; }));
        const bool hasBonus = std::find(line.begin(), line.end(), 30) != line.end();
        // A line holding five drawn numbers and the bonus 30 is 2等; five without the bonus is 3等.
        const int tier = matched == 6   ? 1
                         : matched == 5 ? (hasBonus ? 2 : 3)
                         : matched == 4 ? 4
                         : matched == 3 ? 5
                                        : 0;
        ++counts[tier];
        EXPECT_EQ(Grid->Cells(7, static_cast<int>(i) + 1),
                  tier == 0 ? QStringLiteral("はずれ") : QStringLiteral("%1等").arg(tier))
            << i;
    }
    EXPECT_EQ(Text("CheckSummaryLabel"),
              QStringLiteral("当せん数字 3 7 11 19 24 42 ボーナス 30 との照合：1等 %1口、2等 %2口、"
                             "3等 %3口、4等 %4口、5等 %5口、はずれ %6口")
                  .arg(counts[1])
                  .arg(counts[2])
                  .arg(counts[3])
                  .arg(counts[4])
                  .arg(counts[5])
                  .arg(counts[0]));
    // Six of the ten numbers drawn: the guarantee of 3 holds.
    EXPECT_LT(counts[0], static_cast<int>(Lines.size()));
    // A new wheel drops the check.
    MakeWheel();
    EXPECT_EQ(Grid->ColCount(), 7);
    EXPECT_EQ(Text("CheckSummaryLabel"), QString());
}

// Each line's best tier over the past draws, counted here from the lines shown; the button needs
// past draws.
TEST_F(WheelDialogLinesTest, ChecksTheLinesAgainstThePastDraws) {
    auto* button = Find<QPushButton>("HistoryCheckButton");
    // The button stays disabled until past draws are given.
    EXPECT_FALSE(button->isEnabled());
    const TPastRows rows = {{3, 7, 11, 19, 1, 2}, {3, 7, 11, 19, 24, 9}, {5, 16, 30, 38, 42, 43}};
    // The table row numbers 4, 5 and 7 stand for the three rows, in order.
    Dialog->SetPastDraws(rows, {4, 5, 7});
    ASSERT_TRUE(button->isEnabled());
    QTest::keyClick(Dialog.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(Grid->ColCount(), 8);
    const int tableRows[] = {4, 5, 7};
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::vector<int>& line = Lines[i];
        int best = 0;
        int bestRow = 0;
        for (int r = 0; r < rows.size(); ++r) {
            const int matched = static_cast<int>(std::count_if(
                line.begin(), line.end(), [&](int n) { return rows[r].contains(n); }));
            // Only a strictly greater match moves the best, so ties keep the earlier row. A line
            // holding 3, 7, 11, 19 and 24 matches 4 in the first row and 5 in the second, giving
            // 3等（5行目）.
            if (matched > best) {
                best = matched;
                bestRow = tableRows[r];
            }
        }
        // Without bonus numbers five main numbers count as 3等.
        const int tier = best == 6 ? 1 : best == 5 ? 3 : best == 4 ? 4 : best == 3 ? 5 : 0;
        EXPECT_EQ(Grid->Cells(7, static_cast<int>(i) + 1),
                  tier == 0 ? QStringLiteral("当せんなし")
                            : QStringLiteral("%1等（%2行目）").arg(tier).arg(bestRow))
            << i;
    }
    EXPECT_TRUE(Text("CheckSummaryLabel").startsWith(QStringLiteral("過去のデータ 3 回分との照合")))
        << Text("CheckSummaryLabel").toStdString();
    // Five of the ten numbers in the second draw: the guarantee of 3 holds there.
    bool won = false;
    for (std::size_t i = 0; i < Lines.size(); ++i)
        won = won || Grid->Cells(7, static_cast<int>(i) + 1) != QStringLiteral("当せんなし");
    EXPECT_TRUE(won);
}

} // namespace
