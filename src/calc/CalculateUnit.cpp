#include "calc/CalculateUnit.h"

#include "calc/Clock.h"
#include "calc/DrawLoop.h"
#include "calc/ResultTable.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>

namespace {

// Count increments go to the UI thread at most this often (about 30 times a second).
constexpr qint64 BatchIntervalMs = 33;
// The clock is read once per this many listed draws, not after each.
constexpr int DrawsPerClockCheck = 64;

} // namespace

TCalculate::TCalculate(TPastRows pastRows, TCandidates candidates, int lotoCols,
                       TResultTable* calculateGrid, bool usePastData, int nextRow, QObject* parent)
    : QThread(parent), FPastRows(std::move(pastRows)), FCandidates(candidates), FLotoCols(lotoCols),
      FCalculateGrid(calculateGrid), FUsePastData(usePastData), FNextRow(nextRow) {
    qRegisterMetaType<QVector<QPair<int, quint64>>>();
    connect(this, &TCalculate::CountsRaised, calculateGrid, &TResultTable::RaiseCounts,
            Qt::QueuedConnection);
}

void TCalculate::SetFreeOnTerminate(bool freeOnTerminate) {
    if (freeOnTerminate && !FFreeConnection)
        FFreeConnection = connect(this, &QThread::finished, this, &QObject::deleteLater);
    else if (!freeOnTerminate && FFreeConnection)
        disconnect(FFreeConnection);
}

void TCalculate::run() {
    int combination[TCandidates::MaxNumber] = {};

    // The past rows and the candidates stay as they were at the start of the run, so the
    // weighted list is counted once, here.
    TDrawLoop draws(FCandidates, FPastRows, FLotoCols, FUsePastData, *FCalculateGrid);
    draws.Seed(MillisecondsSinceMidnightUtc());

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
        emit CountsRaised(batch);
        sinceBatch.restart();
    };

    // Too few candidates for a combination: nothing can be drawn. The calculation control
    // never starts such a run; ending at once keeps the draw from running dry.
    //
    // The look-ups read the result table's index from this thread. Nothing changes the listed
    // combinations while a run is in progress (see TResultTable::FindRow); the counts that
    // change meanwhile on the UI thread are never read here.
    bool isNew = false;
    if (draws.CanDraw()) {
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
    }

    // The last counts arrive before the new row: queued calls to the table run in order.
    handOver();

    // Read again before a new row is written: a request pending here discards the draw.
    if (isNew && !isInterruptionRequested()) {
        TResultTable* grid = FCalculateGrid;
        const int row = FNextRow;
        int nextRow = row;
        QMetaObject::invokeMethod(
            grid,
            [grid, row, &combination, &nextRow]() {
                nextRow = grid->AddCombination(row, combination);
            },
            Qt::BlockingQueuedConnection);
        FNextRow = nextRow;
    }

    emit Terminated();
}
