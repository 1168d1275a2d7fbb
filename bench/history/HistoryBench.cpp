// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the import of result files, one line each as "name: value unit":
// - the time to read a Shift_JIS result file of 2,200 Loto 6 draws with a heading and prize
//   columns (counts, quoted amounts) and to merge it into a table of 2,200 draws, 2,150 of which
//   are the file's first ones, so that 50 are new: reading (ReadResultFile), the merge
//   (PlanImport, ApplyImport into the store) and both together, each the median of several rounds
//   with the file in the system's cache. Times are the benchmark thread's processor time (its
//   reads from the cache included), so that they stay meaningful on a machine busy with other
//   work, which would stretch wall-clock time;
// - the time to merge the new draws into the store and show the past-data table's model again
//   from it (2,200 + 50 rows): the window's own table refresh, which also lays out and paints,
//   is not measured here;
// - the memory that reading a Shift_JIS file of 10 MB needs: the rise of the peak resident set
//   size (VmHWM) over the resident size before, in a child process that does nothing else, with
//   the file's size and the count of its draws beside it;
// - the same for files of 1,000,000 and 3,700,000 lines of six numbers without a heading (3.7 M
//   lines stay under the 64 MB cap): the time and peak memory of reading them, and of reading and
//   merging them (PlanImport and ApplyImport into an empty store), each in a child process. The
//   window's import of such files, its stalls and its end are import_bench's figures.

#include "game/Game.h"
#include "history/ImportPlan.h"
#include "history/ResultFile.h"
#include "store/PastDataModel.h"
#include "store/PreservateData.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const TGame& Game = TGame::Loto6();
constexpr int FileDraws = 2200;
constexpr int NewDraws = 50;
constexpr int Rounds = 21;
constexpr qint64 LargeFileBytes = qint64(10) << 20;
const char* const ChildOption = "--read-child";
const char* const MergeChildOption = "--merge-child";

QString Amount(qint64 yen) {
    QString digits = QString::number(yen);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return QLatin1Char('"') + digits + QLatin1Char('"');
}

// One line of an official-looking file: draw number, date, six numbers in ascending order,
// bonus, five prize counts, five amounts and the carry-over.
QString DrawLine(int drawNumber, QRandomGenerator& random, QVector<int>& numbers) {
    numbers.clear();
    while (numbers.size() < Game.Count() + 1) {
        const int n = random.bounded(1, Game.Highest() + 1);
        if (!numbers.contains(n))
            numbers.append(n);
    }
    const int bonus = numbers.takeLast();
    std::sort(numbers.begin(), numbers.end());
    QStringList fields{QString::number(drawNumber), QDate(2000, 10, 5)
                                                        .addDays(3 * qint64(drawNumber - 1))
                                                        .toString(QStringLiteral("yyyy/MM/dd"))};
    for (int n : numbers)
        fields.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    fields.append(QStringLiteral("%1").arg(bonus, 2, 10, QLatin1Char('0')));
    for (int tier = 0; tier < 5; ++tier)
        fields.append(QString::number(random.bounded(1, 200000) >> (4 * (4 - tier))));
    for (int tier = 0; tier < 5; ++tier)
        fields.append(Amount(qint64(1000) << (4 * (4 - tier))));
    fields.append(Amount(random.bounded(0, 1000000000)));
    return fields.join(QLatin1Char(','));
}

const char* const Heading = "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                            "1等口数,2等口数,3等口数,4等口数,5等口数,1等賞金,2等賞金,3等賞金,"
                            "4等賞金,5等賞金,キャリーオーバー";

// Writes a Shift_JIS file of draws until it has count draws or size bytes; answers the draws'
// numbers in file order.
TPastRows WriteResultFile(const QString& path, int count, qint64 size) {
    QRandomGenerator random(20001005u);
    QStringEncoder shiftJis("windows-31j");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(shiftJis.encode(QString::fromUtf8(Heading) + QStringLiteral("\r\n")));
    TPastRows rows;
    QVector<int> numbers;
    for (int d = 1; d <= count && file.size() < size; ++d) {
        file.write(shiftJis.encode(DrawLine(d, random, numbers) + QStringLiteral("\r\n")));
        rows.append(numbers);
    }
    return rows;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Processor time of this thread, and a stopwatch on it.
qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class TStopwatch {
public:
    void Start() { FStart = ThreadCpuNs(); }
    double Ms() const { return (ThreadCpuNs() - FStart) / 1e6; }

private:
    qint64 FStart = 0;
};

qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The child: reads the file and reports "<resident kB before> <peak kB after> <draws> <ms>".
int ReadChild(const QString& path) {
    const qint64 before = StatusKb("VmRSS:");
    TStopwatch timer;
    timer.Start();
    const TParsedDraws parsed = ReadResultFile(path, Game);
    const double ms = timer.Ms();
    std::printf("%lld %lld %lld %.1f\n", static_cast<long long>(before),
                static_cast<long long>(StatusKb("VmHWM:")),
                static_cast<long long>(parsed.Draws.size()), ms);
    return 0;
}

// The child: reads and merges the file into an empty store and reports
// "<resident kB before> <peak kB after> <draws added> <ms>".
int MergeChild(const QString& path) {
    const qint64 before = StatusKb("VmRSS:");
    TStopwatch timer;
    timer.Start();
    TPreservateData store;
    const TImportPlan plan = PlanImport(ReadResultFile(path, Game), store);
    const int added = ApplyImport(plan, store);
    const double ms = timer.Ms();
    std::printf("%lld %lld %d %.1f\n", static_cast<long long>(before),
                static_cast<long long>(StatusKb("VmHWM:")), added, ms);
    return 0;
}

// Lines of six distinct numbers of 1 to 43, comma-separated, without a heading.
void WriteNumberLines(const QString& path, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QRandomGenerator random(20240523u);
    QByteArray block;
    for (int i = 0; i < lines; ++i) {
        quint64 seen = 0;
        for (int k = 0; k < 6; ++k) {
            int n = 0;
            do
                n = random.bounded(1, 44);
            while ((seen >> n) & 1u);
            seen |= quint64(1) << n;
            block += QByteArray::number(n);
            block += k < 5 ? ',' : '\n';
        }
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
}

// Runs a child on path and prints its figures under name.
bool ChildFigures(const char* option, const QString& path, const QString& name) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4)
        return false;
    std::printf("%s_draws: %lld draws\n", qPrintable(name), figures[2].toLongLong());
    std::printf("%s_time: %.1f ms\n", qPrintable(name), figures[3].toDouble());
    std::printf("%s_peak_memory_rise: %.1f MB\n", qPrintable(name),
                (figures[1].toLongLong() - figures[0].toLongLong()) / 1024.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], ChildOption) == 0)
        return ReadChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], MergeChildOption) == 0)
        return MergeChild(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // 2,200 draws in the file; the table holds the first 2,150 (typed in reverse column order,
    // as a player may) and 50 draws of its own.
    const QString path = dir.filePath(QStringLiteral("loto6.csv"));
    const TPastRows fileRows = WriteResultFile(path, FileDraws, LargeFileBytes);
    TPastRows tableRows;
    for (int r = 0; r < FileDraws - NewDraws; ++r) {
        QVector<int> typed = fileRows[r];
        std::reverse(typed.begin(), typed.end());
        tableRows.append(typed);
    }
    for (int r = 0; r < NewDraws; ++r)
        tableRows.append({1 + r % 38, 2 + r % 38, 3 + r % 38, 4 + r % 38, 5 + r % 38, 6 + r % 38});

    std::vector<double> readMs, mergeMs, bothMs, transferMs;
    int added = 0;
    for (int round = 0; round < Rounds; ++round) {
        TPreservateData store;
        for (const QVector<int>& row : tableRows)
            store.Add(Game, row.constData());
        TStopwatch timer;
        timer.Start();
        const TParsedDraws parsed = ReadResultFile(path, Game);
        const double read = timer.Ms();
        timer.Start();
        const TImportPlan plan = PlanImport(parsed, store);
        ApplyImport(plan, store);
        const double merge = timer.Ms();
        readMs.push_back(read);
        mergeMs.push_back(merge);
        bothMs.push_back(read + merge);
        added = plan.NewCount();

        // The table after the merge: a view of the store, shown again from it.
        TPreservateData shown;
        for (const QVector<int>& row : tableRows)
            shown.Add(Game, row.constData());
        TPastDataModel model;
        model.Show(&shown, Game, 11);
        timer.Start();
        ApplyImport(plan, shown);
        model.Reload();
        transferMs.push_back(timer.Ms());
    }
    const qint64 fileBytes = QFile(path).size();
    std::printf("history_file_2200_sjis_size: %.1f KB\n", fileBytes / 1024.0);
    std::printf("history_new_draws_of_2200: %d draws\n", added);
    std::printf("history_read_2200_sjis: %.2f ms\n", Median(readMs));
    std::printf("history_merge_2200_into_2200: %.2f ms\n", Median(mergeMs));
    std::printf("history_read_and_merge_2200: %.2f ms\n", Median(bothMs));
    std::printf("history_table_reload_after_merge_2250: %.2f ms\n", Median(transferMs));

    // 10 MB: the same kind of lines, numbered on, read in a child process.
    const QString large = dir.filePath(QStringLiteral("large.csv"));
    WriteResultFile(large, INT_MAX, LargeFileBytes);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildOption), large});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::printf("history_peak_memory_read_10mb: failed\n");
        return 1;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4)
        return 1;
    const qint64 beforeKb = figures[0].toLongLong();
    const qint64 peakKb = figures[1].toLongLong();
    std::printf("history_file_10mb_size: %.1f MB\n", QFile(large).size() / 1048576.0);
    std::printf("history_draws_10mb: %lld draws\n", figures[2].toLongLong());
    std::printf("history_read_10mb_sjis: %.1f ms\n", figures[3].toDouble());
    std::printf("history_peak_memory_read_10mb: %.1f MB\n", (peakKb - beforeKb) / 1024.0);
    std::printf("history_peak_memory_read_10mb_process: %.1f MB\n", peakKb / 1024.0);
    std::fflush(stdout);

    for (const int lines : {1000000, 3700000}) {
        const QString name = QStringLiteral("history_%1m_lines").arg(lines / 1000000.0);
        const QString numbers = dir.filePath(QStringLiteral("%1.csv").arg(lines));
        WriteNumberLines(numbers, lines);
        std::printf("%s_file_size: %.1f MB\n", qPrintable(name), QFile(numbers).size() / 1048576.0);
        if (!ChildFigures(ChildOption, numbers, name + QStringLiteral("_read")) ||
            !ChildFigures(MergeChildOption, numbers, name + QStringLiteral("_read_and_merge")))
            return 1;
        QFile::remove(numbers);
    }
    return 0;
}
