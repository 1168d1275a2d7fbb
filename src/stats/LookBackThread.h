// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "stats/LookBack.h"

#include <QMetaType>
#include <QThread>

class TGame;

// The worker of one look back. It owns what it reads: the complete past rows and the game are
// taken at its construction, so nothing the UI thread does during the run can change them. It
// hands its progress and its result back by queued signals and touches nothing else.
//
// Life: created on the UI thread, connected, then start(). requestInterruption() ends the run
// after the draw being tried; an interrupted run emits no result.
class TLookBackThread : public QThread {
    Q_OBJECT
public:
    TLookBackThread(TPastRows pastRows, const TGame& game, QObject* parent = nullptr);

signals:
    // Draws tried so far out of all, at most about 30 times a second and once at the end.
    void Progress(int done, int total);
    // The result of a run that tried every draw, emitted as the run's last step.
    void Done(const TLookBackResult& result);

protected:
    void run() override;

private:
    TPastRows FPastRows;
    const TGame& FGame;
};

Q_DECLARE_METATYPE(TLookBackResult)
