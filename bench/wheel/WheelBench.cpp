// SPDX-License-Identifier: GPL-3.0-or-later
// The wheels found for the cells of the table of best known coverings (coverings-records.tsv, see
// README.md): per cell our size, the best known size, the Schönheim bound, their ratio, the time
// at which the search first held a wheel of its final size and the time it ran. Then the figures
// of the goals, as "name: value unit": the share of cells with v <= 16 where we reach the best
// known size, and the mean ratio of our size to it for 17 <= v <= 25, both also by t, and the
// worst cells.
//
//   wheel_bench [--v A[-B]] [--k A[-B]] [--t A[-B]] [--seconds S] [--seed N] [--records FILE]
//
// Each cell runs FindWheel, proof included, for S seconds (3 unless given) of wall time, or
// less when the wheel reaches the bound. Wall time: run it on an otherwise idle core.

#include "wheel/WheelSearch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct TCell {
    int V = 0, K = 0, T = 0;
    int Record = 0, Bound = 0;
};

struct TOutcome {
    TCell Cell;
    int Size = 0;
    qint64 FoundMs = 0, ElapsedMs = 0;
    double Ratio() const { return static_cast<double>(Size) / Cell.Record; }
};

// A range "A" or "A-B"; the whole of int when empty.
bool ParseRange(const QString& text, int& low, int& high) {
    if (text.isEmpty()) {
        low = 0;
        high = 1000;
        return true;
    }
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = true;
    low = parts.value(0).toInt(&ok1);
    high = parts.size() > 1 ? parts.value(1).toInt(&ok2) : low;
    return ok1 && ok2 && parts.size() <= 2;
}

std::vector<TCell> ReadCells(const QString& path) {
    std::vector<TCell> cells;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cells;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        bool ok = fields.size() == 5;
        TCell cell;
        int* targets[] = {&cell.V, &cell.K, &cell.T, &cell.Record, &cell.Bound};
        for (int i = 0; ok && i < 5; ++i)
            *targets[i] = fields[i].toInt(&ok);
        if (ok) // the heading line is no cell
            cells.push_back(cell);
    }
    return cells;
}

void PrintSummary(const std::vector<TOutcome>& outcomes) {
    // By t, and overall (key 0).
    std::map<int, int> smallCells, smallRecords, largeCells;
    std::map<int, double> largeRatios;
    int below = 0;
    for (const TOutcome& o : outcomes) {
        below += o.Size < o.Cell.Record;
        for (const int key : {0, o.Cell.T}) {
            if (o.Cell.V <= 16) {
                ++smallCells[key];
                smallRecords[key] += o.Size <= o.Cell.Record;
            } else {
                ++largeCells[key];
                largeRatios[key] += o.Ratio();
            }
        }
    }
    std::printf("\n");
    for (const auto& [key, cells] : smallCells) {
        const QByteArray name = key == 0 ? QByteArray("record cells, v <= 16")
                                         : "record cells, v <= 16, t = " + QByteArray::number(key);
        std::printf("%s: %d of %d (%.1f %%)\n", name.constData(), smallRecords[key], cells,
                    100.0 * smallRecords[key] / cells);
    }
    for (const auto& [key, cells] : largeCells) {
        const QByteArray name =
            key == 0 ? QByteArray("mean ratio to record, 17 <= v <= 25")
                     : "mean ratio to record, 17 <= v <= 25, t = " + QByteArray::number(key);
        std::printf("%s: %.4f (%d cells)\n", name.constData(), largeRatios[key] / cells, cells);
    }
    std::printf("cells below the record: %d\n", below);

    std::vector<TOutcome> worst = outcomes;
    std::sort(worst.begin(), worst.end(),
              [](const TOutcome& a, const TOutcome& b) { return a.Ratio() > b.Ratio(); });
    std::printf("worst cells:\n");
    for (std::size_t i = 0; i < worst.size() && i < 12 && worst[i].Ratio() > 1.0; ++i)
        std::printf("  C(%d,%d,%d) = %d, record %d: ratio %.4f\n", worst[i].Cell.V, worst[i].Cell.K,
                    worst[i].Cell.T, worst[i].Size, worst[i].Cell.Record, worst[i].Ratio());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption vOption(QStringLiteral("v"), QString(), QStringLiteral("range"));
    const QCommandLineOption kOption(QStringLiteral("k"), QString(), QStringLiteral("range"));
    const QCommandLineOption tOption(QStringLiteral("t"), QString(), QStringLiteral("range"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QString(), QStringLiteral("s"),
                                     QStringLiteral("3"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("n"),
                                  QStringLiteral("1"));
    const QCommandLineOption records(QStringLiteral("records"), QString(), QStringLiteral("file"),
                                     QStringLiteral(KOROBIN_COVERING_RECORDS));
    parser.addOptions({vOption, kOption, tOption, seconds, seed, records});
    int vLow, vHigh, kLow, kHigh, tLow, tHigh;
    if (!parser.parse(app.arguments()) || !ParseRange(parser.value(vOption), vLow, vHigh) ||
        !ParseRange(parser.value(kOption), kLow, kHigh) ||
        !ParseRange(parser.value(tOption), tLow, tHigh)) {
        std::fprintf(stderr, "usage: wheel_bench [--v A[-B]] [--k A[-B]] [--t A[-B]] "
                             "[--seconds S] [--seed N] [--records FILE]\n");
        return 2;
    }
    const std::vector<TCell> cells = ReadCells(parser.value(records));
    if (cells.empty()) {
        std::fprintf(stderr, "no cells in %s\n", qPrintable(parser.value(records)));
        return 1;
    }

    TWheelOptions options;
    options.TimeLimitMs = static_cast<qint64>(parser.value(seconds).toDouble() * 1000);
    options.Seed = parser.value(seed).toULongLong();
    std::printf("seconds per cell: %.3f s\n", options.TimeLimitMs / 1000.0);
    std::printf("%3s %2s %2s %6s %6s %6s %7s %9s %9s %9s\n", "v", "k", "t", "ours", "record",
                "bound", "ratio", "found_ms", "total_ms", "ksteps/s");
    std::vector<TOutcome> outcomes;
    qint64 totalMs = 0;
    for (const TCell& cell : cells) {
        if (cell.V < vLow || cell.V > vHigh || cell.K < kLow || cell.K > kHigh || cell.T < tLow ||
            cell.T > tHigh)
            continue;
        TWheelRequest request;
        request.K = cell.K;
        request.Highest = 43;
        request.Guarantee = cell.T;
        for (int number = 1; number <= cell.V; ++number)
            request.Numbers.push_back(number);
        const TWheelResult result = FindWheel(request, options);
        TOutcome outcome;
        outcome.Cell = cell;
        outcome.Size = static_cast<int>(result.Lines.size());
        outcome.FoundMs = result.FoundMs;
        outcome.ElapsedMs = result.ElapsedMs;
        totalMs += result.ElapsedMs;
        outcomes.push_back(outcome);
        std::printf("%3d %2d %2d %6d %6d %6d %7.4f %9lld %9lld %9.0f%s\n", cell.V, cell.K, cell.T,
                    outcome.Size, cell.Record, cell.Bound, outcome.Ratio(),
                    static_cast<long long>(outcome.FoundMs),
                    static_cast<long long>(outcome.ElapsedMs),
                    static_cast<double>(result.Steps) /
                        static_cast<double>(std::max<qint64>(1, result.ElapsedMs)),
                    result.LowerBound != cell.Bound ? "  (bound differs from the table)" : "");
        std::fflush(stdout);
    }
    PrintSummary(outcomes);
    std::printf("total time: %.1f s\n", totalMs / 1000.0);
    return 0;
}
