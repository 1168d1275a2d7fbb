#pragma once

#include "calc/Candidates.h"
#include "calc/CombinationIndex.h"

#include <QPair>
#include <QThread>
#include <QVector>

class TGame;
class TResultTable;

// The worker of one calculation. It draws combinations until it draws one that the result
// table does not list; every listed one it draws has its count raised on the way, and the new
// one is written into the next free row with the count 1. One run adds at most one row.
//
// The worker owns what it reads: at its construction it takes the candidates, the complete past
// rows, the game and a copy of the result table's index, so nothing that the UI thread does
// during the run can change what it reads. It changes the result table only through the UI
// thread: count increments go over in batches (queued), the new row while the worker waits for
// it. Both carry the table's generation at construction, so the table drops them when it has
// been reset or changed in the meantime.
//
// Life: created on the UI thread and not started; the UI side connects Terminated, may call
// SetFreeOnTerminate(true), then start(). The stop button calls requestInterruption(), which
// the run reads after a draw that was already listed and before it adds a new row.
class TCalculate : public QThread {
    Q_OBJECT
public:
    // nextRow: the row a new combination goes to (listed combinations + 1).
    TCalculate(TPastRows pastRows, TCandidates candidates, const TGame& game,
               TResultTable& resultTable, bool usePastData, int nextRow, QObject* parent = nullptr);

    // true: the object deletes itself (deleteLater on the UI thread) once its run is over.
    void SetFreeOnTerminate(bool freeOnTerminate);

signals:
    // The end notification, emitted on the worker thread as the last step of the run, after
    // every change of the run has been handed over. Connect it with
    // Qt::BlockingQueuedConnection so that it runs on the UI thread while the worker waits.
    void Terminated();
    // A batch of count increments (row, increment) for the table of the given generation.
    void CountsRaised(quint64 generation, const QVector<QPair<int, quint64>>& increments);
    // The new combination for the row, for the table of the given generation. Delivered while
    // the worker waits.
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
    QMetaObject::Connection FFreeConnection;
};
