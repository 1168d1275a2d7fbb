// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the statistics page, one line each as "name: value unit", from 2,200 past draws
// (drawn uniformly, as real draws are) of Loto 6 and of Mini Loto, with every number a
// candidate:
// - recomputing the page's figures and the data of its table and chart: ComputeStatsFigures
//   and the texts of every row (goal: under 5 ms);
// - the same through the page itself, TStatsPage::SetData with the draws unchanged and other
//   candidates, as the window calls it after a switch on the exclusion page (the widgets
//   updated, painting left to the event loop);
// - the look back over all 2,200 draws on this one thread (goal: under 2 s).
// Times are processor time of the benchmark thread, so that they stay meaningful on a machine
// busy with other work; each is the median of several rounds.
// The page runs on the platform of QT_QPA_PLATFORM, offscreen when it is not set.

#include "app/Application.h"
#include "calc/Candidates.h"
#include "calc/Random.h"
#include "game/Game.h"
#include "stats/LookBack.h"
#include "stats/NumberStats.h"
#include "stats/StatsPage.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int Draws = 2200;

// Keeps the compiler from dropping the measured work.
volatile double Sink = 0;

qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The median over rounds of the processor time of one call of step, in milliseconds; each
// round repeats step `repeat` times.
template <class TStep> double MedianMs(TStep&& step, int rounds, int repeat) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const qint64 start = ThreadCpuNs();
        for (int i = 0; i < repeat; ++i)
            step();
        times.push_back(double(ThreadCpuNs() - start) / 1e6 / repeat);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Print(const QString& name, double value, const char* unit) {
    std::printf("%s: %.3f %s\n", name.toUtf8().constData(), value, unit);
    std::fflush(stdout);
}

TPastRows UniformDraws(const TGame& game, int count) {
    TRandomSource random;
    random.RandomSeed = 2200;
    TPastRows rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVector<int> row;
        while (row.size() < game.Count()) {
            const int n = random.RandomInt(game.Highest()) + 1;
            if (!row.contains(n))
                row << n;
        }
        rows << row;
    }
    return rows;
}

void Measure(const TGame& game, const QString& gameName) {
    const TPastRows rows = UniformDraws(game, Draws);
    const TCandidates all = TCandidates::ForGame(game);
    TCandidates someOff = all;
    for (int number = 1; number <= 5; ++number)
        someOff.SetState(number * 3, true, true);

    Print(QStringLiteral("stats_figures_%1_%2").arg(gameName).arg(Draws),
          MedianMs(
              [&] {
                  const TStatsFigures figures = ComputeStatsFigures(game, all, rows);
                  for (const TNumberFigures& f : figures.Numbers)
                      Sink = Sink + StatsRowTexts(figures, f.Number, TStatsText::Shown).size();
              },
              15, 20),
          "ms");

    TStatsPage page;
    page.resize(536, 300);
    page.SetData(game, all, rows);
    bool flip = false;
    Print(QStringLiteral("stats_page_set_data_%1_%2").arg(gameName).arg(Draws),
          MedianMs(
              [&] {
                  flip = !flip;
                  page.SetData(game, flip ? someOff : all, rows);
              },
              15, 20),
          "ms");

    Print(QStringLiteral("look_back_%1_%2").arg(gameName).arg(Draws),
          MedianMs([&] { Sink = Sink + LookBack(rows, game).WeightedMean(); }, 3, 1), "ms");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    Measure(TGame::Loto6(), QStringLiteral("loto6"));
    Measure(TGame::MiniLoto(), QStringLiteral("miniloto"));
    return 0;
}
