// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeTableThread.h"

#include "HandOver.h"

TShapeTableThread::TShapeTableThread(int k, int highest, quint64 candidates, quint64 previous,
                                     QObject* parent)
    : QThread(parent), FK(k), FHighest(highest), FCandidates(candidates), FPrevious(previous) {
    qRegisterMetaType<TShapeTable>();
}

void TShapeTableThread::run() {
    const TShapeTable table = TShapeTable::Count(FK, FHighest, FCandidates, FPrevious,
                                                 [this] { return !isInterruptionRequested(); });
    if (table.IsComplete() && !isInterruptionRequested()) {
        // The receiving slot takes the table over on its own thread.
        ReleaseHandOver(this);
        emit Done(table);
    }
    // The run's end, taken over after wait().
    ReleaseHandOver(this);
}
