// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the whole program, one line each as "name: value unit":
// - the time from process start to the window shown, with a data file without draws and with one
//   of 2,200, 100,000 and 1,000,000 Loto 6 draws, beside a bare Qt main window of the window's
//   client size measured the same way in the same run (taken in turns with the window, so that a
//   change of the machine's load falls on both alike), and the ratio of the medians. Each is
//   measured in a child process of this benchmark that starts up exactly as the program's main()
//   does (application set-up, the window, show) with its data file in a temporary folder; the
//   child reports the first paint of the window, and the time is taken by the parent from just
//   before it starts the child. The same child also gives the time from the creation of the
//   application object to the first paint, and its peak memory (VmHWM) once the window has been
//   shown with every draw in its past-data table and has settled; the rise over the file without
//   draws is printed beside it;
// - the same time for the bare window showing one line of the window's Japanese text in the
//   window's font, beside the bare window: the floor of any window with text;
// - the peak memory of the program itself (the korobin executable, copied into a folder that
//   holds its data file), read from /proc once the program has settled: it has used no processor
//   time for half a second (its data file read, its window shown), and the rise over the program
//   with the file without draws;
// - the time to show the past-data table anew with 4,400 draws, as after an import of 2,200 draws
//   into a table of 2,200 (the draws added to the store, the table reloaded from it);
// - the longest stall of the UI thread's event loop while a run draws at full speed against a
//   result table of 100,000 listed combinations, measured by a 1 ms timer, with the same
//   figure for the idle window beside it and for a run that lists row 100,001. The runs are
//   started as the start button starts them, but directly: with the 9 candidates whose 84
//   combinations are all listed, the start button would refuse (it compares the possible
//   combinations with NextResultRow), and such a run draws until it is stopped. Last, the peak
//   memory of this process, which by then has shown the window with the 100,000 rows.
// The window runs on the platform of QT_QPA_PLATFORM, offscreen when it is not set.

#include "BenchPlatform.h"
#include "History.h"
#include "app/Application.h"
#include "app/CalculatePage.h"
#include "app/Main.h"
#include "app/Platform.h"
#include "calc/CalculateUnit.h"
#include "calc/Candidates.h"
#include "calc/ResultTable.h"
#include "controls/AlternateBtn.h"
#include "game/Game.h"
#include "store/PastDataModel.h"
#include "store/PreservateData.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int StartRepeats = 5;
constexpr int HistoryDraws = 2200;
constexpr int ListedCombinations = 100000;
// The run's candidates: 1 to 9, which allow 84 combinations, all of them listed, so the run
// draws listed combinations only until it is stopped.
constexpr int RunCandidates = 9;
constexpr int RunMs = 2000;
constexpr int IdleMs = 1000;

const char* const ChildOption = "--window-child";
const char* const BareChildOption = "--bare-child";
const char* const TextChildOption = "--text-child";
// The client size of the window, for the bare main window beside it.
constexpr int BareWidth = 536;
constexpr int BareHeight = 348;

// The peak resident set size of a process in kB, from /proc/<pid>/status; -1 when unknown.
qint64 PeakMemoryKb(const QString& pid = QStringLiteral("self")) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs the event loop for the given time.
void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds or the time is up; answers done().
template <class TDone> bool SpinUntil(TDone done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        Spin(1);
    return done();
}

// Sees the first paint of a window through. The window counts as shown once the paint event
// that drew it has been handled (the window's image has gone to the screen by then): the report
// is made at that moment, before anything else that waits in the event loop runs.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(std::function<void()> report) : FReport(std::move(report)) {}
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!FSeen && event->type() == QEvent::Paint) {
            FSeen = true;
            QTimer::singleShot(0, this, [this] {
                Painted = true;
                FReport();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FReport;
    bool FSeen = false;
};

// Reports on stdout "shown <ms from the application object to the first paint>" once window is
// painted, then, once filled() holds and the window has settled, "peak <kB>".
template <class TFilled>
int ReportWindow(QWidget& window, const QElapsedTimer& sinceApplication, TFilled filled) {
    TFirstPaint paint([&sinceApplication] {
        std::printf("shown %.3f\n", double(sinceApplication.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    });
    window.installEventFilter(&paint);
    window.show();
    if (!SpinUntil([&] { return paint.Painted; }, 60000))
        return 1;
    if (!SpinUntil(filled, 60000))
        return 1;
    Spin(500); // what follows the first paint (focus, tool tips, the other pages' layout)
    std::printf("peak %lld\n", static_cast<long long>(PeakMemoryKb()));
    std::fflush(stdout);
    window.close();
    return 0;
}

// The child: starts as the program does, with its data file of the given number of draws in dir;
// its memory is read once the past-data table holds every draw.
int RunWindowChild(int argc, char** argv, const QString& dir, int draws) {
    QElapsedTimer sinceApplication;
    sinceApplication.start();
    QApplication app(argc, argv);
    SetUpApplication(app);
    TBenchPlatform platform(dir);

    TForm1 form;
    const auto filled = [&form, draws] {
        const auto* grid = form.findChild<TStringGrid*>(QStringLiteral("DataStringGrid"));
        return grid && grid->RowCount() > draws && (draws == 0 || !grid->Cells(1, draws).isEmpty());
    };
    return ReportWindow(form, sinceApplication, filled);
}

// The bare window's child: a QMainWindow of the window's client size under the same set-up;
// with text, the same window showing one tab caption of the window in the window's font. The
// first line of Japanese text a process lays out and paints pays for the fonts (the font
// database, the fallback to a font that has the glyphs), which every window with text pays and
// the bare one does not.
int RunBareChild(int argc, char** argv, bool withText) {
    QElapsedTimer sinceApplication;
    sinceApplication.start();
    QApplication app(argc, argv);
    SetUpApplication(app);
    QMainWindow window;
    window.resize(BareWidth, BareHeight);
    if (withText) {
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPixelSize(12);
        window.setFont(font);
        auto* label = new QLabel(QStringLiteral("計算のページ"), &window);
        label->setGeometry(8, 8, 200, 20);
    }
    return ReportWindow(window, sinceApplication, [] { return true; });
}

// Start-up of a child process: the time from just before the start to the child's report of
// the first paint, the child's own time from its application object, and its peak memory.
struct TStart {
    double FromProcessStartMs = -1;
    double FromApplicationMs = -1;
    double PeakMb = -1;
};

enum class TChild { Window, Bare, BareWithText };

// The child of the window with its data file in dir of the given number of draws, or of the bare
// window, with or without its line of text.
TStart StartChild(TChild kind, const QString& dir = QString(), int draws = 0) {
    TStart result;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList arguments =
        kind == TChild::Window
            ? QStringList{QString::fromLatin1(ChildOption), dir, QString::number(draws)}
            : QStringList{
                  QString::fromLatin1(kind == TChild::Bare ? BareChildOption : TextChildOption)};
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray out;
    while (!out.contains("shown") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    result.FromProcessStartMs = double(t.nsecsElapsed()) / 1e6;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    out += child.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("shown "))
            result.FromApplicationMs = line.mid(6).toDouble();
        else if (line.startsWith("peak "))
            result.PeakMb = line.mid(5).toDouble() / 1024.0;
    }
    if (child.exitCode() != 0 || result.FromApplicationMs < 0)
        result.FromProcessStartMs = -1;
    return result;
}

// The processor time a process has used so far, in clock ticks; -1 when unknown.
qint64 ProcessorTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Behind the command's name in parentheses: state, then utime and stime as fields 12 and 13.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// The peak memory of the korobin executable itself, copied into dir beside its data file, once it
// has settled: it has used no processor time for half a second (at most 60 seconds after its
// start). -1 when it cannot be run or does not settle.
double ProgramPeakMb(const QString& dir) {
    const QString program = QDir(dir).filePath(QStringLiteral("korobin"));
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral(KOROBIN_EXECUTABLE), program))
        return -1;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {});
    if (!child.waitForStarted(10000))
        return -1;
    QElapsedTimer t;
    t.start();
    qint64 ticks = -1;
    int quiet = 0;
    while (quiet < 5 && t.elapsed() < 60000 && child.state() == QProcess::Running) {
        child.waitForFinished(100);
        const qint64 now = ProcessorTicks(child.processId());
        quiet = now >= 0 && now == ticks ? quiet + 1 : 0;
        ticks = now;
    }
    const qint64 kb = quiet >= 5 && child.state() == QProcess::Running
                          ? PeakMemoryKb(QString::number(child.processId()))
                          : -1;
    child.kill();
    child.waitForFinished();
    return kb < 0 ? -1 : double(kb) / 1024.0;
}

// The largest gap between two ticks of a 1 ms timer while the event loop runs for the given
// time, in ms.
double LongestGapMs(int ms) {
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    Spin(ms);
    tick.stop();
    return double(longest) / 1e6;
}

// The next combination of six numbers from 1 to 43 in lexicographic order; false after the last.
bool NextCombination(int* c) {
    int i = 5;
    while (i >= 0 && c[i] == 43 - (5 - i))
        --i;
    if (i < 0)
        return false;
    ++c[i];
    for (int j = i + 1; j < 6; ++j)
        c[j] = c[j - 1] + 1;
    return true;
}

bool AllCandidates(const int* c) {
    return std::all_of(c, c + 6, [](int n) { return n <= RunCandidates; });
}

// The past-data table filled anew after an import of 2,200 draws into a table of 2,200 (what the
// window does after the question is answered: the table emptied and loaded from the store of
// 4,400 draws), on a table shown on screen, until the event loop is idle again; the median of 9.
void MeasureTableRefresh() {
    TPreservateData store;
    std::mt19937 random(4400);
    std::vector<int> numbers(43);
    for (int i = 0; i < 2 * HistoryDraws; ++i) {
        for (int n = 0; n < 43; ++n)
            numbers[n] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), random);
        store.AddLt6(numbers.data());
    }
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        TPreservateData half;
        for (int i = 0; i < HistoryDraws; ++i) {
            int draw[6];
            store.GetLt6(i, draw);
            half.AddLt6(draw);
        }
        TPastDataModel model;
        TStringGrid grid;
        grid.SetGridModel(&model);
        grid.SetEditable(true);
        grid.SetCheckDuplicates(true);
        grid.resize(528, 292);
        grid.show();
        const int rowHeight = InitDataGridLayout(grid, TGame::Loto6());
        model.Show(&half, TGame::Loto6(), 11);
        grid.SetRowHeightsFrom(1, rowHeight);
        Spin(50);
        QElapsedTimer t;
        t.start();
        for (int i = HistoryDraws; i < 2 * HistoryDraws; ++i) {
            int draw[6];
            store.GetLt6(i, draw);
            half.AddLt6(draw);
        }
        model.Reload();
        QCoreApplication::processEvents();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    Figure("past_data_table_refresh_4400_draws", Median(times), "ms");
}

// The stall figures: the window with a result table of 100,000 listed combinations, of which the
// last 84 rows (the ones in view) are every combination of the candidates 1 to 9; a run is
// started as the start button starts one and stopped after RunMs.
void MeasureStalls() {
    QTemporaryDir dir;
    TBenchPlatform platform(dir.path());
    TForm1 form;
    form.show();
    if (!SpinUntil([&] { return form.isVisible(); }, 10000))
        return;
    Spin(200);

    // Numbers 10 to 43 switched off on the exclusion page while no result is listed.
    for (TAlternateBtn* b : form.AlternateButtons()) {
        if (b->Tag > RunCandidates)
            b->SetSWitch(true);
    }

    TResultTable* table = form.ResultTable();
    table->Reset(form.Game());
    int row = 1;
    int c[6] = {1, 2, 3, 4, 5, 6};
    const int others = ListedCombinations - 84;
    for (int listed = 0; listed < others && NextCombination(c);) {
        if (AllCandidates(c))
            continue;
        row = table->AddCombination(row, c);
        ++listed;
    }
    int d[6] = {1, 2, 3, 4, 5, 6};
    do {
        if (AllCandidates(d))
            row = table->AddCombination(row, d);
    } while (NextCombination(d) && d[0] <= RunCandidates - 5);
    form.CalculatePage()->SetNextResultRow(row);
    Spin(200);

    Figure("ui_longest_stall_idle_window", LongestGapMs(IdleMs), "ms");

    TCandidates candidates;
    for (const TAlternateBtn* b : form.AlternateButtons())
        candidates.SetState(b->Tag, !b->isHidden(), b->SWitch());
    bool ended = false;
    auto* worker = new TCalculate(TPastRows(), candidates, form.Game(), *table, true, row);
    QObject::connect(
        worker, &TCalculate::Terminated, &form, [&] { ended = true; },
        Qt::BlockingQueuedConnection);
    worker->SetFreeOnTerminate(true);
    worker->start();
    QTimer::singleShot(RunMs, worker, [worker] { worker->requestInterruption(); });
    const double stall = LongestGapMs(RunMs + 100);
    if (!SpinUntil([&] { return ended; }, 10000)) {
        std::fprintf(stderr, "the run did not end\n");
        return;
    }
    Spin(100);
    quint64 draws = 0;
    int nextRow = row;
    while (!table->Cell(1, nextRow).isEmpty())
        ++nextRow;
    for (int r = 1; r < nextRow; ++r)
        draws += table->Count(r) - 1;
    Figure("ui_longest_stall_run_against_100000_listed", stall, "ms");
    Figure("run_draws_per_second_against_100000_listed", double(draws) * 1000.0 / RunMs, "draws/s");
    if (nextRow != ListedCombinations + 1)
        std::fprintf(stderr, "unexpected: next result row %d\n", nextRow);

    // A run with every number a candidate finds a new combination at once: the new row goes
    // below the 100,000 listed ones and the table grows by a row.
    ended = false;
    worker = new TCalculate(TPastRows(), TCandidates(), form.Game(), *table, true, nextRow);
    QObject::connect(
        worker, &TCalculate::Terminated, &form,
        [&] {
            ended = true;
            if (!table->Cell(1, nextRow).isEmpty())
                ++nextRow;
        },
        Qt::BlockingQueuedConnection);
    worker->SetFreeOnTerminate(true);
    worker->start();
    const double newRowStall = LongestGapMs(500);
    if (!ended || nextRow != ListedCombinations + 2) {
        std::fprintf(stderr, "the run adding a row did not end as expected\n");
        return;
    }
    Figure("ui_longest_stall_run_adding_row_100001", newRowStall, "ms");
    Figure("peak_memory_window_with_100000_listed", double(PeakMemoryKb()) / 1024.0, "MB");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], ChildOption) == 0)
        return RunWindowChild(argc, argv, QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    if (argc == 2 && qstrcmp(argv[1], BareChildOption) == 0)
        return RunBareChild(argc, argv, false);
    if (argc == 2 && qstrcmp(argv[1], TextChildOption) == 0)
        return RunBareChild(argc, argv, true);

    QApplication app(argc, argv);
    SetUpApplication(app);

    struct TDataCase {
        const char* Suffix;
        int Draws;
        int Repeats;
    };
    const TDataCase cases[] = {
        {"no_draws", 0, StartRepeats},
        {"2200_draws", HistoryDraws, StartRepeats},
        {"100000_draws", 100000, StartRepeats},
        {"1000000_draws", 1000000, StartRepeats},
    };
    std::vector<double> bareTimes;
    double emptyPeak = -1;
    double emptyProgramPeak = -1;
    for (const TDataCase& c : cases) {
        QTemporaryDir dir;
        WriteHistory(dir.path(), c.Draws);
        std::vector<double> fromStart;
        std::vector<double> fromApplication;
        std::vector<double> bare;
        double peak = 0;
        for (int i = 0; i < c.Repeats; ++i) {
            const TStart b = StartChild(TChild::Bare);
            const TStart s = StartChild(TChild::Window, dir.path(), c.Draws);
            if (s.FromProcessStartMs < 0 || b.FromProcessStartMs < 0) {
                std::fprintf(stderr, "the window child failed\n");
                return 1;
            }
            bare.push_back(b.FromProcessStartMs);
            fromStart.push_back(s.FromProcessStartMs);
            fromApplication.push_back(s.FromApplicationMs);
            peak = std::max(peak, s.PeakMb);
        }
        bareTimes.insert(bareTimes.end(), bare.begin(), bare.end());
        const QByteArray suffix(c.Suffix);
        Figure(("window_shown_from_process_start_" + suffix).constData(), Median(fromStart), "ms");
        Figure(("window_shown_from_process_start_worst_" + suffix).constData(),
               *std::max_element(fromStart.begin(), fromStart.end()), "ms");
        Figure(("bare_main_window_shown_from_process_start_beside_" + suffix).constData(),
               Median(bare), "ms");
        Figure(("window_shown_ratio_to_bare_main_window_" + suffix).constData(),
               Median(fromStart) / Median(bare), "x");
        Figure(("window_shown_from_application_object_" + suffix).constData(),
               Median(fromApplication), "ms");
        Figure(("peak_memory_" + suffix).constData(), peak, "MB");
        const double programPeak = ProgramPeakMb(dir.path());
        Figure(("program_peak_memory_" + suffix).constData(), programPeak, "MB");
        if (c.Draws == 0) {
            emptyPeak = peak;
            emptyProgramPeak = programPeak;
        } else {
            Figure(("peak_memory_above_no_draws_" + suffix).constData(), peak - emptyPeak, "MB");
            Figure(("program_peak_memory_above_no_draws_" + suffix).constData(),
                   programPeak - emptyProgramPeak, "MB");
        }
    }
    Figure("bare_main_window_shown_from_process_start", Median(bareTimes), "ms");

    // The floor of every window with Japanese text: the bare window with one line of it, beside
    // the bare window.
    {
        std::vector<double> bare;
        std::vector<double> text;
        for (int i = 0; i < StartRepeats; ++i) {
            const TStart b = StartChild(TChild::Bare);
            const TStart t = StartChild(TChild::BareWithText);
            if (b.FromProcessStartMs < 0 || t.FromProcessStartMs < 0) {
                std::fprintf(stderr, "the bare window child failed\n");
                return 1;
            }
            bare.push_back(b.FromProcessStartMs);
            text.push_back(t.FromProcessStartMs);
        }
        Figure("bare_main_window_with_a_line_of_text_shown_from_process_start", Median(text), "ms");
        Figure("bare_main_window_with_a_line_of_text_ratio_to_bare_main_window",
               Median(text) / Median(bare), "x");
    }

    MeasureTableRefresh();
    MeasureStalls();
    return 0;
}
