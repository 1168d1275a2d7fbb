// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the data file with 1,000,000 Loto 6 draws (the draws of app_bench's file), one line
// each as "name: value unit", each the median of several rounds, as wall-clock time and as the
// benchmark thread's processor time (which a machine busy with other work does not stretch):
// - making the file's bytes (WriteStoreBytes), and the same with the writer that hands a device
//   one value at a time, as the file was first written; whether both give the same bytes;
// - reading the store from the bytes in memory (ReadStoreBytes), from a QBuffer in blocks
//   (ReadStoreDevice) and from the file on disk, in the system's cache (ReadStoreFile);
// - writing the file (WriteStoreFile: the bytes, a new file beside the old one, its flush to the
//   disk, the rename), beside the disk's own time for the same bytes: one write of them into a
//   new file and its flush;
// - the save at a close (SaveStoreAtExit) when nothing changed (the file is compared, not
//   written) and after a draw was added or taken out (the file is written).
// The files go into a temporary folder in the current folder, so that the flush is the disk's;
// run it from a folder on the disk in question. An optional argument sets the number of draws.

#include "ByteWiseStoreWriter.h"
#include "History.h"
#include "game/Game.h"
#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int Rounds = 7;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void Figure(const QByteArray& name, double value, const char* unit) {
    std::printf("%s: %.1f %s\n", name.constData(), value, unit);
    std::fflush(stdout);
}

// Runs step the given number of rounds (before each, prepare, which is not timed) and prints the
// median wall-clock and processor times.
void Measure(const QByteArray& name, int rounds, const std::function<void()>& step,
             const std::function<void()>& prepare = {}) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        const double cpuStart = ThreadCpuMs();
        t.start();
        step();
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(ThreadCpuMs() - cpuStart);
    }
    Figure(name, Median(wall), "ms");
    Figure(name + "_cpu", Median(cpu), "ms");
}

// One write of the bytes into a new file and its flush to the disk.
void WriteAndFlush(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#endif
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int draws = argc > 1 ? std::max(0, atoi(argv[1])) : 1000000;
    const QByteArray suffix = "_" + QByteArray::number(draws) + "_draws";
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("store_bench-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder in the current folder\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));

    TPreservateData store;
    // The same draws as app_bench's data file.
    AddHistoryDraws(store, draws);

    QByteArray bytes;
    Measure("make_file_bytes" + suffix, Rounds, [&] { bytes = WriteStoreBytes(store); });
    QByteArray byteWise;
    Measure("make_file_bytes_one_value_a_device_call" + suffix, 3,
            [&] { byteWise = TByteWiseStoreWriter::FileBytes(store); });
    Figure("file_size" + suffix, double(bytes.size()) / (1 << 20), "MB");
    Figure("same_bytes_as_one_value_a_device_call", bytes == byteWise ? 1 : 0, "(1 = yes)");

    std::unique_ptr<TPreservateData> read;
    Measure("read_from_memory" + suffix, Rounds, [&] { read = ReadStoreBytes(bytes); });
    if (read->Lt6Count() != draws)
        std::fprintf(stderr, "read %d draws\n", read->Lt6Count());
    Measure("read_from_buffer_device" + suffix, Rounds, [&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        read = ReadStoreDevice(buffer);
    });
    WriteStoreFile(path, store);
    Measure("read_file" + suffix, Rounds, [&] { read = ReadStoreFile(path); });

    Measure("write_file" + suffix, Rounds, [&] { WriteStoreFile(path, store); });
    const QString plain = dir.filePath(QStringLiteral("plain"));
    Measure(
        "disk_write_and_flush_of_the_same_bytes", Rounds, [&] { WriteAndFlush(plain, bytes); },
        [&] { QFile::remove(plain); });

    const qint64 plenty = qint64(1) << 40;
    WriteStoreFile(path, store);
    Measure("save_at_close_nothing_changed" + suffix, Rounds,
            [&] { SaveStoreAtExit(store, path, plenty); });
    const int draw[6] = {1, 2, 3, 4, 5, 6};
    Measure(
        "save_at_close_one_draw_changed" + suffix, Rounds,
        [&] { SaveStoreAtExit(store, path, plenty); },
        [&] {
            // A draw more or less than the file holds, round by round.
            if (store.Lt6Count() == draws)
                store.AddLt6(draw);
            else
                store.Remove(TGame::Loto6(), draws);
        });
    return 0;
}
