// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CalculateUnit.h"

#include "HandOver.h"
#include "calc/Clock.h"
#include "calc/DrawLoop.h"
#include "calc/ResultTable.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>

namespace {

// Count increments go to the UI thread at most this often (about 30 times a second).
constexpr qint64 BatchIntervalMs = 33;
// The clock is read once per this many listed draws, not after each.
constexpr int DrawsPerClockCheck = 64;

} // namespace

TCalculate::TCalculate(TPastRows pastRows, TCandidates candidates, const TGame& game,
                       TResultTable& resultTable, bool usePastData, int nextRow, QObject* parent)
    : QThread(parent), FPastRows(std::move(pastRows)), FCandidates(candidates), FGame(game),
      FListed(resultTable.Index()), FGeneration(resultTable.Generation()),
      FUsePastData(usePastData), FNextRow(nextRow) {
    qRegisterMetaType<QVector<QPair<int, quint64>>>();
    // Posted to the UI thread, never waited for: the table applies them in the order they were
    // handed over, counts before the new row, whenever its thread gets to them.
    connect(this, &TCalculate::CountsRaised, &resultTable, &TResultTable::RaiseCounts,
            Qt::QueuedConnection);
    connect(this, &TCalculate::CombinationFound, &resultTable, &TResultTable::ListCombination,
            Qt::QueuedConnection);
}

void TCalculate::SetFreeOnTerminate(bool freeOnTerminate) {
    if (freeOnTerminate && !FFreeConnection) {
        // finished is queued from the ending thread to this object's, the UI thread: the run
        // is over when it arrives.
        FFreeConnection = connect(this, &QThread::finished, this, [this] {
            AcquireHandOver(this);
            deleteLater();
        });
    } else if (!freeOnTerminate && FFreeConnection) {
        disconnect(FFreeConnection);
    }
}

void TCalculate::SetRunCount(int runs, qint64 remaining) {
    FRunCount = std::clamp(runs, 1, MaxRunCount);
    FRemaining = remaining;
}

void TCalculate::run() {
    int combination[TGame::MaxCount] = {};

    // The past rows and the candidates stay as they were at the start of the batch, so the
    // weighted list is counted once, here.
    TDrawLoop draws(FCandidates, FPastRows, FGame, FUsePastData, FListed);
    if (FFilter.IsActive())
        draws.SetFilter(FFilter);
    draws.Seed(TClock::MillisecondsSinceMidnightUtc());

    QHash<int, quint64> pending;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    int drawsSinceCheck = 0;
    const auto handOver = [&]() {
        if (pending.isEmpty())
            return;
        QVector<QPair<int, quint64>> batch;
        batch.reserve(pending.size());
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            batch.append(qMakePair(it.key(), it.value()));
        pending.clear();
        // The table's slot takes the batch over on the UI thread (TResultTable::RaiseCounts).
        ReleaseHandOver(batch.constData());
        emit CountsRaised(FGeneration, batch);
        sinceBatch.restart();
    };

    // A run that could list nothing would never end: the batch stops when what remains is listed.
    const int runs = FRemaining < 0 ? FRunCount : int(std::min<qint64>(FRunCount, FRemaining));
    // Too few candidates for a combination, or none that passes the filter: nothing can be
    // drawn. The calculation control never starts such a run; ending at once keeps the draw
    // from running dry.
    bool stopped = !draws.CanDraw();
    int listed = 0;
    // The first run draws even with a request pending, as a single run does; a later one starts
    // only when no request came during the run before.
    while (!stopped && listed < runs && (listed == 0 || !isInterruptionRequested())) {
        bool isNew = false;
        for (;;) {
            const int row = draws.Next(combination);
            if (row < 0) {
                isNew = true;
                break;
            }
            ++pending[row];
            if (++drawsSinceCheck >= DrawsPerClockCheck) {
                drawsSinceCheck = 0;
                if (sinceBatch.elapsed() >= BatchIntervalMs)
                    handOver();
            }
            // The terminate request is read after a listed draw; the draw has been counted.
            if (isInterruptionRequested())
                break;
        }

        // The last counts arrive before the new row: queued calls to the table run in order.
        handOver();

        // Read again before a new row is written: a request pending here discards the draw.
        if (!isNew || isInterruptionRequested()) {
            stopped = true;
            break;
        }
        const QVector<int> found(combination, combination + FGame.Count());
        // The table's slot takes the numbers over on the UI thread (TResultTable::ListCombination).
        ReleaseHandOver(found.constData());
        emit CombinationFound(FGeneration, FNextRow, found);
        // The following runs of the batch find the new row in their look-ups.
        draws.List(combination, FNextRow);
        ++FNextRow;
        FListedCount.store(++listed);
    }
    FRanOut.store(!stopped && listed == runs && runs < FRunCount);

    emit Terminated();
    // The run's end, taken over after wait() (TCalculatePage::WaitForWorkers) or by the delivery
    // of finished (SetFreeOnTerminate).
    ReleaseHandOver(this);
}
