// SPDX-License-Identifier: GPL-3.0-or-later
// Calculations through the window's controls, the exclusion page and the game switch.
#include "WindowFixture.h"

#include "game/Game.h"
#include "store/PreservateData.h"

#include <QSemaphore>
#include <functional>

namespace {

const QString AllListed = QStringLiteral("出現する組合せ、すべてがすでに表示されています。");
const QString ClearQuestion =
    QStringLiteral("このまま実行すると計算結果がクリアーされますが、\r\n実行を続けますか？");

} // namespace

class RunTest : public WindowTest {
protected:
    // Listed combinations and counts must agree with NextResultRow and with each other.
    void ExpectConsistentResults() {
        TResultTable* table = Form->ResultTable();
        QSet<QString> seen;
        for (int row = 1; row < Form->NextResultRow(); ++row) {
            QString key;
            for (int col = 1; col < Form->LotoCols(); ++col) {
                ASSERT_FALSE(table->Cell(col, row).isEmpty()) << row;
                key += table->Cell(col, row) + QLatin1Char(',');
            }
            EXPECT_FALSE(seen.contains(key)) << "listed twice: " << key.toStdString();
            seen.insert(key);
            EXPECT_GE(table->Cell(Form->LotoCols(), row).toULongLong(), 1u);
        }
        EXPECT_TRUE(table->Cell(1, Form->NextResultRow()).isEmpty());
        EXPECT_GT(table->GridRowCount(), Form->NextResultRow());
    }
};

TEST_F(RunTest, OneRunListsOneCombinationWithCountOne) {
    Start();
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 2);
    TResultTable* table = Form->ResultTable();
    EXPECT_EQ(table->Cell(7, 1), QStringLiteral("1"));
    int previous = 0;
    for (int col = 1; col <= 6; ++col) {
        const int n = table->Cell(col, 1).toInt();
        EXPECT_GT(n, previous);
        EXPECT_LE(n, 43);
        previous = n;
    }
    EXPECT_TRUE(Button("CalculateBitBtn")->isEnabled());
    EXPECT_TRUE(Button("ClearBitBtn")->isEnabled());
    EXPECT_FALSE(Button("HaltBitBtn")->isEnabled());
    EXPECT_EQ(Form->focusWidget(), Button("CalculateBitBtn"));
    ExpectConsistentResults();
}

TEST_F(RunTest, ClearEmptiesTheResults) {
    Start();
    Calculate();
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 3);
    QTest::mouseClick(Button("ClearBitBtn"), Qt::LeftButton);
    EXPECT_EQ(Form->NextResultRow(), 1);
    EXPECT_EQ(Form->ResultTable()->GridRowCount(), 9);
    EXPECT_TRUE(Form->ResultTable()->Cell(1, 1).isEmpty());
    Calculate();
    EXPECT_FALSE(Form->ResultTable()->Cell(1, 1).isEmpty());
}

TEST_F(RunTest, WithOneCombinationLeftTheSecondStartBeepsAndStartsNothing) {
    Start();
    ShowPage(2);
    for (int n = 1; n <= 37; ++n)
        ClickToggle(n);
    ShowPage(0);
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 2);
    TResultTable* table = Form->ResultTable();
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(table->Cell(col, 1), QString::number(37 + col));
    EXPECT_EQ(table->Cell(7, 1), QStringLiteral("1"));

    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Beeps, 1);
    EXPECT_EQ(Dialogs.Messages, QStringList{AllListed});
    EXPECT_FALSE(Form->IsCalculating());
    EXPECT_TRUE(!Form->CalculateThread());
    EXPECT_EQ(Form->NextResultRow(), 2);
}

TEST_F(RunTest, SmallCandidateSetsListEveryCombinationThenRefuse) {
    Start();
    ShowPage(2);
    for (int n = 1; n <= 36; ++n) // 7 candidates: 7 combinations of six
        ClickToggle(n);
    ShowPage(0);
    for (int run = 0; run < 7; ++run)
        Calculate();
    EXPECT_EQ(Form->NextResultRow(), 8);
    ExpectConsistentResults();
    QTest::mouseClick(Button("CalculateBitBtn"), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Messages, QStringList{AllListed});
}

TEST_F(RunTest, RunEndingOnAnotherPageLeavesTheFocusAlone) {
    Start();
    QPushButton* start = Button("CalculateBitBtn");
    start->click(); // no event processing: the run cannot end before the page changes
    EXPECT_TRUE(Form->IsCalculating());
    Find<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsCalculating(); }, 20000));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(Form->NextResultRow(), 2);
    EXPECT_EQ(Form->focusWidget(), Grid("DataStringGrid"));
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(RunTest, StopKeepsRowsAndCountsConsistent) {
    Start();
    for (int i = 0; i < 5; ++i) {
        Button("CalculateBitBtn")->click();
        Button("HaltBitBtn")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->CalculateThread(); }, 20000));
        EXPECT_FALSE(Button("HaltBitBtn")->isEnabled());
        ExpectConsistentResults();
    }
}

TEST_F(RunTest, NothingCanChangeTheTablesDuringARun) {
    Start();
    Calculate();
    ShowPage(1);
    Type(QStringLiteral("1\r2\r3\r4\r5\r6\r"));
    ShowPage(0);
    const int before = Form->NextResultRow();
    Button("CalculateBitBtn")->click();
    ASSERT_TRUE(Form->IsCalculating());

    EXPECT_FALSE(Button("CalculateBitBtn")->isEnabled());
    EXPECT_FALSE(Button("ClearBitBtn")->isEnabled());
    EXPECT_TRUE(Button("HaltBitBtn")->isEnabled());
    EXPECT_FALSE(Button("Loto6AndMiniChange")->isEnabled());
    for (int n = 1; n <= 43; ++n)
        EXPECT_FALSE(Toggle(n)->isEnabled()) << n;

    // Clicks on the disabled controls change nothing.
    Button("Loto6AndMiniChange")->click();
    Button("ClearBitBtn")->click();
    EXPECT_EQ(Form->LotoCols(), 7);
    EXPECT_EQ(Form->NextResultRow(), before);
    EXPECT_TRUE(Dialogs.Questions.isEmpty());

    // The past-data table can be looked at but not edited.
    ShowPage(1);
    ASSERT_TRUE(Form->IsCalculating());
    TStringGrid* data = Grid("DataStringGrid");
    data->SetCurrentCell(1, 2);
    Type(QStringLiteral("9"));
    EXPECT_TRUE(data->Cells(1, 2).isEmpty());
    ShowPage(2);
    ClickToggle(5);
    ASSERT_TRUE(Form->IsCalculating());
    EXPECT_FALSE(Toggle(5)->SWitch());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->CalculateThread(); }, 20000));
    EXPECT_EQ(Form->NextResultRow(), before + 1);
    EXPECT_TRUE(Button("Loto6AndMiniChange")->isEnabled());
    EXPECT_TRUE(Toggle(5)->isEnabled());
    ExpectConsistentResults();
}

// Every path that resets the result table, taken while a run is drawing (the controls that
// lead there are enabled by hand, as a future menu or shortcut might reach them): the worker
// never reads what the UI thread changes, and what it hands back afterwards is dropped, so the
// table ends consistent and empty. The run keeps drawing listed combinations (all seven of the
// seven candidates are listed) until it is stopped.
TEST_F(RunTest, ResettingTheResultsDuringARunCannotTearTheTable) {
    const struct {
        const char* Path;
        std::function<void()> Reset;
        bool SwitchesGame;
    } cases[] = {
        {"clear",
         [this] {
             Button("ClearBitBtn")->setEnabled(true);
             QTest::mouseClick(Button("ClearBitBtn"), Qt::LeftButton);
         },
         false},
        {"game switch",
         [this] {
             Button("Loto6AndMiniChange")->setEnabled(true);
             Button("Loto6AndMiniChange")->click();
         },
         true},
        {"exclusion question",
         [this] {
             Form->CalculatePage()->SetNextResultRow(
                 8); // results are listed: switching a number asks first
             Dialogs.Answers.push_back(true);
             ShowPage(2);
             Toggle(20)->setEnabled(true);
             ClickToggle(20);
             ShowPage(0);
         },
         false},
        {"table reset", [this] { Form->ResultTable()->Reset(TGame::Loto6()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        if (Form)
            Form->close();
        Start();
        ShowPage(2);
        for (int n = 8; n <= 43; ++n)
            ClickToggle(n);
        ShowPage(0);
        TResultTable* table = Form->ResultTable();
        for (int left = 1; left <= 7; ++left) {
            QVector<int> combination;
            for (int n = 1; n <= 7; ++n)
                if (n != left)
                    combination << n;
            table->AddCombination(left, combination.constData());
        }
        Form->CalculatePage()->SetNextResultRow(
            1); // lets the start check pass: the run can never end by itself
        Button("CalculateBitBtn")->click();
        ASSERT_TRUE(Form->IsCalculating());
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->Count(1) > 1; }, 20000));

        c.Reset();
        QTest::qWait(20); // the run goes on drawing and handing over meanwhile
        if (Form->IsCalculating())
            Button("HaltBitBtn")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsCalculating(); }, 20000));
        QTest::qWait(50); // anything still queued from the run arrives now

        EXPECT_EQ(Form->Game(), c.SwitchesGame ? TGame::MiniLoto() : TGame::Loto6());
        EXPECT_EQ(Form->NextResultRow(), 1);
        EXPECT_EQ(table->GridRowCount(), 9);
        for (int row = 1; row < table->GridRowCount(); ++row)
            for (int col = 1; col < table->GridColCount(); ++col)
                EXPECT_TRUE(table->Cell(col, row).isEmpty()) << row << "," << col;
        EXPECT_TRUE(Button("CalculateBitBtn")->isEnabled());
        EXPECT_FALSE(Button("HaltBitBtn")->isEnabled());
        EXPECT_TRUE(Button("Loto6AndMiniChange")->isEnabled());
    }
}

// A table reset before the run's first draw: the new combination that the run then finds
// belongs to a table that is gone, and is dropped.
TEST_F(RunTest, NewRowOfARunBegunBeforeAResetIsDropped) {
    Start();
    QSemaphore started;
    QSemaphore proceed;
    auto gate = std::make_unique<TMockClock>([&] {
        started.release();
        proceed.acquire();
        return 36000000u;
    });
    Button("CalculateBitBtn")->click();
    ASSERT_TRUE(started.tryAcquire(1, 20000));
    Form->ResultTable()->Reset(TGame::Loto6());
    proceed.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsCalculating(); }, 20000));
    EXPECT_EQ(Form->NextResultRow(), 1);
    EXPECT_TRUE(Form->ResultTable()->Cell(1, 1).isEmpty());
    // The next run, on the fixture's clock, lists its combination as usual.
    gate.reset();
    Calculate();
    EXPECT_EQ(Form->NextResultRow(), 2);
    ExpectConsistentResults();
}

TEST_F(RunTest, ClosingDuringARunStopsTheWorkerAndSaves) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("1\r2\r3\r4\r5\r6\r"));
    ShowPage(0);
    Button("CalculateBitBtn")->click();
    ASSERT_TRUE(Form->IsCalculating());
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(!Form->CalculateThread() || Form->CalculateThread()->isFinished());
    QFile f(DataPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 72);
}

TEST_F(RunTest, ExclusionCaptionsAndColours) {
    Start();
    ShowPage(2);
    struct Case {
        int number;
        QString on;
        QString off;
    };
    const Case cases[] = {
        {7, QStringLiteral("７は出ない"), QStringLiteral("７は出る")},
        {10, QStringLiteral("１０は出ない"), QStringLiteral("１０は出る")},
        {43, QStringLiteral("４３は出ない"), QStringLiteral("４３は出る")},
    };
    for (const Case& c : cases) {
        ClickToggle(c.number);
        EXPECT_TRUE(Toggle(c.number)->SWitch());
        EXPECT_EQ(Toggle(c.number)->Caption(), c.on);
        EXPECT_EQ(Toggle(c.number)->CaptionColor(), QColor(Qt::red));
        ClickToggle(c.number);
        EXPECT_FALSE(Toggle(c.number)->SWitch());
        EXPECT_EQ(Toggle(c.number)->Caption(), c.off);
        EXPECT_EQ(Toggle(c.number)->CaptionColor(), QColor(Qt::black));
    }
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
}

TEST_F(RunTest, ExclusionLimitInBothGames) {
    struct Case {
        bool mini;
        int limit;
    };
    for (const Case& c : {Case{false, 37}, Case{true, 26}}) {
        Start();
        if (c.mini)
            QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
        ShowPage(2);
        for (int n = 1; n < c.limit; ++n)
            ClickToggle(n);
        EXPECT_TRUE(Toggle(c.limit + 1)->Alternate);
        ClickToggle(c.limit); // the last one allowed
        EXPECT_TRUE(Toggle(c.limit)->SWitch());
        ClickToggle(c.limit + 1); // one too many
        EXPECT_FALSE(Toggle(c.limit + 1)->SWitch());
        ClickToggle(1); // switching off is always possible
        EXPECT_FALSE(Toggle(1)->SWitch());
        ClickToggle(c.limit + 1);
        EXPECT_TRUE(Toggle(c.limit + 1)->SWitch());
        Form->close();
        Form.reset();
    }
}

TEST_F(RunTest, ChangingANumberAsksOnlyWhenResultsExist) {
    Start();
    Calculate();
    ShowPage(2);

    Dialogs.Answers = {false};
    ClickToggle(3);
    EXPECT_EQ(Dialogs.Questions, QStringList{ClearQuestion});
    EXPECT_FALSE(Toggle(3)->SWitch());
    EXPECT_EQ(Toggle(3)->Caption(), QStringLiteral("３は出る"));
    EXPECT_EQ(Form->NextResultRow(), 2);
    EXPECT_FALSE(Form->ResultTable()->Cell(1, 1).isEmpty());

    Dialogs.Answers = {true};
    ClickToggle(3);
    EXPECT_EQ(Dialogs.Questions.size(), 2);
    EXPECT_TRUE(Toggle(3)->SWitch());
    EXPECT_EQ(Form->NextResultRow(), 1);
    EXPECT_TRUE(Form->ResultTable()->Cell(1, 1).isEmpty());

    ClickToggle(3); // no results now: no question
    EXPECT_EQ(Dialogs.Questions.size(), 2);
    EXPECT_FALSE(Toggle(3)->SWitch());
}

TEST_F(RunTest, GameSwitchClearsResultsAndExclusions) {
    Start();
    ShowPage(2);
    ClickToggle(5);
    ClickToggle(40);
    ShowPage(0);
    Calculate();
    ShowPage(2);
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);

    EXPECT_EQ(Form->LotoCols(), 6);
    EXPECT_EQ(Button("Loto6AndMiniChange")->text(), QStringLiteral("mini LOTO"));
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
    EXPECT_EQ(Form->NextResultRow(), 1);
    TStringGrid* result = Grid("CalculateStringGrid");
    EXPECT_EQ(result->ColCount(), 7);
    EXPECT_EQ(result->RowCount(), 9);
    EXPECT_EQ(result->Cells(6, 0), QStringLiteral("出現回数"));
    EXPECT_TRUE(result->Cells(1, 1).isEmpty());
    EXPECT_EQ(Grid("DataStringGrid")->ColCount(), 6);
    for (int n = 1; n <= 43; ++n) {
        EXPECT_EQ(Toggle(n)->isHidden(), n > 31) << n;
        EXPECT_FALSE(Toggle(n)->FrameDraw()) << n;
        EXPECT_FALSE(Toggle(n)->SWitch()) << n;
    }
    EXPECT_EQ(Toggle(5)->Caption(), QStringLiteral("５は出る"));
    EXPECT_EQ(Toggle(5)->CaptionColor(), QColor(Qt::black));
    EXPECT_FALSE(Toggle(32)->isVisible());

    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    EXPECT_EQ(Form->LotoCols(), 7);
    EXPECT_EQ(Button("Loto6AndMiniChange")->text(), QStringLiteral("LOTO6"));
    for (int n = 1; n <= 43; ++n) {
        EXPECT_TRUE(Toggle(n)->isVisible()) << n;
        EXPECT_TRUE(Toggle(n)->FrameDraw()) << n;
        EXPECT_FALSE(Toggle(n)->SWitch()) << n;
        EXPECT_TRUE(Toggle(n)->Alternate) << n;
    }
}

TEST_F(RunTest, DrawsTypedJustBeforeASwitchStayWithTheirGame) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r")); // the second row stays incomplete
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    TStringGrid* data = Grid("DataStringGrid");
    EXPECT_TRUE(data->Cells(1, 1).isEmpty());
    EXPECT_EQ(Form->PreservateData()->Lt6Count(), 1);
    Type(QStringLiteral("31\r30\r29\r28\r27\r"));
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    EXPECT_EQ(Form->PreservateData()->MinCount(), 1);
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(data->Cells(6, 1), QStringLiteral("6"));
    EXPECT_TRUE(data->Cells(1, 2).isEmpty());
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    EXPECT_EQ(data->Cells(1, 1), QStringLiteral("31"));
    EXPECT_EQ(data->Cells(5, 1), QStringLiteral("27"));
}

TEST_F(RunTest, MiniLotoRunsDrawOnlyUpTo31) {
    Start();
    QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
    Find<QCheckBox>(QStringLiteral("UsedPastDataCheckBox"))->setChecked(false);
    for (int i = 0; i < 20; ++i)
        Calculate();
    EXPECT_EQ(Form->NextResultRow(), 21);
    TResultTable* table = Form->ResultTable();
    for (int row = 1; row <= 20; ++row) {
        EXPECT_LE(table->Cell(5, row).toInt(), 31) << row;
        EXPECT_FALSE(table->Cell(6, row).isEmpty());
        EXPECT_TRUE(table->Cell(7, row).isEmpty());
    }
    ExpectConsistentResults();
}
