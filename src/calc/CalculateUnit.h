// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/CombinationIndex.h"
#include "shape/ShapeFilter.h"

#include <QPair>
#include <QThread>
#include <QVector>
#include <atomic>

class TGame;
class TResultTable;

// The worker of one calculation. It draws combinations until it draws one that the result
// table does not list; every listed one it draws has its count raised on the way, and the new
// one is written into the next free row with the count 1. One run adds at most one row.
//
// A batch is several such runs in a row (SetRunCount). The random source is seeded once, at the
// start of the batch, and each following run goes on drawing from the same stream and the same
// draw loop, which knows the rows listed by the earlier runs: seeding again from a clock that has
// not moved would repeat the draws of the run before. A batch of one run is the plain run.
//
// The worker owns what it reads: at its construction it takes the candidates, the complete past
// rows, the game and a copy of the result table's index, so nothing that the UI thread does
// during the run can change what it reads. It changes the result table only through the UI
// thread, and never waits for it: count increments go over in batches, each new row and the end
// after them, all posted (queued) in that order. They carry the table's generation at
// construction, so the table drops them when it has been reset or changed in the meantime.
//
// Life: created on the UI thread and not started; the UI side connects Terminated (queued, with
// the result table as the receiving context so that it arrives after the run's last row), may
// call SetFreeOnTerminate(true), then start(). The stop button calls requestInterruption(), which
// the run reads after a draw that was already listed and before it adds a new row; a batch reads
// it also after each new row, and ends there without a further draw.
class TCalculate : public QThread {
    Q_OBJECT
public:
    // nextRow: the row a new combination goes to (listed combinations + 1).
    TCalculate(TPastRows pastRows, TCandidates candidates, const TGame& game,
               TResultTable& resultTable, bool usePastData, int nextRow, QObject* parent = nullptr);

    // The most runs a batch may have.
    static constexpr int MaxRunCount = 100;

    // true: the object deletes itself (deleteLater on the UI thread) once its run is over.
    void SetFreeOnTerminate(bool freeOnTerminate);

    // Makes the worker's run a batch of `runs` runs (kept within 1 to MaxRunCount) that lists at
    // most `remaining` new rows: the combinations the candidates allow that the table does not yet
    // list. Once they are all listed no draw could end a further run. A negative `remaining`
    // sets no limit. Call before start(); without a call the worker makes one run, unlimited.
    void SetRunCount(int runs, qint64 remaining = -1);
    int RunCount() const { return FRunCount; }

    // Draws only combinations that pass the filter (TDrawLoop::SetFilter): the others are
    // dropped, neither listed nor counted. Call before start(); without a call, or with a filter
    // that has no range on, the run draws as it always has. The remaining count given to
    // SetRunCount is then that of the combinations that pass the filter.
    void SetFilter(const TShapeFilter& filter) { FFilter = filter; }

    // The rows the batch has handed to the table. Read it in the end notification or once the
    // thread has finished.
    int ListedCount() const { return FListedCount.load(); }
    // True when the batch ended short of its run count because every combination that remained
    // had been listed; false for a batch that ran all its runs or was stopped.
    bool RanOutOfCombinations() const { return FRanOut.load(); }

signals:
    // The end notification, emitted on the worker thread as the last step of the run, after
    // every change of the run has been handed over. Connect it queued, to run on the UI thread;
    // the worker does not wait for it.
    void Terminated();
    // A batch of count increments (row, increment) for the table of the given generation.
    void CountsRaised(quint64 generation, const QVector<QPair<int, quint64>>& increments);
    // The new combination for the row, for the table of the given generation.
    void CombinationFound(quint64 generation, int row, const QVector<int>& combination);

protected:
    void run() override;

private:
    TPastRows FPastRows;
    TCandidates FCandidates;
    const TGame& FGame;
    TCombinationIndex FListed;
    quint64 FGeneration;
    bool FUsePastData;
    int FNextRow;
    int FRunCount = 1;
    qint64 FRemaining = -1;
    TShapeFilter FFilter;
    std::atomic<int> FListedCount{0};
    std::atomic<bool> FRanOut{false};
    QMetaObject::Connection FFreeConnection;
};
