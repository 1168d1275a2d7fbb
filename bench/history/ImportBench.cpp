// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of a large import through the window, one line each as "name: value unit". For result
// files of 1,000,000 and 3,700,000 lines of six numbers (no heading; 3.7 M lines stay under the
// 64 MB cap), each in a child process that does nothing else:
// - the import as the player makes it (the window's import of the file, the question answered
//   with yes): its time from the call to the draws in the table and the data file written, the
//   longest stall of the UI thread's event loop meanwhile (a 1 ms timer), the part of it before
//   the question (the reading and the merge plan), and the peak memory (VmHWM) of the process;
// - the end asked for during the reading: SIGTERM half a second into the import, and the time
//   from the signal to the window closed, with the draws added (none expected).
// With --program <korobin executable>, the same end measured from outside on that program
// started with the file: SIGTERM one second after its start, the time until the process is gone,
// and its peak memory by then; this works for any build of the program, an older one too.
// The window runs on the platform of QT_QPA_PLATFORM, offscreen when it is not set.

#include "BenchPlatform.h"
#include "app/Application.h"
#include "app/Main.h"
#include "app/TerminationSignals.h"
#include "store/PreservateData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

const char* const ChildOption = "--import-child";
const char* const EndChildOption = "--end-child";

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

// Lines of six distinct numbers of 1 to 43, comma-separated, without a heading.
void WriteLines(const QString& path, int lines) {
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

// The longest gap between ticks of a 1 ms timer, from Start on.
class TStallMeter : public QObject {
public:
    void Start() {
        FClock.start();
        FLast = 0;
        FLongest = 0;
        FTick.setInterval(1);
        connect(&FTick, &QTimer::timeout, this, [this] { Tick(); });
        FTick.start();
    }
    // Counts the gap up to now as if the timer had ticked.
    void Tick() {
        const qint64 now = FClock.elapsed();
        FLongest = std::max(FLongest, now - FLast);
        FLast = now;
    }
    qint64 Longest() const { return FLongest; }

private:
    QElapsedTimer FClock;
    QTimer FTick;
    qint64 FLast = 0;
    qint64 FLongest = 0;
};

// Answers the import's question with yes whenever it is open; opened tells when it first is.
void AnswerQuestionsWithYes(QObject* owner, const std::function<void()>& opened) {
    auto* look = new QTimer(owner);
    QObject::connect(look, &QTimer::timeout, owner, [opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("はい(&Y)")) {
                opened();
                button->click();
                return;
            }
        }
    });
    look->start(20);
}

int ImportChild(int argc, char** argv, const QString& dir, const QString& file) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    TBenchPlatform platform(dir);
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    TStallMeter stalls;
    qint64 beforeQuestion = -1;
    QElapsedTimer clock;
    AnswerQuestionsWithYes(&form, [&] {
        if (beforeQuestion < 0) {
            stalls.Tick();
            beforeQuestion = stalls.Longest();
        }
    });
    stalls.Start();
    clock.start();
    form.ImportFile(file);
    stalls.Tick();
    const qint64 ms = clock.elapsed();
    std::printf("%lld %lld %lld %lld %d\n", static_cast<long long>(ms),
                static_cast<long long>(stalls.Longest()), static_cast<long long>(beforeQuestion),
                static_cast<long long>(PeakMemoryKb()), form.PreservateData()->Lt6Count());
    return 0;
}

int EndChild(int argc, char** argv, const QString& dir, const QString& file) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    TBenchPlatform platform(dir);
    TForm1 form;
    new TTerminationSignals(&form, [&form] { form.RequestEnd(); });
    form.show();
    QCoreApplication::processEvents();
    QElapsedTimer sinceSignal;
    QTimer::singleShot(500, &form, [&] {
        sinceSignal.start();
        ::raise(SIGTERM);
    });
    QTimer::singleShot(0, &form, [&] { form.ImportFile(file); });
    app.exec();
    // exec ends when the window has closed (the last window).
    std::printf("%lld %d\n", static_cast<long long>(sinceSignal.elapsed()),
                form.PreservateData() ? form.PreservateData()->Lt6Count() : 0);
    return 0;
}

QList<QByteArray> RunChild(const QString& option, const QString& dir, const QString& file) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {option, dir, file});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput().trimmed().split(' ');
}

// The program started with the file, ended by SIGTERM after a second: the time until it is gone
// and its peak memory.
void MeasureProgram(const QString& program, const QString& file, const QString& name) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("korobin"));
    QFile::copy(program, copy);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(copy, {file});
    if (!child.waitForStarted())
        return;
    const QString pid = QString::number(child.processId());
    QElapsedTimer clock;
    clock.start();
    qint64 peak = 0;
    while (clock.elapsed() < 1000) {
        peak = std::max(peak, PeakMemoryKb(pid));
        QThread::msleep(10);
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    while (child.state() != QProcess::NotRunning && sinceSignal.elapsed() < 120000) {
        peak = std::max(peak, PeakMemoryKb(pid));
        child.waitForFinished(10);
    }
    std::printf("%s_program_sigterm_to_end: %lld ms\n", qPrintable(name),
                static_cast<long long>(sinceSignal.elapsed()));
    std::printf("%s_program_peak_memory_until_end: %.1f MB\n", qPrintable(name), peak / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], ChildOption) == 0)
        return ImportChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], EndChildOption) == 0)
        return EndChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    const QString program = argc == 3 && qstrcmp(argv[1], "--program") == 0
                                ? QString::fromLocal8Bit(argv[2])
                                : QString();
    QTemporaryDir files;
    for (const int lines : {1000000, 3700000}) {
        const QString name = QStringLiteral("import_%1m_lines").arg(lines / 1000000.0);
        const QString file = files.filePath(QStringLiteral("%1.csv").arg(lines));
        WriteLines(file, lines);
        std::printf("%s_file_size: %.1f MB\n", qPrintable(name), QFile(file).size() / 1048576.0);
        if (!program.isEmpty()) {
            MeasureProgram(program, file, name);
            continue;
        }
        {
            QTemporaryDir dir;
            const QList<QByteArray> f =
                RunChild(QString::fromLatin1(ChildOption), dir.path(), file);
            if (f.size() == 5) {
                std::printf("%s_time_to_table_and_file: %s ms\n", qPrintable(name),
                            f[0].constData());
                std::printf("%s_longest_ui_stall: %s ms\n", qPrintable(name), f[1].constData());
                std::printf("%s_longest_ui_stall_before_question: %s ms\n", qPrintable(name),
                            f[2].constData());
                std::printf("%s_peak_memory: %.1f MB\n", qPrintable(name),
                            f[3].toLongLong() / 1024.0);
                std::printf("%s_draws_added: %s\n", qPrintable(name), f[4].constData());
            } else {
                std::printf("%s_import: failed\n", qPrintable(name));
            }
        }
        {
            QTemporaryDir dir;
            const QList<QByteArray> f =
                RunChild(QString::fromLatin1(EndChildOption), dir.path(), file);
            if (f.size() == 2) {
                std::printf("%s_sigterm_during_reading_to_closed: %s ms\n", qPrintable(name),
                            f[0].constData());
                std::printf("%s_sigterm_draws_added: %s\n", qPrintable(name), f[1].constData());
            } else {
                std::printf("%s_sigterm: failed\n", qPrintable(name));
            }
        }
        std::fflush(stdout);
    }
    return 0;
}
