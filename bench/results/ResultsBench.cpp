// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the results features, one line each as "name: value unit":
// - a batch of 100 runs (Loto 6, every number a candidate, uniform and weighted) against an
//   empty result table and against one of 100,000 listed combinations: the processor time of
//   the drawing alone (the draw loop of the batch, without the thread: draw until a new
//   combination comes out, list it, go on), the wall time of the whole batch on the worker
//   thread with the table shown in a grid (each new row handed to the UI thread while the worker
//   waits), and the longest stall of the UI thread's event loop meanwhile, measured by a 1 ms
//   timer;
// - the prize check of 100,000 listed combinations against one draw: the check alone and the
//   whole command (the combinations read from the table, the check, the texts, the table showing
//   it in its grid);
// - the same against 2,200 past draws, and for comparison the check that compares each pair with
//   a population count.
// Times of single-threaded work are processor time of this thread, the median of several rounds.
// The grid runs on the platform of QT_QPA_PLATFORM, offscreen when it is not set.

#include "app/Application.h"
#include "calc/CalculateUnit.h"
#include "calc/Candidates.h"
#include "calc/DrawLoop.h"
#include "calc/ResultTable.h"
#include "calc/Selection.h"
#include "results/CheckDisplay.h"
#include "results/PrizeCheck.h"
#include "results/WinningDraw.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const TGame& Game = TGame::Loto6();
constexpr int K = 6;
constexpr int BatchRuns = 100;
constexpr int Listed = 100000;
constexpr int PastDraws = 2200;
constexpr int Rounds = 7;

volatile quint64 Sink = 0;

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The median processor time of work() in ms; prepare() runs before each round, untimed.
double MedianMs(
    const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        prepare();
        const qint64 start = ThreadCpuNs();
        work();
        times.push_back(double(ThreadCpuNs() - start) / 1e6);
    }
    return Median(times);
}

void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// `count` distinct combinations drawn uniformly from the seed.
QVector<QVector<int>> DistinctCombinations(int count, quint32 seed) {
    TRandomSource random;
    random.RandomSeed = seed;
    const TCandidates all;
    QSet<quint64> seen;
    QVector<QVector<int>> combinations;
    while (combinations.size() < count) {
        int draw[K];
        SelectUniform(random, all, Game, draw);
        const quint64 key = TCombinationIndex::Key(draw, K);
        if (!seen.contains(key)) {
            seen.insert(key);
            combinations.append(QVector<int>(draw, draw + K));
        }
    }
    return combinations;
}

void FillTable(TResultTable& table, const QVector<QVector<int>>& combinations) {
    table.Reset(Game);
    int next = 1;
    for (const QVector<int>& combination : combinations)
        next = table.AddCombination(next, combination.constData());
}

// The drawing of a batch without the thread: each run draws until a new combination, which is
// listed in the loop's own index.
void DrawBatch(const TResultTable& table, const TPastRows& past, bool usePastData) {
    TDrawLoop draws(TCandidates(), past, Game, usePastData, table.Index());
    draws.Seed(45296789);
    int combination[K];
    int next = table.GridRowCount();
    for (int run = 0; run < BatchRuns; ++run) {
        while (draws.Next(combination) >= 0) {
        }
        draws.List(combination, next++);
        Sink = Sink + quint64(combination[0]);
    }
}

struct TBatchFigures {
    double WallMs = 0;
    double LongestStallMs = 0;
    int Listed = 0;
};

// A whole batch on the worker thread, the table shown in the grid; the UI thread's event loop
// runs meanwhile, with a 1 ms timer whose longest gap is the longest stall.
TBatchFigures RunBatch(TResultTable& table, const TPastRows& past, bool usePastData) {
    int next = 1;
    while (next < table.GridRowCount() && !table.Cell(1, next).isEmpty())
        ++next;
    auto* worker = new TCalculate(past, TCandidates(), Game, table, usePastData, next);
    worker->SetRunCount(BatchRuns, 1000000000);
    TBatchFigures figures;
    bool ended = false;
    QElapsedTimer wall;
    QObject::connect(
        worker, &TCalculate::Terminated, &table,
        [&] {
            figures.WallMs = double(wall.nsecsElapsed()) / 1e6;
            figures.Listed = worker->ListedCount();
            ended = true;
        },
        Qt::BlockingQueuedConnection);
    worker->SetFreeOnTerminate(true);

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
    Spin(20);
    longest = 0;
    wall.start();
    worker->start();
    while (!ended)
        Spin(1);
    Spin(20);
    tick.stop();
    figures.LongestStallMs = double(longest) / 1e6;
    return figures;
}

void BatchFigures(TResultTable& table, TStringGrid& grid, const TPastRows& past) {
    const struct {
        const char* Name;
        int Listed;
    } tables[] = {{"empty_table", 0}, {"100000_listed", Listed}};
    const QVector<QVector<int>> combinations = DistinctCombinations(Listed, 777);
    for (const auto& t : tables) {
        for (bool usePastData : {false, true}) {
            const QByteArray suffix = QByteArray(t.Name) + (usePastData ? "_weighted" : "_uniform");
            FillTable(table, combinations.mid(0, t.Listed));
            LayoutCalculateGrid(grid, Game);
            Spin(50);
            Figure(("batch_100_runs_drawing_" + suffix).constData(),
                   MedianMs([&] { DrawBatch(table, past, usePastData); }), "ms");
            const TBatchFigures batch = RunBatch(table, past, usePastData);
            if (batch.Listed != BatchRuns)
                std::fprintf(stderr, "unexpected: the batch listed %d rows\n", batch.Listed);
            Figure(("batch_100_runs_wall_" + suffix).constData(), batch.WallMs, "ms");
            Figure(("batch_100_runs_longest_ui_stall_" + suffix).constData(), batch.LongestStallMs,
                   "ms");
        }
    }
}

// Each combination against each draw, one population count a pair.
int PairwiseBestMatches(const QVector<quint64>& combinations, const QVector<TPastDraw>& past) {
    int total = 0;
    for (quint64 combination : combinations) {
        int best = 0;
        for (const TPastDraw& draw : past)
            best = std::max(best, int(qPopulationCount(combination & draw.Numbers)));
        total += best;
    }
    return total;
}

void CheckFigures(TResultTable& table, const QVector<QVector<int>>& pastDraws) {
    FillTable(table, DistinctCombinations(Listed, 4711));
    Spin(50);
    const QVector<quint64> combinations = ListedCombinations(table);
    const TWinningDraw draw = MakeWinningDraw(Game, {2, 8, 10, 13, 27, 30}, {39});
    Figure("check_100000_listed_against_one_draw", MedianMs([&] {
               Sink = Sink + quint64(CheckAgainstDraw(Game, combinations, draw).Checked);
           }),
           "ms");
    Figure("check_100000_listed_against_one_draw_shown",
           MedianMs([&] { ShowDrawCheck(table, Game, draw); },
                    [&] {
                        table.RemoveCheck();
                        Spin(20);
                    }),
           "ms");

    QVector<int> tableRows;
    for (int row = 1; row <= pastDraws.size(); ++row)
        tableRows << row;
    const QVector<TPastDraw> past = PastDrawsOf(pastDraws, tableRows);
    Figure("check_100000_listed_against_2200_past_draws", MedianMs([&] {
               Sink = Sink + quint64(CheckAgainstPastDraws(Game, combinations, past).Checked);
           }),
           "ms");
    Figure("check_100000_listed_against_2200_past_draws_shown",
           MedianMs([&] { ShowHistoryCheck(table, Game, pastDraws, tableRows); },
                    [&] {
                        table.RemoveCheck();
                        Spin(20);
                    }),
           "ms");
    Figure("check_100000_listed_against_2200_past_draws_pairwise_popcount",
           MedianMs([&] { Sink = Sink + quint64(PairwiseBestMatches(combinations, past)); }), "ms");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);

    TResultTable table;
    TStringGrid grid;
    grid.SetGridModel(&table);
    grid.resize(528, 248);
    grid.show();
    Spin(100);

    const QVector<QVector<int>> pastDraws = DistinctCombinations(PastDraws, 2000);
    TPastRows past;
    for (const QVector<int>& draw : pastDraws)
        past.append(draw);

    BatchFigures(table, grid, past);
    CheckFigures(table, pastDraws);
    return 0;
}
