// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shape/ShapeTable.h"

#include <QThread>

// Counts a TShapeTable off the UI thread: some tens of milliseconds for Loto 6, too long for a
// dialog that must stay responsive. It owns what it reads (k, the highest number, the candidates
// and the newest past draw, plain values taken at its construction) and hands its result back by
// a queued signal only; it never waits for the UI thread.
//
// Life: created on the UI thread, connected, then start(). requestInterruption() ends the count
// early, after which no result is emitted. Whoever owns it waits for it before it goes (the
// count ends within a few milliseconds of the request).
class TShapeTableThread : public QThread {
    Q_OBJECT
public:
    TShapeTableThread(int k, int highest, quint64 candidates, quint64 previous,
                      QObject* parent = nullptr);

signals:
    // The complete table, emitted as the run's last step.
    void Done(const TShapeTable& table);

protected:
    void run() override;

private:
    int FK;
    int FHighest;
    quint64 FCandidates;
    quint64 FPrevious;
};
