// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the generator, one line each as "name: value unit":
// - draws per second of the two selection methods (Loto 6, all 43 candidates; the weighted one
//   with 2,000 complete past rows);
// - draws per second of a run's loop (draw, look-up in the result table, count) with 0, 10,000
//   and 100,000 listed combinations;
// - the same loop with a look-up that builds a text key for every row and scans the table, at
//   1,000 and 10,000 listed combinations, and how many times faster the indexed loop is.
// Rates are per second of the benchmark thread's processor time, each the median of several
// rounds measured in turns with the figures it is compared with. The loops keep drawing after
// a new combination (a run would stop there), so that each figure is the cost of one draw
// against a table of the given size.

#include "calc/Candidates.h"
#include "calc/DrawLoop.h"
#include "calc/Random.h"
#include "calc/ResultTable.h"
#include "calc/Selection.h"
#include "tables/MemoryGrid.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

const TGame& Game = TGame::Loto6();
constexpr int LotoCols = 7;
constexpr int K = LotoCols - 1;

// Draws between two hand-overs of count increments: a run hands them over every 33 ms, some
// 50,000 draws at the rates measured here.
constexpr int DrawsPerBatch = 50000;

// Keeps the compiler from dropping the measured work.
volatile quint64 Sink = 0;

// Processor time of this thread in nanoseconds: the figures stay meaningful on a machine that
// is busy with other work, which would stretch wall-clock time.
qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Calls step() in growing batches until at least minMs of processor time have passed; returns calls
// per second of processor time.
template <class TStep> double Rate(TStep&& step, qint64 minMs) {
    const qint64 start = ThreadCpuNs();
    qint64 calls = 0;
    int batch = 1;
    qint64 elapsed = 0;
    while (elapsed < minMs * 1000000) {
        for (int i = 0; i < batch; ++i)
            step();
        calls += batch;
        if (batch < (1 << 16))
            batch *= 2;
        elapsed = ThreadCpuNs() - start;
    }
    return double(calls) * 1e9 / double(elapsed);
}

void Print(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
    std::fflush(stdout);
}

void PrintRatio(const char* name, double value) {
    std::printf("%s: %.3f ratio\n", name, value);
    std::fflush(stdout);
}

TPastRows PastRows(int count) {
    TRandomSource random;
    random.RandomSeed = 2000;
    const TCandidates all;
    TPastRows rows;
    for (int i = 0; i < count; ++i) {
        int draw[K];
        SelectUniform(random, all, Game, draw);
        rows.append(QVector<int>(draw, draw + K));
    }
    return rows;
}

// `count` distinct combinations, drawn uniformly.
QVector<QVector<int>> DistinctCombinations(int count) {
    TRandomSource random;
    random.RandomSeed = 777;
    const TCandidates all;
    QSet<quint64> seen;
    QVector<QVector<int>> combinations;
    while (combinations.size() < count) {
        int draw[K];
        SelectUniform(random, all, Game, draw);
        if (!seen.contains(TCombinationIndex::Key(draw, K))) {
            seen.insert(TCombinationIndex::Key(draw, K));
            combinations.append(QVector<int>(draw, draw + K));
        }
    }
    return combinations;
}

// The result table with the combinations listed in rows 1 to count.
void FillTable(TResultTable& table, const QVector<QVector<int>>& combinations) {
    table.Reset(Game);
    int nextRow = 1;
    for (const QVector<int>& combination : combinations)
        nextRow = table.AddCombination(nextRow, combination.constData());
}

// The same table as text cells.
void FillGrid(TMemoryGrid& grid, const QVector<QVector<int>>& combinations) {
    grid.SetColCount(LotoCols + 1);
    grid.SetRowCount(combinations.size() + 2);
    for (int row = 1; row <= combinations.size(); ++row) {
        grid.SetCells(0, row, QString::number(row));
        for (int i = 0; i < K; ++i)
            grid.SetCells(i + 1, row, QString::number(combinations[row - 1][i]));
        grid.SetCells(LotoCols, row, QStringLiteral("1"));
    }
}

// Look-up and count on text cells: the key of the draw and of every row built anew, rows
// scanned from the top.
bool TextScanCountIfListed(TMemoryGrid& grid, const int* combination) {
    QString key;
    for (int i = 0; i < K; ++i)
        key += QString::number(combination[i]);
    const int countCol = grid.ColCount() - 1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        QString rowKey;
        for (int col = 1; col < countCol; ++col) {
            const QString cell = grid.Cells(col, row);
            if (cell.isEmpty()) {
                rowKey.clear();
                break;
            }
            rowKey += cell;
        }
        if (rowKey == key) {
            grid.SetCells(countCol, row, QString::number(grid.Cells(countCol, row).toInt() + 1));
            return true;
        }
    }
    return false;
}

// The run's loop against the indexed table: draw, look up, count the listed ones locally.
class TIndexedLoop {
public:
    TIndexedLoop(const TResultTable& table, bool weighted, const TPastRows& pastRows)
        : FDraws(TCandidates(), pastRows, Game, weighted, table.Index()) {
        FDraws.Seed(12345);
    }

    void Step() {
        const int row = FDraws.Next(FCombination);
        if (row >= 0)
            ++FPending[row];
        // Increments are handed on (here: made into a batch and dropped) about as often as a
        // run hands them to the table.
        if (++FSinceBatch == DrawsPerBatch) {
            FSinceBatch = 0;
            FBatch.clear();
            for (auto it = FPending.cbegin(); it != FPending.cend(); ++it)
                FBatch.append(qMakePair(it.key(), it.value()));
            Sink = Sink + quint64(FBatch.size());
            FPending.clear();
        }
    }

private:
    TDrawLoop FDraws;
    QHash<int, quint64> FPending;
    QVector<QPair<int, quint64>> FBatch;
    int FSinceBatch = 0;
    int FCombination[K] = {};
};

// The loop with the look-up on text cells.
class TTextScanLoop {
public:
    explicit TTextScanLoop(const QVector<QVector<int>>& combinations) {
        FillGrid(FGrid, combinations);
        FRandom.RandomSeed = 99;
    }

    void Step() {
        SelectUniform(FRandom, FAll, Game, FCombination);
        Sink = Sink + (TextScanCountIfListed(FGrid, FCombination) ? 1 : 0);
    }

private:
    TMemoryGrid FGrid;
    TCandidates FAll;
    TRandomSource FRandom;
    int FCombination[K] = {};
};

struct TFigure {
    QByteArray Name;
    std::function<void()> Step;
    QVector<double> Rates;

    double Median() const {
        QVector<double> sorted = Rates;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Measures the figures in turns, round after round, so that whatever else the machine does
// spreads over all of them alike; each figure is the median of its rounds.
void Measure(QVector<TFigure>& figures, int rounds, qint64 msPerRound) {
    for (int round = 0; round < rounds; ++round) {
        for (TFigure& figure : figures)
            figure.Rates.append(Rate(figure.Step, msPerRound));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int Rounds = 5;
    constexpr qint64 MsPerRound = 400;
    const TCandidates all;
    const TPastRows pastRows = PastRows(2000);
    const TWeightTable weights(all, pastRows);

    TRandomSource random;
    random.RandomSeed = 1;
    int combination[K];
    QVector<TFigure> selection = {
        {"select_uniform_loto6_43",
         [&] {
             SelectUniform(random, all, Game, combination);
             Sink = Sink + quint64(combination[0]);
         },
         {}},
        {"select_weighted_loto6_43_2000_rows",
         [&] {
             SelectWeighted(random, weights, Game, combination);
             Sink = Sink + quint64(combination[0]);
         },
         {}},
    };
    Measure(selection, Rounds, MsPerRound);
    for (const TFigure& figure : selection)
        Print(figure.Name.constData(), figure.Median(), "draws/s");

    // Tables listing 0, 1,000, 10,000 and 100,000 combinations.
    const QVector<QVector<int>> combinations = DistinctCombinations(100000);
    const int sizes[] = {0, 1000, 10000, 100000};
    std::vector<std::unique_ptr<TResultTable>> tables;
    for (int size : sizes) {
        tables.push_back(std::make_unique<TResultTable>());
        FillTable(*tables.back(), combinations.mid(0, size));
    }
    std::vector<std::unique_ptr<TIndexedLoop>> loops;
    QVector<TFigure> loopFigures;
    for (bool weighted : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            if (sizes[i] == 1000 && weighted)
                continue;
            loops.push_back(std::make_unique<TIndexedLoop>(*tables[i], weighted, pastRows));
            TIndexedLoop* loop = loops.back().get();
            loopFigures.append({QByteArray("run_loop_") + (weighted ? "weighted" : "uniform") +
                                    "_listed_" + QByteArray::number(sizes[i]),
                                [loop] { loop->Step(); },
                                {}});
        }
    }
    Measure(loopFigures, Rounds, MsPerRound);
    QHash<QByteArray, double> rates;
    for (const TFigure& figure : loopFigures) {
        rates.insert(figure.Name, figure.Median());
        Print(figure.Name.constData(), figure.Median(), "draws/s");
    }
    PrintRatio("run_loop_uniform_listed_100000_vs_0",
               rates["run_loop_uniform_listed_100000"] / rates["run_loop_uniform_listed_0"]);
    PrintRatio("run_loop_weighted_listed_100000_vs_0",
               rates["run_loop_weighted_listed_100000"] / rates["run_loop_weighted_listed_0"]);

    // The text-scanning loop is thousands of times slower; three longer rounds suffice.
    std::vector<std::unique_ptr<TTextScanLoop>> scans;
    QVector<TFigure> scanFigures;
    for (int listed : {1000, 10000}) {
        scans.push_back(std::make_unique<TTextScanLoop>(combinations.mid(0, listed)));
        TTextScanLoop* scan = scans.back().get();
        scanFigures.append({"text_scan_loop_uniform_listed_" + QByteArray::number(listed),
                            [scan] { scan->Step(); },
                            {}});
    }
    Measure(scanFigures, 3, 1000);
    for (int i = 0; i < 2; ++i) {
        const int listed = i == 0 ? 1000 : 10000;
        const double rate = scanFigures[i].Median();
        Print(scanFigures[i].Name.constData(), rate, "draws/s");
        const QByteArray ratio = "indexed_vs_text_scan_listed_" + QByteArray::number(listed);
        PrintRatio(ratio.constData(),
                   rates["run_loop_uniform_listed_" + QByteArray::number(listed)] / rate);
    }
    return 0;
}
