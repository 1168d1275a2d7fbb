// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program lingers after a close click, beside a bare Qt main window of the same size
// measured the same way in the same run. One line a figure, as "name: value unit".
//
// Each close is measured in a child process of this benchmark. The child starts as the program's
// main() does (application set-up, the window with its data file of 2,200 Loto 6 draws in a
// temporary folder, show, the event loop), waits for the first paint and half a second more, then
// clicks the close button and goes on as main() does until the process ends. It writes the
// moments of the click and of the steps of its end to stdout; the parent takes the moment at which
// it sees the child's end. All moments are read from the monotonic clock, which parent and child
// share, so the figures are:
// - close_to_exit: from the click to the end of the process as the parent sees it;
// - the steps of it: click to window hidden (the shut-down: the worker, storing and saving), hidden
//   to the end of the event loop, the window's destruction, the application object's destruction,
//   and what is left (returning from main, the process's own end).
// The same is measured for the window after a draw has been added to its past-data table, so that
// the data file is written at the close.
// The bare window is a QMainWindow of the window's client size with one tool button that closes
// it, under the same application set-up.
//
// The window runs on the platform of QT_QPA_PLATFORM, offscreen when it is not set; under a
// virtual X server: xvfb-run -a env QT_QPA_PLATFORM=xcb ./exit_bench

#include "BenchPlatform.h"
#include "History.h"
#include "app/Application.h"
#include "app/Main.h"
#include "app/Platform.h"
#include "store/DataTransfer.h"
#include "tables/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const ChildOption = "--exit-child";
constexpr int Repeats = 9;
constexpr int HistoryDraws = 2200;
constexpr int SettleMs = 500;

// Nanoseconds of the monotonic clock, the same in every process of the machine.
long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Mark(const char* step) {
    std::printf("%s %lld\n", step, Now());
    std::fflush(stdout);
}

// Marks the window's first paint and its hiding.
class TWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!Painted && event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { Painted = true; });
        if (event->type() == QEvent::Hide)
            Mark("hidden");
        return QObject::eventFilter(watched, event);
    }
};

// After the first paint and a while to settle, does what comes before the click, then clicks the
// close button.
void ClickWhenSettled(TWatch& watch, QAbstractButton* close,
                      const std::function<void()>& beforeClick) {
    auto* poll = new QTimer(close);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, close, [&watch, close, poll, beforeClick] {
        if (!watch.Painted)
            return;
        poll->stop();
        QTimer::singleShot(SettleMs, close, [close, beforeClick] {
            beforeClick();
            Mark("click");
            close->click();
        });
    });
    poll->start();
}

// Writes a draw into the first empty row of the past-data table.
void AddDraw(QWidget& window) {
    auto* grid = window.findChild<TStringGrid*>(QStringLiteral("DataStringGrid"));
    if (!grid)
        return;
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (grid->Cells(1, row).isEmpty()) {
            for (int col = 1; col <= 6; ++col)
                grid->SetCells(col, row, QString::number(col * 7));
            return;
        }
    }
}

// The program's main() with marks; kind "korobin", "edited" or "bare".
int RunChild(int argc, char** argv, const QString& kind, const QString& dir) {
    auto app = std::make_unique<QApplication>(argc, argv);
    SetUpApplication(*app);
    TBenchPlatform platform(dir);
    TWatch watch;
    int status = 0;
    {
        std::unique_ptr<QWidget> window;
        QAbstractButton* close = nullptr;
        if (kind == QLatin1String("bare")) {
            auto* bare = new QMainWindow;
            bare->resize(536, 348);
            close = new QToolButton(bare);
            close->setGeometry(0, 2, 23, 22);
            QObject::connect(close, &QAbstractButton::clicked, bare, &QWidget::close);
            window.reset(bare);
        } else {
            window = std::make_unique<TForm1>();
            close = window->findChild<QAbstractButton*>(QStringLiteral("CloseSpeedButton"));
        }
        if (!close)
            return 1;
        window->installEventFilter(&watch);
        window->show();
        // The draw goes into the table once the start-up has filled it.
        QWidget* shown = window.get();
        const bool edited = kind == QLatin1String("edited");
        ClickWhenSettled(watch, close, [edited, shown] {
            if (edited)
                AddDraw(*shown);
        });
        status = app->exec();
        Mark("loop_ended");
        window.reset();
        Mark("window_destroyed");
    }
    app.reset();
    Mark("application_destroyed");
    return status;
}

struct TExit {
    std::map<std::string, double> StepsMs;
    double TotalMs = -1;
};

// One child from its start to its end; TotalMs is -1 when it failed.
TExit MeasureChild(const QString& kind, const QString& dir) {
    TExit result;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildOption), kind, dir});
    if (!child.waitForStarted(10000) || !child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    const long long ended = Now();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return result;
    std::map<std::string, long long> marks;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            marks[parts[0].toStdString()] = parts[1].toLongLong();
    }
    const char* const order[] = {"click", "hidden", "loop_ended", "window_destroyed",
                                 "application_destroyed"};
    for (const char* step : order)
        if (!marks.count(step))
            return result;
    const auto ms = [](long long from, long long to) { return double(to - from) / 1e6; };
    result.StepsMs["shut_down"] = ms(marks["click"], marks["hidden"]);
    result.StepsMs["event_loop_end"] = ms(marks["hidden"], marks["loop_ended"]);
    result.StepsMs["window_destruction"] = ms(marks["loop_ended"], marks["window_destroyed"]);
    result.StepsMs["application_destruction"] =
        ms(marks["window_destroyed"], marks["application_destroyed"]);
    result.StepsMs["process_end"] = ms(marks["application_destroyed"], ended);
    result.TotalMs = ms(marks["click"], ended);
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void Figure(const std::string& name, double value, const char* unit) {
    std::printf("%s: %.1f %s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], ChildOption) == 0)
        return RunChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    std::map<QString, std::vector<TExit>> runs;
    // Taken in turns, so that a change of the machine's load falls on both alike.
    for (int i = 0; i < Repeats; ++i) {
        for (const QString& kind :
             {QStringLiteral("korobin"), QStringLiteral("edited"), QStringLiteral("bare")}) {
            // Each child finds the same file of 2,200 draws.
            WriteHistory(dir.path(), HistoryDraws);
            const TExit exit = MeasureChild(kind, dir.path());
            if (exit.TotalMs < 0) {
                std::fprintf(stderr, "the %s child failed\n", qPrintable(kind));
                return 1;
            }
            runs[kind].push_back(exit);
        }
    }

    std::printf("platform: %s\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    std::map<QString, double> medians;
    const std::map<QString, std::string> prefixes = {
        {QStringLiteral("korobin"), "window_2200_draws_"},
        {QStringLiteral("edited"), "window_2200_draws_one_added_"},
        {QStringLiteral("bare"), "bare_main_window_"}};
    for (const auto& [kind, prefix] : prefixes) {
        std::vector<double> totals;
        std::map<std::string, std::vector<double>> steps;
        for (const TExit& exit : runs[kind]) {
            totals.push_back(exit.TotalMs);
            for (const auto& [step, value] : exit.StepsMs)
                steps[step].push_back(value);
        }
        medians[kind] = Median(totals);
        Figure(prefix + "close_to_exit", Median(totals), "ms");
        Figure(prefix + "close_to_exit_worst", *std::max_element(totals.begin(), totals.end()),
               "ms");
        for (const auto& [step, values] : steps) {
            std::string name = prefix + "step_";
            name += step;
            Figure(name, Median(values), "ms");
        }
    }
    const double bare = medians[QStringLiteral("bare")];
    Figure("close_to_exit_ratio_window_to_bare",
           bare > 0 ? medians[QStringLiteral("korobin")] / bare : 0, "x");
    Figure("close_to_exit_ratio_window_one_added_to_bare",
           bare > 0 ? medians[QStringLiteral("edited")] / bare : 0, "x");
    return 0;
}
