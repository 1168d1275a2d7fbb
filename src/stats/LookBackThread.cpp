// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LookBackThread.h"

#include "HandOver.h"

#include <QElapsedTimer>

namespace {

// Progress goes to the UI thread at most this often (about 30 times a second).
constexpr qint64 ProgressIntervalMs = 33;

} // namespace

TLookBackThread::TLookBackThread(TPastRows pastRows, const TGame& game, QObject* parent)
    : QThread(parent), FPastRows(std::move(pastRows)), FGame(game) {
    qRegisterMetaType<TLookBackResult>();
}

void TLookBackThread::run() {
    const int total = FPastRows.size();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    emit Progress(0, total);
    const TLookBackResult result = LookBack(FPastRows, FGame, [&](int done) {
        if (sinceProgress.elapsed() >= ProgressIntervalMs) {
            emit Progress(done, total);
            sinceProgress.restart();
        }
        return !isInterruptionRequested();
    });
    if (result.Complete) {
        emit Progress(total, total);
        // The page's slot takes the result over on the UI thread (TStatsPage::StartLookBack).
        ReleaseHandOver(this);
        emit Done(result);
    }
    // The run's end, taken over after wait() or by the delivery of finished.
    ReleaseHandOver(this);
}
