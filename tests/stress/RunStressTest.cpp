// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of what a player can do while calculations start and stop: page changes,
// printing, start, stop, clear, the game switch, the exclusion page, typing past draws, letting
// the event loop run or not, closing the window. After every step the result table must agree
// with its index and with NextResultRow, the controls with the run state, and nothing may crash
// or hang.
//
// Every sequence replays exactly from its seed: the actions come from the seed, and so does their
// interleaving with the runs. A run is held at its start (in the clock, which the worker reads
// before its first draw) until the sequence lets it go on, and then the sequence waits for its
// end; what a player does "during a run" happens while it is held. A failing sequence prints its
// seed; KOROBIN_STRESS_SEED=<seed> runs that sequence alone.
#include "app/WindowFixture.h"

#include "calc/Candidates.h"
#include "calc/Combinations.h"
#include "print/GridPrint.h"
#include "print/RecordingCanvas.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned BaseSeed = 20240607;
constexpr int Sequences = 30;
constexpr int StepsPerSequence = 40;
// No new sequence begins once this much time has gone; this bounds the sanitizer build, which
// is many times slower. It is a bound, not a check.
constexpr qint64 TimeBudgetMs = 60000;
// Every wait for a run's end is bounded by this; a run that does not end fails the test.
constexpr int RunEndTimeoutMs = 60000;
// A step that does not return (a dead-locked close or start) aborts the process after this.
constexpr int HangSeconds = 180;

const QString AllListed = QStringLiteral("出現する組合せ、すべてがすでに表示されています。");
// The one error box a player meets here: a number typed twice into a row of the past-data table
// is emptied with this message when the cell is drawn (so only when the event loop has run).
const QString RepeatedNumber = QStringLiteral("同じ数字がすでに入力されています。");

// Aborts the process when a step does not return: a dead lock would otherwise hang the whole
// test run without saying where.
class THangGuard {
public:
    THangGuard() : FThread([this] { Watch(); }) {}
    ~THangGuard() {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FDone = true;
        }
        FWake.notify_all();
        FThread.join();
    }

    void Step(const std::string& what) {
        std::lock_guard<std::mutex> lock(FMutex);
        FWhat = what;
        FLastStep = std::chrono::steady_clock::now();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(FMutex);
        while (!FDone) {
            FWake.wait_for(lock, std::chrono::seconds(1));
            if (!FDone &&
                std::chrono::steady_clock::now() - FLastStep > std::chrono::seconds(HangSeconds)) {
                std::fprintf(stderr, "Hung for %d s in: %s\n", HangSeconds, FWhat.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    std::string FWhat = "start";
    std::chrono::steady_clock::time_point FLastStep = std::chrono::steady_clock::now();
    std::thread FThread;
};

// Clicks and keys on disabled controls are part of the sequences; Qt warns about each one that
// no widget accepted. Those warnings are dropped, everything else passes on.
QtMessageHandler PreviousMessageHandler = nullptr;

void DropRefusedInputWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")))
        return;
    if (PreviousMessageHandler) {
        PreviousMessageHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

enum class TAction {
    Page,
    Print,
    Start,
    RunSeveral,
    Stop,
    Clear,
    GameSwitch,
    Toggle,
    ExcludeMany,
    IncludeAll,
    Type,
    PastDataBox,
    Wait,
    WaitForEnd,
    Close,
};

struct TActionWeight {
    TAction Action;
    int Weight;
    const char* Name;
};

const TActionWeight ActionWeights[] = {
    {TAction::Page, 8, "page"},
    {TAction::Print, 4, "print"},
    {TAction::Start, 22, "start"},
    {TAction::RunSeveral, 3, "run several"},
    {TAction::Stop, 5, "stop"},
    {TAction::Clear, 2, "clear"},
    {TAction::GameSwitch, 2, "game switch"},
    {TAction::Toggle, 4, "toggle"},
    {TAction::ExcludeMany, 2, "exclude many"},
    {TAction::IncludeAll, 1, "include all"},
    {TAction::Type, 5, "type"},
    {TAction::PastDataBox, 2, "past-data box"},
    {TAction::Wait, 14, "wait"},
    {TAction::WaitForEnd, 8, "wait for end"},
    {TAction::Close, 1, "close"},
};

} // namespace

// What the sequences went through, reported at the end so that a change of the weights or of
// the window that leaves a path unvisited shows.
struct TStressStats {
    int RunsStarted = 0;
    int StartsRefused = 0;
    int StopsDuringRun = 0;
    int RefusedWhileRunning = 0; // clicks and keys on controls disabled for a run
    int ClosesDuringRun = 0;
    int Questions = 0;
    int RepeatedNumbers = 0;
    int LargestTable = 0;
};

class RunStressTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Every run gets another time of day from the sequence's series, and waits in the clock
        // (on the worker's thread) until the sequence releases it.
        FClock = std::make_unique<TMockClock>([this] {
            FRunHeld.release();
            FRunReleased.acquire();
            return quint32((36000000u + 7919u * FClockTicks++) % 86400000u);
        });
        PreviousMessageHandler = qInstallMessageHandler(DropRefusedInputWarnings);
    }

    // Starts the sequence's own random series.
    void SeedSequence(unsigned seed) {
        FRandom.seed(seed);
        FClockTicks = seed % 86400u;
        FHeld = false;
    }

    // Lets a held run go on to its end (which the event loop then delivers).
    void ReleaseRun() {
        if (!FHeld)
            return;
        FHeld = false;
        FRunReleased.release();
    }

    void TearDown() override {
        // After a failure a run may still be held: let every run go on, so the close can end it.
        FHeld = false;
        FRunReleased.release(1000000);
        qInstallMessageHandler(PreviousMessageHandler);
        PreviousMessageHandler = nullptr;
        WindowTest::TearDown();
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    const TActionWeight& PickAction() {
        int total = 0;
        for (const TActionWeight& a : ActionWeights)
            total += a.Weight;
        int r = Pick(1, total);
        for (const TActionWeight& a : ActionWeights) {
            r -= a.Weight;
            if (r <= 0)
                return a;
        }
        return ActionWeights[0];
    }

    QTabWidget* Pages() const { return Find<QTabWidget>(QStringLiteral("PageControl1")); }
    int CurrentPage() const { return Pages()->currentIndex(); }
    // Shows the page when it is not in front; controls are clicked only on the page in front.
    void GoToPage(int index) {
        if (CurrentPage() != index)
            ShowPage(index);
    }

    int K() const { return Form->LotoCols() - 1; }
    int Range() const { return Form->LotoCols() == 7 ? 43 : 31; }

    TCandidates Candidates() const {
        TCandidates c;
        for (int n = 1; n <= 43; ++n)
            c.SetState(n, !Toggle(n)->isHidden(), Toggle(n)->SWitch());
        return c;
    }

    // The listed combinations as the table's index keys, row by row.
    QVector<quint64> ListedKeys() const {
        QVector<quint64> keys;
        TResultTable* table = Form->ResultTable();
        for (int row = 1; row < table->GridRowCount(); ++row) {
            int numbers[TGame::MaxCount] = {};
            bool listed = true;
            for (int col = 1; col <= table->NumberCount() && listed; ++col) {
                numbers[col - 1] = table->Cell(col, row).toInt();
                listed = numbers[col - 1] != 0;
            }
            if (listed)
                keys << TCombinationIndex::Key(numbers, table->NumberCount());
        }
        return keys;
    }

    QStringList DataCells() const {
        TStringGrid* data = Grid("DataStringGrid");
        QStringList cells;
        for (int row = 0; row < data->RowCount(); ++row)
            for (int col = 0; col < data->ColCount(); ++col)
                cells << data->Cells(col, row);
        return cells;
    }

    void StartWindow() {
        Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        EXPECT_EQ(Form->NextResultRow(), 1);
    }

    // Starts a sequence in one of the states a player reaches: Loto 6 or Mini Loto, with all
    // numbers or with only a few candidates left, so that small sets get listed completely.
    void PrepareSequence() {
        const int preset = Pick(0, 3);
        if (preset == 1 || preset == 3)
            QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
        if (preset >= 2)
            ExcludeMany();
        if (Chance(50))
            Find<QCheckBox>(QStringLiteral("UsedPastDataCheckBox"))->setChecked(false);
    }

    void DoStep(TAction action) {
        switch (action) {
        case TAction::Page:
            ShowPage(Pick(0, 2));
            break;
        case TAction::Print:
            PrintPageInFront();
            break;
        case TAction::Start:
            ClickStart();
            break;
        case TAction::RunSeveral:
            RunSeveral();
            break;
        case TAction::Stop:
            ClickStop();
            break;
        case TAction::Clear:
            ClickClear();
            break;
        case TAction::GameSwitch:
            ClickGameSwitch();
            break;
        case TAction::Toggle:
            ClickOneToggle();
            break;
        case TAction::ExcludeMany:
            ExcludeMany();
            break;
        case TAction::IncludeAll:
            IncludeAll();
            break;
        case TAction::Type:
            TypePastData();
            break;
        case TAction::PastDataBox:
            ClickPastDataBox();
            break;
        case TAction::Wait:
            QTest::qWait(Pick(1, 8));
            break;
        case TAction::WaitForEnd:
            WaitForEnd();
            break;
        case TAction::Close:
            CloseAndRestart();
            break;
        }
    }

    // Prints the table in front as the print button does, on a recording canvas; on the
    // exclusion page the print button is disabled and there is nothing to print.
    void PrintPageInFront() {
        const int page = CurrentPage();
        auto* print = Find<QToolButton>(QStringLiteral("PrintSpeedButton"));
        ASSERT_EQ(print->isEnabled(), page != 2);
        if (page == 2)
            return;
        TStringGrid* grid = Grid(page == 0 ? "CalculateStringGrid" : "DataStringGrid");
        const QString title = PrintTitle(page == 0 ? TPrintKind::Results : TPrintKind::PastData,
                                         QDateTime::currentDateTime());
        TRecordingCanvas canvas(600, 600, 50);
        PrintStringGrid(*grid, title, canvas);

        EXPECT_EQ(canvas.Calls.count(QStringLiteral("BeginDoc")), 1);
        EXPECT_EQ(canvas.Calls.count(QStringLiteral("EndDoc")), 1);
        EXPECT_EQ(canvas.Calls.count(QStringLiteral("Abort")), 0);
        const int bodyRows = grid->RowCount() - 1;
        const int pages = (bodyRows + 39) / 40;
        EXPECT_EQ(canvas.Calls.count(QStringLiteral("NewPage")), std::max(0, pages - 1));
        // The texts in the order they were printed.
        QStringList texts;
        const QRegularExpression text(QStringLiteral("^Text -?\\d+ -?\\d+ (.*)$"),
                                      QRegularExpression::DotMatchesEverythingOption);
        for (const QString& call : canvas.Calls) {
            const QRegularExpressionMatch m = text.match(call);
            if (m.hasMatch())
                texts << m.captured(1);
        }
        // Page by page: the title, the headings, then the page's rows cell by cell, exactly as
        // the grid holds them (nothing can change the table while it is printed).
        int i = 0;
        int row = 1;
        for (int p = 1; p <= pages; ++p) {
            ASSERT_LT(i, texts.size());
            EXPECT_TRUE(texts[i++].startsWith(title));
            for (int col = 0; col < grid->ColCount(); ++col) {
                ASSERT_LT(i, texts.size());
                EXPECT_EQ(texts[i++], grid->Cells(col, 0));
            }
            for (int k = 0; k < 40 && row <= bodyRows; ++k, ++row) {
                for (int col = 0; col < grid->ColCount(); ++col) {
                    ASSERT_LT(i, texts.size());
                    EXPECT_EQ(texts[i++], grid->Cells(col, row)) << col << ", " << row;
                }
            }
        }
        EXPECT_EQ(i, texts.size());
    }

    void ClickStart() {
        GoToPage(0);
        if (HasFatalFailure())
            return;
        QPushButton* start = Button("CalculateBitBtn");
        const bool enabled = start->isEnabled();
        const int messages = Dialogs.Messages.size();
        const int beeps = Dialogs.Beeps;
        const qint64 possible = PossibleCombinations(Candidates().Count(), Form->LotoCols());
        QTest::mouseClick(start, Qt::LeftButton);
        if (!enabled) {
            ++FStats.RefusedWhileRunning;
            EXPECT_TRUE(Form->IsCalculating());
            EXPECT_EQ(Dialogs.Messages.size(), messages);
            return;
        }
        if (Dialogs.Messages.size() > messages) {
            // Refused: every combination the candidates allow is listed already.
            ++FStats.StartsRefused;
            EXPECT_EQ(Dialogs.Messages.last(), AllListed);
            EXPECT_EQ(Dialogs.Beeps, beeps + 1);
            EXPECT_FALSE(Form->IsCalculating());
            EXPECT_EQ(possible, Form->NextResultRow() - 1);
            EXPECT_EQ(ListedKeys().size(), possible);
        } else {
            ++FStats.RunsStarted;
            EXPECT_TRUE(Form->IsCalculating());
            EXPECT_FALSE(!Form->CalculateThread());
            EXPECT_LT(Form->NextResultRow() - 1, possible);
            ASSERT_TRUE(FRunHeld.tryAcquire(1, RunEndTimeoutMs)) << "the run did not start";
            FHeld = true;
        }
    }

    // A player who clicks start again each time a run has ended: the table grows past its
    // first rows.
    void RunSeveral() {
        for (int i = Pick(2, 12); i > 0 && !HasFatalFailure(); --i) {
            WaitForEnd();
            if (!HasFatalFailure())
                ClickStart();
        }
    }

    void ClickStop() {
        GoToPage(0);
        if (HasFatalFailure())
            return;
        QPushButton* halt = Button("HaltBitBtn");
        const bool enabled = halt->isEnabled();
        QTest::mouseClick(halt, Qt::LeftButton);
        if (enabled) {
            ++FStats.StopsDuringRun;
            // The run ends only through its end notification, which the event loop delivers.
            EXPECT_TRUE(Form->IsCalculating());
            ASSERT_FALSE(!Form->CalculateThread());
            EXPECT_TRUE(Form->CalculateThread()->isInterruptionRequested());
        }
    }

    void ClickClear() {
        GoToPage(0);
        if (HasFatalFailure())
            return;
        QPushButton* clear = Button("ClearBitBtn");
        const bool enabled = clear->isEnabled();
        const int next = Form->NextResultRow();
        const QVector<quint64> keys = ListedKeys();
        QTest::mouseClick(clear, Qt::LeftButton);
        if (enabled) {
            EXPECT_EQ(Form->NextResultRow(), 1);
            EXPECT_EQ(Form->ResultTable()->GridRowCount(), TResultTable::InitialRowCount);
            EXPECT_TRUE(ListedKeys().isEmpty());
        } else {
            ++FStats.RefusedWhileRunning;
            EXPECT_EQ(Form->NextResultRow(), next);
            EXPECT_EQ(ListedKeys(), keys);
        }
    }

    void ClickGameSwitch() {
        QPushButton* change = Button("Loto6AndMiniChange");
        const bool enabled = change->isEnabled();
        const int cols = Form->LotoCols();
        const int next = Form->NextResultRow();
        QTest::mouseClick(change, Qt::LeftButton);
        if (enabled) {
            EXPECT_EQ(Form->LotoCols(), cols == 7 ? 6 : 7);
            EXPECT_EQ(change->text(),
                      cols == 7 ? QStringLiteral("mini LOTO") : QStringLiteral("LOTO6"));
            EXPECT_EQ(Form->NextResultRow(), 1);
            for (int n = 1; n <= 43; ++n)
                EXPECT_FALSE(Toggle(n)->SWitch()) << n;
        } else {
            ++FStats.RefusedWhileRunning;
            EXPECT_EQ(Form->LotoCols(), cols);
            EXPECT_EQ(Form->NextResultRow(), next);
        }
    }

    // One click on a visible toggle button, the question (if any) answered at random.
    void ClickOneToggle() {
        GoToPage(2);
        if (HasFatalFailure())
            return;
        const int n = Pick(1, Range());
        TAlternateBtn* b = Toggle(n);
        const bool enabled = b->isEnabled();
        const bool wasOn = b->SWitch();
        const bool alternate = b->Alternate;
        const int next = Form->NextResultRow();
        const int questions = Dialogs.Questions.size();
        const bool answer = Chance(50);
        Dialogs.Answers = {answer};
        ClickToggle(n);
        Dialogs.Answers.clear();

        const bool canTry = enabled && (alternate || wasOn);
        const bool asked = canTry && next > 1;
        FStats.RefusedWhileRunning += enabled ? 0 : 1;
        FStats.Questions += asked ? 1 : 0;
        EXPECT_EQ(Dialogs.Questions.size(), questions + (asked ? 1 : 0)) << n;
        const bool changes = canTry && (!asked || answer);
        EXPECT_EQ(b->SWitch(), changes ? !wasOn : wasOn) << n;
        EXPECT_EQ(Form->NextResultRow(), changes ? 1 : next) << n;
    }

    // Switches numbers off (answering yes to clearing the results) until only a few candidates
    // are left: k to k + 3 of them.
    void ExcludeMany() {
        GoToPage(2);
        if (HasFatalFailure())
            return;
        const bool running = Form->IsCalculating();
        const int before = Candidates().Count();
        const int target = K() + Pick(0, 3);
        std::vector<int> numbers;
        for (int n = 1; n <= Range(); ++n)
            numbers.push_back(n);
        std::shuffle(numbers.begin(), numbers.end(), FRandom);
        for (int n : numbers) {
            if (Candidates().Count() <= target)
                break;
            if (Toggle(n)->SWitch())
                continue;
            Dialogs.Answers = {true};
            ClickToggle(n);
            Dialogs.Answers.clear();
            if (running)
                break; // one click is enough to see that the disabled buttons do nothing
        }
        EXPECT_EQ(Candidates().Count(), running ? before : std::min(before, target));
    }

    // Switches every number on again.
    void IncludeAll() {
        GoToPage(2);
        if (HasFatalFailure())
            return;
        const bool running = Form->IsCalculating();
        const int before = Candidates().Count();
        for (int n = 1; n <= Range(); ++n) {
            if (!Toggle(n)->SWitch())
                continue;
            Dialogs.Answers = {true};
            ClickToggle(n);
            Dialogs.Answers.clear();
        }
        EXPECT_EQ(Candidates().Count(), running ? before : Range());
    }

    // Types on the past-data page: a whole draw, or a few random keys.
    void TypePastData() {
        GoToPage(1);
        if (HasFatalFailure())
            return;
        const bool running = Form->IsCalculating();
        const QStringList before = DataCells();
        QString keys;
        if (Chance(50)) {
            std::vector<int> numbers;
            for (int n = 1; n <= Range(); ++n)
                numbers.push_back(n);
            std::shuffle(numbers.begin(), numbers.end(), FRandom);
            for (int i = 0; i < K(); ++i)
                keys += QString::number(numbers[i]) + QLatin1Char('\r');
        } else {
            const QString alphabet = QStringLiteral("0123456789\r\r\b");
            for (int i = Pick(1, 8); i > 0; --i)
                keys += alphabet[Pick(0, int(alphabet.size()) - 1)];
        }
        Type(keys);
        if (running) {
            ++FStats.RefusedWhileRunning;
            EXPECT_EQ(DataCells(), before);
        }
    }

    void ClickPastDataBox() {
        GoToPage(0);
        if (HasFatalFailure())
            return;
        auto* box = Find<QCheckBox>(QStringLiteral("UsedPastDataCheckBox"));
        const bool checked = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_NE(box->isChecked(), checked);
    }

    void WaitForEnd() {
        ReleaseRun();
        // Events are handled as they come (the run's new row, its end notification), without
        // the pauses of QTest::qWaitFor between them.
        QElapsedTimer waited;
        waited.start();
        while (Form->IsCalculating() && waited.elapsed() < RunEndTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(Form->IsCalculating()) << "the run did not end";
    }

    // Closes through the toolbar button (during a run too) and checks the saved file.
    void CloseAndCheckFile() {
        FStats.ClosesDuringRun += Form->IsCalculating() ? 1 : 0;
        // The close stops the run and waits for its end, which comes once the run goes on.
        ReleaseRun();
        const bool lt6 = Form->LotoCols() == 7;
        const int other =
            lt6 ? Form->PreservateData()->MinCount() : Form->PreservateData()->Lt6Count();
        // The store is the table's truth: what it holds is what the close must save.
        const int current = Form->PreservateData()->Count(Form->Game());
        QTest::mouseClick(Find<QToolButton>(QStringLiteral("CloseSpeedButton")), Qt::LeftButton);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_TRUE(!Form->CalculateThread() || Form->CalculateThread()->isFinished());
        std::unique_ptr<TPreservateData> saved;
        ASSERT_NO_THROW(saved = ReadStoreFile(DataPath()));
        EXPECT_EQ(saved->Lt6Count(), lt6 ? current : other);
        EXPECT_EQ(saved->MinCount(), lt6 ? other : current);
        Form.reset();
    }

    // A player closes the program and starts it again.
    void CloseAndRestart() {
        CloseAndCheckFile();
        if (!HasFatalFailure())
            StartWindow();
    }

    // What must hold after every step.
    void CheckInvariants() {
        ASSERT_TRUE(Form);
        for (const QString& error : Dialogs.Errors)
            EXPECT_EQ(error, RepeatedNumber);
        FStats.RepeatedNumbers += int(Dialogs.Errors.size());
        Dialogs.Errors.clear();
        const bool running = Form->IsCalculating();
        const int cols = Form->LotoCols();
        const int k = cols - 1;

        // The controls follow the run state and the page in front.
        EXPECT_EQ(Button("CalculateBitBtn")->isEnabled(), !running);
        EXPECT_EQ(Button("ClearBitBtn")->isEnabled(), !running);
        EXPECT_EQ(Button("HaltBitBtn")->isEnabled(), running);
        EXPECT_EQ(Button("Loto6AndMiniChange")->isEnabled(), !running);
        EXPECT_EQ(Grid("DataStringGrid")->Editable(), !running);
        EXPECT_EQ(Find<QToolButton>(QStringLiteral("PrintSpeedButton"))->isEnabled(),
                  CurrentPage() != 2);

        // The exclusion page: the game's numbers visible, the limit kept.
        int off = 0;
        for (int n = 1; n <= 43; ++n) {
            TAlternateBtn* b = Toggle(n);
            EXPECT_EQ(b->isEnabled(), !running) << n;
            EXPECT_EQ(b->isHidden(), cols == 6 && n > 31) << n;
            if (b->isHidden()) {
                EXPECT_FALSE(b->SWitch()) << n;
            } else if (b->SWitch()) {
                ++off;
            }
        }
        const int limit = cols == 7 ? 37 : 26;
        EXPECT_LE(off, limit);
        for (int n = 1; n <= 43; ++n)
            EXPECT_EQ(Toggle(n)->Alternate, off < limit) << n;
        const TCandidates candidates = Candidates();
        EXPECT_GE(candidates.Count(), k);

        // The result table: listed rows from row 1 on, each found by the index at its own row,
        // none twice, all of current candidates, counted at least once; empty rows below.
        TResultTable* table = Form->ResultTable();
        ASSERT_EQ(table->GridColCount(), cols + 1);
        const int rows = table->GridRowCount();
        EXPECT_EQ(Grid("CalculateStringGrid")->RowCount(), rows);
        int listed = 0;
        QSet<quint64> keys;
        for (int row = 1; row < rows; ++row) {
            int numbers[TGame::MaxCount] = {};
            int filled = 0;
            for (int col = 1; col <= k; ++col) {
                numbers[col - 1] = table->Cell(col, row).toInt();
                filled += numbers[col - 1] != 0 ? 1 : 0;
            }
            if (filled == 0) {
                EXPECT_TRUE(table->Cell(cols, row).isEmpty()) << "row " << row;
                continue;
            }
            ASSERT_EQ(filled, k) << "row " << row << " is partly filled";
            ASSERT_EQ(row, listed + 1) << "an empty row above row " << row;
            ++listed;
            for (int i = 0; i < k; ++i) {
                EXPECT_TRUE(candidates.IsCandidate(numbers[i]))
                    << "row " << row << " lists " << numbers[i];
                if (i > 0) {
                    EXPECT_LT(numbers[i - 1], numbers[i]) << "row " << row;
                }
            }
            EXPECT_EQ(table->Index().Row(numbers, k), row);
            const quint64 key = TCombinationIndex::Key(numbers, k);
            EXPECT_FALSE(keys.contains(key)) << "row " << row << " is listed twice";
            keys.insert(key);
            EXPECT_GE(table->Count(row), 1u) << "row " << row;
            EXPECT_FALSE(table->Cell(cols, row).isEmpty()) << "row " << row;
        }
        // A run in progress is held before its first draw: it has written nothing yet.
        EXPECT_EQ(running, FHeld);
        EXPECT_EQ(Form->NextResultRow(), listed + 1);
        EXPECT_GE(rows, Form->NextResultRow() + 1);
        EXPECT_GE(rows, listed + 2);
        EXPECT_GE(rows, TResultTable::InitialRowCount);
        FStats.LargestTable = std::max(FStats.LargestTable, listed);
    }

    std::mt19937 FRandom{BaseSeed};
    std::atomic<quint32> FClockTicks{0};
    // A run waits in the clock: it releases FRunHeld on arrival and takes FRunReleased to go on.
    QSemaphore FRunHeld;
    QSemaphore FRunReleased;
    bool FHeld = false;
    std::unique_ptr<TMockClock> FClock;
    TStressStats FStats;
};

TEST_F(RunStressTest, PlayerActionsDuringRunsKeepTheResultsConsistent) {
    THangGuard guard;
    QElapsedTimer elapsed;
    elapsed.start();
    // One sequence alone, to replay a failure.
    const QByteArray replay = qgetenv("KOROBIN_STRESS_SEED");
    std::vector<unsigned> seeds;
    if (!replay.isEmpty()) {
        seeds.push_back(replay.toUInt());
    } else {
        for (int s = 0; s < Sequences; ++s)
            seeds.push_back(BaseSeed + 7u * unsigned(s));
    }
    int sequences = 0;
    int steps = 0;
    for (unsigned seed : seeds) {
        if (elapsed.elapsed() >= TimeBudgetMs)
            break;
        const std::string sequence = "sequence with seed " + std::to_string(seed) +
                                     " (replay: KOROBIN_STRESS_SEED=" + std::to_string(seed) +
                                     " stress_tests)";
        SCOPED_TRACE(sequence);
        SeedSequence(seed);
        guard.Step("start of " + sequence);
        ASSERT_NO_FATAL_FAILURE(StartWindow());
        ASSERT_NO_FATAL_FAILURE(PrepareSequence());
        ASSERT_NO_FATAL_FAILURE(CheckInvariants());
        for (int step = 0; step < StepsPerSequence; ++step) {
            const TActionWeight& action = PickAction();
            std::string what = "step " + std::to_string(step) + ": ";
            what += action.Name;
            SCOPED_TRACE(what);
            std::string where = sequence;
            where += ", ";
            where += what;
            guard.Step(where);
            DoStep(action.Action);
            if (HasFailure())
                std::fprintf(stderr, "FAILED in the %s at %s\n", sequence.c_str(), what.c_str());
            ASSERT_FALSE(HasFailure());
            CheckInvariants();
            if (HasFailure())
                std::fprintf(stderr, "FAILED in the %s after %s\n", sequence.c_str(), what.c_str());
            ASSERT_FALSE(HasFailure());
            ++steps;
        }
        guard.Step("end of " + sequence);
        ASSERT_NO_FATAL_FAILURE(WaitForEnd());
        ASSERT_NO_FATAL_FAILURE(CheckInvariants());
        ASSERT_NO_FATAL_FAILURE(CloseAndCheckFile());
        ++sequences;
    }
    std::printf("%d sequences, %d steps: %d runs started, %d starts refused (all listed), %d "
                "stops during a run, %d clicks or keys refused during a run, %d closes during a "
                "run, %d questions, %d repeated numbers emptied, largest table %d rows\n",
                sequences, steps, FStats.RunsStarted, FStats.StartsRefused, FStats.StopsDuringRun,
                FStats.RefusedWhileRunning, FStats.ClosesDuringRun, FStats.Questions,
                FStats.RepeatedNumbers, FStats.LargestTable);
}
