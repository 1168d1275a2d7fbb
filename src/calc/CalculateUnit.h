#pragma once

#include "calc/Candidates.h"

#include <QPair>
#include <QThread>
#include <QVector>

class TResultTable;

// The worker of one calculation. It draws combinations until it draws one that the result
// table does not list; every listed one it draws has its count raised on the way, and the new
// one is written into row NextRow with the count 1. One run adds at most one row.
//
// The worker takes at its start what a run reads (the candidates, the complete past rows, the
// game), so it never reads a widget. It changes the result table only through the UI thread:
// count increments go over in batches (queued), the new row while the worker waits for it.
//
// Life: created on the UI thread and not started; the UI side connects Terminated, may call
// SetFreeOnTerminate(true), then start(). The stop button calls requestInterruption(), which
// the run reads after a draw that was already listed and before it adds a new row.
class TCalculate : public QThread {
    Q_OBJECT
public:
    TCalculate(TPastRows pastRows, TCandidates candidates, int lotoCols,
               TResultTable* calculateGrid, bool usePastData, int nextRow,
               QObject* parent = nullptr);

    // true: the object deletes itself (deleteLater on the UI thread) once its run is over.
    void SetFreeOnTerminate(bool freeOnTerminate);

    // The row a new combination goes to; advanced when the run adds a row.
    int NextRow() const { return FNextRow; }

signals:
    // The end notification, emitted on the worker thread as the last step of the run, after
    // every change of the run has been handed over. Connect it with
    // Qt::BlockingQueuedConnection so that it runs on the UI thread while the worker waits.
    void Terminated();
    // A batch of count increments (row, increment); connected to the result table's
    // RaiseCounts through a queued connection.
    void CountsRaised(const QVector<QPair<int, quint64>>& increments);

protected:
    void run() override;

private:
    TPastRows FPastRows;
    TCandidates FCandidates;
    int FLotoCols;
    TResultTable* FCalculateGrid;
    bool FUsePastData;
    int FNextRow;
    QMetaObject::Connection FFreeConnection;
};
