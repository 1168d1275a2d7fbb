// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the shape of a combination for Loto 6 (C(43, 6) = 6,096,454 combinations), one line
// each as "name: value unit":
// - the exact distributions of the six shapes over all combinations (counting formulas);
// - the table of the shapes of every combination of the candidates (goal with the distributions:
//   under 200 ms), with all 43 candidates and with five switched off, and its count of entries;
// - the count of a filter as one range changes: the sum's lower end stepped from 21 to 150 with
//   two other ranges on (goal: under 50 ms a count);
// - whether a filter leaves anything, when it leaves nothing (the check before a filtered run,
//   which then goes through every combination);
// - a run's loop (draw, look-up, the new combination listed) without a filter and with one that
//   keeps about 10% of the combinations, for both methods: draws handed out per second, the
//   draws made per second behind them, and the rate of listed rows against no filter.
// Times are processor time of the benchmark thread, each the median of several rounds.

#include "calc/Candidates.h"
#include "calc/DrawLoop.h"
#include "calc/Random.h"
#include "calc/ResultTable.h"
#include "calc/Selection.h"
#include "game/Game.h"
#include "shape/ShapeDistribution.h"
#include "shape/ShapeFilter.h"
#include "shape/ShapeTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int K = 6;
constexpr int Highest = 43;
const quint64 AllNumbers = (quint64(1) << (Highest + 1)) - 2;

// Keeps the compiler from dropping the measured work.
volatile qint64 Sink = 0;

qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The median over rounds of the processor time of one call of step, in milliseconds; each round
// repeats step `repeat` times.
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

void Print(const char* name, double value, const char* unit, int decimals = 3) {
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}

TPastRows PastRows(int count) {
    TRandomSource random;
    random.RandomSeed = 2000;
    const TCandidates all;
    TPastRows rows;
    for (int i = 0; i < count; ++i) {
        int draw[K];
        SelectUniform(random, all, TGame::Loto6(), draw);
        rows.append(QVector<int>(draw, draw + K));
    }
    return rows;
}

// Odd 3, and a sum around its middle just wide enough to keep about 10% of all combinations.
TShapeFilter TenPercentFilter(const TShapeTable& table) {
    TShapeFilter filter;
    filter.SetRange(TShape::Odd, 3, 3);
    for (int half = 0; half < 120; ++half) {
        filter.SetRange(TShape::Sum, 132 - half, 132 + half);
        if (table.PassCount(filter) * 10 >= table.Total())
            break;
    }
    return filter;
}

// A run's loop for `ms` of processor time from an empty result table: every draw that is not
// listed yet is listed, as the runs of a batch list them. Returns draws handed out and rows
// listed per second.
struct TLoopRates {
    double Draws = 0;
    double Rows = 0;
};
TLoopRates LoopRates(bool weighted, const TPastRows& pastRows, const TShapeFilter* filter,
                     qint64 ms) {
    const TResultTable table;
    TDrawLoop loop(TCandidates(), pastRows, TGame::Loto6(), weighted, table.Index());
    if (filter)
        loop.SetFilter(*filter);
    loop.Seed(12345);
    int combination[K];
    qint64 draws = 0;
    int rows = 0;
    const qint64 start = ThreadCpuNs();
    qint64 elapsed = 0;
    while (elapsed < ms * 1000000) {
        for (int i = 0; i < 4096; ++i) {
            if (loop.Next(combination) < 0)
                loop.List(combination, ++rows);
        }
        draws += 4096;
        elapsed = ThreadCpuNs() - start;
    }
    return {double(draws) * 1e9 / double(elapsed), double(rows) * 1e9 / double(elapsed)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TPastRows pastRows = PastRows(2000);
    const quint64 previous = NumberMask(pastRows.last());

    Print("shape_distributions_loto6",
          MedianMs(
              [&] {
                  for (TShape shape : AllShapes)
                      Sink = Sink + ExactDistribution(shape, K, Highest, previous).Total();
              },
              15, 20),
          "ms");

    TShapeTable table;
    Print("shape_table_loto6_43_candidates",
          MedianMs([&] { table = TShapeTable::Count(K, Highest, AllNumbers, previous); }, 7, 1),
          "ms");
    Print("shape_table_loto6_entries", double(table.Entries().size()), "entries", 0);
    quint64 fiveOff = AllNumbers;
    for (int number : {3, 14, 22, 35, 41})
        fiveOff &= ~(quint64(1) << number);
    Print("shape_table_loto6_38_candidates",
          MedianMs([&] { Sink = Sink + TShapeTable::Count(K, Highest, fiveOff, previous).Total(); },
                   7, 1),
          "ms");

    TShapeFilter changing;
    changing.SetRange(TShape::Odd, 2, 4);
    changing.SetRange(TShape::Consecutive, 0, 1);
    int low = 21;
    Print("shape_pass_count_loto6_range_change",
          MedianMs(
              [&] {
                  changing.SetRange(TShape::Sum, low, 243);
                  Sink = Sink + table.PassCount(changing);
                  low = low == 150 ? 21 : low + 1;
              },
              15, 130),
          "ms");

    TShapeFilter nothing;
    nothing.SetRange(TShape::Sum, 21, 21);
    nothing.SetRange(TShape::Odd, 0, 0);
    Print("shape_any_passes_loto6_none_pass",
          MedianMs([&] { Sink = Sink + AnyCombinationPasses(nothing, K, Highest, AllNumbers, 0); },
                   5, 1),
          "ms");

    const TShapeFilter tenPercent = TenPercentFilter(table);
    Print("shape_filter_share_loto6", 100.0 * double(table.PassCount(tenPercent)) / table.Total(),
          "%");

    const struct {
        bool Weighted;
        const char* Name;
    } methods[] = {{false, "uniform"}, {true, "weighted"}};
    for (const auto& m : methods) {
        // Each figure the median of five rounds taken in turns.
        std::vector<TLoopRates> plain;
        std::vector<TLoopRates> filtered;
        for (int round = 0; round < 5; ++round) {
            plain.push_back(LoopRates(m.Weighted, pastRows, nullptr, 400));
            filtered.push_back(LoopRates(m.Weighted, pastRows, &tenPercent, 400));
        }
        const auto median = [](std::vector<TLoopRates> rates, double TLoopRates::*field) {
            std::sort(
                rates.begin(), rates.end(),
                [field](const TLoopRates& a, const TLoopRates& b) { return a.*field < b.*field; });
            return rates[rates.size() / 2].*field;
        };
        const double plainDraws = median(plain, &TLoopRates::Draws);
        const double plainRows = median(plain, &TLoopRates::Rows);
        const double filteredDraws = median(filtered, &TLoopRates::Draws);
        const double filteredRows = median(filtered, &TLoopRates::Rows);
        const QByteArray prefix = QByteArray("draw_loop_") + m.Name;
        Print((prefix + "_no_filter").constData(), plainDraws, "draws/s", 0);
        Print((prefix + "_filter_10pct").constData(), filteredDraws, "draws/s", 0);
        Print((prefix + "_filter_10pct_made").constData(),
              filteredDraws * double(table.Total()) / double(table.PassCount(tenPercent)),
              "draws/s", 0);
        Print((prefix + "_no_filter_listed").constData(), plainRows, "rows/s", 0);
        Print((prefix + "_filter_10pct_listed").constData(), filteredRows, "rows/s", 0);
        Print((prefix + "_filter_10pct_listed_vs_no_filter").constData(), filteredRows / plainRows,
              "ratio");
    }
    return 0;
}
