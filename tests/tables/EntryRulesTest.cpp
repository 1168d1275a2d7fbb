// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/EntryRules.h"
#include "Exception.h"
#include "GridFixture.h"
#include "common/ScriptedDialogs.h"
#include "common/TestGames.h"
#include "game/Game.h"
#include "tables/GridLayout.h"
#include "tables/MemoryGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int Loto6 = 7;
constexpr int Mini = 6;

struct TCellText {
    int Col, Row;
    const char* Text;
};

// Keys are typed one after the other into a freshly reset, numbered past-data table whose current
// cell is Start; '\r' is Enter, '\b' Backspace, '\x1b' Escape.
struct TKeyCase {
    const char* Name;
    int LotoCols;
    std::vector<TCellText> Cells;
    int StartCol, StartRow;
    const char* Keys;
    int EndCol, EndRow;
    std::vector<TCellText> Expected;
    int RowCount = 11;
    const char* Error = nullptr;
};

const std::vector<TKeyCase> KeyCases = {
    {"Loto6_4_3_is_43", Loto6, {}, 1, 1, "43", 1, 1, {{1, 1, "43"}}},
    {"Loto6_4_4_keeps_4", Loto6, {}, 1, 1, "44", 1, 1, {{1, 1, "4"}}},
    {"Mini_3_1_is_31", Mini, {}, 1, 1, "31", 1, 1, {{1, 1, "31"}}},
    {"Mini_3_2_keeps_3", Mini, {}, 1, 1, "32", 1, 1, {{1, 1, "3"}}},
    {"Loto6_0_on_empty_swallowed", Loto6, {}, 1, 1, "0", 1, 1, {{1, 1, ""}}},
    {"Mini_0_on_empty_swallowed", Mini, {}, 1, 1, "0", 1, 1, {{1, 1, ""}}},
    {"Loto6_1_0_is_10", Loto6, {}, 1, 1, "10", 1, 1, {{1, 1, "10"}}},
    {"Mini_1_0_is_10", Mini, {}, 1, 1, "10", 1, 1, {{1, 1, "10"}}},
    {"Loto6_4_0_is_40", Loto6, {}, 1, 1, "40", 1, 1, {{1, 1, "40"}}},
    {"Mini_4_0_keeps_4", Mini, {}, 1, 1, "40", 1, 1, {{1, 1, "4"}}},
    {"Loto6_5_0_keeps_5", Loto6, {}, 1, 1, "50", 1, 1, {{1, 1, "5"}}},
    {"Mini_5_0_keeps_5", Mini, {}, 1, 1, "50", 1, 1, {{1, 1, "5"}}},
    // Enter moves on from "5" and opens the editor on "12", all of it selected: 123 is too big.
    {"Editor_on_12_swallows_3",
     Loto6,
     {{1, 1, "5"}, {2, 1, "12"}},
     1,
     1,
     "\r3",
     2,
     1,
     {{1, 1, "5"}, {2, 1, "12"}}},
    // 12 is within range, and the 2 replaces the selected "1".
    {"Editor_on_1_admits_2", Loto6, {{1, 1, "5"}, {2, 1, "1"}}, 1, 1, "\r2", 2, 1, {{2, 1, "2"}}},
    {"Typing_on_a_filled_cell_replaces_it", Loto6, {{1, 1, "1"}}, 1, 1, "2", 1, 1, {{1, 1, "2"}}},
    {"Typing_on_a_filled_cell_checks_the_appended_digit",
     Loto6,
     {{1, 1, "5"}},
     1,
     1,
     "3",
     1,
     1,
     {{1, 1, "5"}}},
    {"Letter_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, "a", 1, 1, {{1, 1, "1"}}},
    {"Space_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, " ", 1, 1, {{1, 1, "1"}}},
    {"Punctuation_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, ".-+", 1, 1, {{1, 1, "1"}}},
    {"Escape_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, "4\x1b", 1, 1, {{1, 1, "4"}}},
    {"Control_character_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, "\x01\x16", 1, 1, {{1, 1, "1"}}},
    {"Full_width_digit_swallowed", Loto6, {{1, 1, "1"}}, 1, 1, "１", 1, 1, {{1, 1, "1"}}},
    {"Backspace_deletes_the_last_digit", Loto6, {}, 1, 1, "43\b", 1, 1, {{1, 1, "4"}}},
    {"Backspace_on_a_filled_cell_empties_it",
     Loto6,
     {{1, 1, "12"}},
     1,
     1,
     "\b",
     1,
     1,
     {{1, 1, ""}}},
    {"Enter_on_an_empty_cell_does_not_move", Loto6, {}, 2, 1, "\r", 2, 1, {}},
    {"Enter_moves_along_the_row", Loto6, {}, 1, 1, "4\r3\r", 3, 1, {{1, 1, "4"}, {2, 1, "3"}}},
    {"Loto6_Enter_in_column_6_moves_to_the_next_row",
     Loto6,
     {{6, 3, "9"}},
     6,
     3,
     "\r",
     1,
     4,
     {{6, 3, "9"}}},
    {"Mini_Enter_in_column_5_moves_to_the_next_row", Mini, {{5, 3, "9"}}, 5, 3, "\r", 1, 4, {}},
    {"Loto6_Enter_past_the_last_row_adds_one",
     Loto6,
     {{6, 10, "9"}},
     6,
     10,
     "\r",
     1,
     11,
     {{0, 11, "11"}, {1, 11, ""}, {6, 11, ""}},
     12},
    {"Mini_Enter_past_the_last_row_adds_one",
     Mini,
     {{5, 10, "9"}},
     5,
     10,
     "\r",
     1,
     11,
     {{0, 11, "11"}, {5, 11, ""}},
     12},
    // Only pasting puts such text into a cell.
    {"Digit_after_pasted_text_is_refused",
     Loto6,
     {{1, 1, "x"}},
     1,
     1,
     "1",
     1,
     1,
     {{1, 1, "x"}},
     11,
     "'x1' は整数ではありません"},
};

// The cell editor as the table has it, in memory: it opens on an admitted character with the
// cell's text selected, writes the cell at every change, closes when the current cell moves, and
// Enter toggles it.
class TMemoryTable {
public:
    explicit TMemoryTable(int lotoCols) : FLotoCols(lotoCols), FGrid(lotoCols, 11) {
        FGrid.SetSizes(528, 524, 288);
        InitDataGridLayout(FGrid, GameWithLotoCols(lotoCols));
        for (int r = 1; r < 11; ++r)
            FGrid.SetCells(0, r, QString::number(r));
    }

    TMemoryGrid& Grid() { return FGrid; }
    QStringList Errors;

    void Type(QChar key) {
        const int col = FGrid.Col();
        const int row = FGrid.Row();
        try {
            DataStringGridKeyPress(FGrid, key, GameWithLotoCols(FLotoCols), AppendedRowHeight);
        } catch (const Exception& e) {
            EXPECT_TRUE(key.isNull()) << "a refused key is swallowed";
            Errors << e.Message();
            key = QChar(0);
        }
        if (key.isNull())
            return;
        if (FGrid.Col() != col || FGrid.Row() != row)
            FEditing = false;
        if (key == QLatin1Char('\r')) {
            FEditing = !FEditing;
            FSelected = FEditing;
            return;
        }
        if (!FEditing)
            FEditing = FSelected = true;
        QString text = FGrid.Cells(FGrid.Col(), FGrid.Row());
        if (FSelected) {
            text.clear();
            FSelected = false;
        } else if (key == QLatin1Char('\b')) {
            text.chop(1);
        }
        if (key != QLatin1Char('\b'))
            text += key;
        FGrid.SetCells(FGrid.Col(), FGrid.Row(), text);
    }

private:
    int FLotoCols;
    TMemoryGrid FGrid;
    bool FEditing = false;
    bool FSelected = false;
};

void ExpectOutcome(const TKeyCase& c, const TStringGridAccess& grid, const QStringList& errors) {
    EXPECT_EQ(grid.Col(), c.EndCol);
    EXPECT_EQ(grid.Row(), c.EndRow);
    EXPECT_EQ(grid.RowCount(), c.RowCount);
    for (const TCellText& e : c.Expected)
        EXPECT_EQ(grid.Cells(e.Col, e.Row), QString::fromUtf8(e.Text))
            << "cell " << e.Col << "," << e.Row;
    if (c.RowCount > 11) {
        EXPECT_EQ(grid.RowHeights(c.RowCount - 1), AppendedRowHeight);
    }
    EXPECT_EQ(errors, c.Error ? QStringList{QString::fromUtf8(c.Error)} : QStringList());
}

// One typed character, sent where the focus is, as the keyboard would.
void TypeOnScreen(QChar key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    switch (key.unicode()) {
    case '\r':
        QTest::keyClick(target, Qt::Key_Return);
        break;
    case '\b':
        QTest::keyClick(target, Qt::Key_Backspace);
        break;
    case 0x1b:
        QTest::keyClick(target, Qt::Key_Escape);
        break;
    case 0x01:
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_A, QString(key), Qt::ControlModifier);
        break;
    case 0x16:
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_V, QString(key), Qt::ControlModifier);
        break;
    default:
        if (key.unicode() < 0x80)
            QTest::keyClick(target, char(key.unicode()));
        else // keyClick takes ASCII only
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
    }
}

class KeyRules : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(KeyRules, OnTheRule) {
    const TKeyCase& c = GetParam();
    TMemoryTable table(c.LotoCols);
    for (const TCellText& cell : c.Cells)
        table.Grid().SetCells(cell.Col, cell.Row, QString::fromUtf8(cell.Text));
    table.Grid().SetCol(c.StartCol);
    table.Grid().SetRow(c.StartRow);
    for (QChar key : QString::fromUtf8(c.Keys))
        table.Type(key);
    ExpectOutcome(c, table.Grid(), table.Errors);
}

// The same keys through the real table: the rule runs before the cell editor sees a key.
TEST_P(KeyRules, OnTheTable) {
    const TKeyCase& c = GetParam();
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(c.LotoCols);
    ASSERT_TRUE(table.Active);
    for (const TCellText& cell : c.Cells)
        table.Grid.SetCells(cell.Col, cell.Row, QString::fromUtf8(cell.Text));
    table.Grid.SetCurrentCell(c.StartCol, c.StartRow);
    for (QChar key : QString::fromUtf8(c.Keys))
        TypeOnScreen(key);
    ExpectOutcome(c, table.Grid, dialogs.Errors);
    EXPECT_EQ(dialogs.Beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyRules, ::testing::ValuesIn(KeyCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace

TEST(KeyRules, EnterOpensAndClosesTheEditor) {
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    QTest::keyClick(&table.Grid, Qt::Key_Return);
    ASSERT_NE(table.Grid.CellEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), table.Grid.CellEditor());
    QTest::keyClick(table.Grid.CellEditor(), Qt::Key_Return);
    EXPECT_EQ(table.Grid.CellEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &table.Grid);
}

// A click on the current cell followed at once by typing: the typed number stays, and no editor
// opened later (after the double-click interval) wipes it.
TEST(KeyRules, TypingRightAfterAClickOnTheCurrentCellIsKept) {
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    const QPoint centre = table.Grid.visualRect(table.Grid.model()->index(0, 0)).center();
    QTest::mouseClick(table.Grid.viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(QApplication::focusWidget(), '1');
    QTest::keyClick(QApplication::focusWidget(), '2');
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(table.Grid.Col(), 2);
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("12"));
}

// Moving the current cell closes the editor: Enter that moves on ends with the editor open on
// the new cell, which the next digit replaces.
TEST(KeyRules, EnterThatMovesOpensTheEditorOnTheNewCell) {
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    table.Grid.SetCells(2, 1, QStringLiteral("3"));
    QTest::keyClick(&table.Grid, '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget* editor = table.Grid.CellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(table.Grid.Col(), 2);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->selectedText(), QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(table.Grid.Row(), 2);
    EXPECT_EQ(table.Grid.CellEditor(), nullptr);
}

TEST(KeyRules, InputMethodTextPassesTheRuleToo) {
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    QInputMethodEvent fullWidth;
    fullWidth.setCommitString(QStringLiteral("４３"));
    QApplication::sendEvent(&table.Grid, &fullWidth);
    EXPECT_EQ(table.Grid.Cells(1, 1), QString());
    QInputMethodEvent ascii;
    ascii.setCommitString(QStringLiteral("49"));
    QApplication::sendEvent(&table.Grid, &ascii);
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("4"));
}

TEST(KeyRules, NothingIsTypedWhileTheTableIsNotEditable) {
    TScriptedDialogs dialogs;
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    QTest::keyClick(&table.Grid, '4');
    ASSERT_NE(table.Grid.CellEditor(), nullptr);
    table.Grid.SetEditable(false);
    EXPECT_EQ(table.Grid.CellEditor(), nullptr);
    QTest::keyClick(&table.Grid, '3');
    QTest::keyClick(&table.Grid, Qt::Key_Return);
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("4"));
    EXPECT_EQ(table.Grid.CellEditor(), nullptr);
}

// Text that reaches the cell editor without a typed key (the editor's context menu, the paste keys
// Ctrl+V and Shift+Insert, the middle mouse button) must be a number the key rule would let the
// player type. The keys paste a copied cell without the blanks and line end around it.
TEST(KeyRules, PastedTextMustBeANumberThePlayerCouldType) {
    TScriptedDialogs dialogs;
    const struct {
        const char* Pasted;
        const char* ByMenu; // the cell after the context menu's 貼り付け
        const char* ByKeys; // the cell after Ctrl+V, and after Shift+Insert
    } cases[] = {
        {"99", "4", "4"},    {"-7", "4", "4"},     {"2abc", "4", "4"}, {"07", "4", "4"},
        {"４３", "4", "4"},  {"43", "43", "43"},   {"12", "12", "12"}, {"7", "7", "7"},
        {"7\r\n", "4", "7"}, {" 31\t", "4", "31"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pasted);
        TDataTableOnScreen table(Loto6);
        ASSERT_TRUE(table.Active);
        QTest::keyClick(&table.Grid, '4');
        auto* editor = qobject_cast<QLineEdit*>(table.Grid.CellEditor());
        ASSERT_NE(editor, nullptr);
        QApplication::clipboard()->setText(QString::fromUtf8(c.Pasted));
        editor->selectAll();
        editor->paste(); // what the context menu's 貼り付け does
        EXPECT_EQ(table.Grid.Cells(1, 1), QString::fromUtf8(c.ByMenu));
        for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                                           QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)}) {
            editor->setText(QStringLiteral("4"));
            table.Grid.SetCells(1, 1, QStringLiteral("4"));
            editor->selectAll();
            QTest::keyClick(editor, keys.key(), keys.keyboardModifiers());
            EXPECT_EQ(table.Grid.Cells(1, 1), QString::fromUtf8(c.ByKeys));
            EXPECT_EQ(table.Grid.CellEditor(), editor);
        }
    }
    // Keys keep working as the key rule says, Delete included.
    TDataTableOnScreen table(Loto6);
    ASSERT_TRUE(table.Active);
    QTest::keyClick(&table.Grid, '1');
    QTest::keyClick(QApplication::focusWidget(), '0');
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(table.Grid.Cells(1, 1), QStringLiteral("0"));
}

TEST(EnterableNumber, IsWhatTheKeyRuleLetsThePlayerType) {
    const struct {
        const char* Text;
        bool Loto6;
        bool MiniLoto;
    } cases[] = {
        {"", true, true},      {"1", true, true},    {"31", true, true},   {"32", true, false},
        {"43", true, false},   {"44", false, false}, {"0", false, false},  {"05", false, false},
        {"100", false, false}, {"-1", false, false}, {"+5", false, false}, {" 5", false, false},
        {"4a", false, false},  {"４", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsEnterableNumber(QString::fromUtf8(c.Text), TGame::Loto6()), c.Loto6) << c.Text;
        EXPECT_EQ(IsEnterableNumber(QString::fromUtf8(c.Text), TGame::MiniLoto()), c.MiniLoto)
            << c.Text;
    }
}

TEST(DuplicateInRow, ComparesWithNonEmptyCellsToTheLeftOnly) {
    TMemoryGrid grid(7, 3);
    const char* row1[] = {"1", "7", "12", "7", "", "12", "1"};
    for (int c = 0; c < 7; ++c)
        grid.SetCells(c, 1, QString::fromUtf8(row1[c]));
    grid.SetCells(1, 2, QStringLiteral("07"));
    grid.SetCells(2, 2, QStringLiteral("7"));
    struct {
        int Col, Row;
        bool Duplicate;
    } const cases[] = {
        {0, 1, false},                               // the row number is never compared
        {1, 1, false},                               // nothing to its left
        {2, 1, false}, {3, 1, true},  {4, 1, false}, // an empty cell never repeats
        {5, 1, true},  {6, 1, false},                // column 0 holds "1" too, but is no number
        {2, 2, false},                               // texts, not values: "7" is not "07"
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDuplicateInRow(grid, c.Col, c.Row), c.Duplicate) << c.Col << "," << c.Row;
}

// Delete edits, as Backspace and the cursor keys do: it reaches the open editor and never passes
// the rule of typed characters (which would swallow it).
TEST(KeyRules, DeleteReachesTheEditor) {
    const struct {
        const char* Name;
        const char* Cell;
        std::vector<Qt::Key> Keys;
        const char* Expected;
        bool EditorOpen;
    } cases[] = {
        {"F2 then Delete empties the selected text", "12", {Qt::Key_F2, Qt::Key_Delete}, "", true},
        {"F2, Home, Delete deletes the first digit",
         "12",
         {Qt::Key_F2, Qt::Key_Home, Qt::Key_Delete},
         "2",
         true},
        {"typed 4 3, Home, Delete leaves 3",
         "",
         {Qt::Key_4, Qt::Key_3, Qt::Key_Home, Qt::Key_Delete},
         "3",
         true},
        {"Delete at the end deletes nothing",
         "12",
         {Qt::Key_F2, Qt::Key_End, Qt::Key_Delete},
         "12",
         true},
        {"Delete without an editor changes nothing", "12", {Qt::Key_Delete}, "12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedDialogs dialogs;
        TDataTableOnScreen table(Loto6);
        ASSERT_TRUE(table.Active);
        table.Grid.SetCells(1, 1, QString::fromUtf8(c.Cell));
        for (Qt::Key key : c.Keys) {
            // The X server's keyboard gives Delete the text 0x7F.
            if (key == Qt::Key_Delete)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key,
                                    QString(QChar(0x7F)), Qt::NoModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        EXPECT_EQ(table.Grid.Cells(1, 1), QString::fromUtf8(c.Expected));
        EXPECT_EQ(table.Grid.CellEditor() != nullptr, c.EditorOpen);
        EXPECT_TRUE(dialogs.Errors.isEmpty());
    }
}
