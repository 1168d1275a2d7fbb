// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/WheelSearch.h"

#include <QMetaType>
#include <QString>
#include <QThread>
#include <atomic>

// The search of one wheel (FindWheel) off the UI thread. It owns its request and options, taken at
// its construction, and hands its progress back by a queued signal only: it never waits for the
// UI thread, so the UI thread may wait for it (wait()) at any time, also from a close.
//
// Life: created on the UI thread, connected, then start(). Stop() (中止, a close) ends the search
// within milliseconds once its first wheel is made; the best proven wheel so far is its result.
// The result or the failure is read once the thread has finished.
class TWheelThread final : public QThread {
    Q_OBJECT
public:
    TWheelThread(TWheelRequest request, TWheelOptions options, QObject* parent = nullptr);
    // Stops the search and waits for it.
    ~TWheelThread() override;

    // May be called from any thread, any number of times.
    void Stop() { FStop.store(true, std::memory_order_relaxed); }

    const TWheelRequest& Request() const { return FRequest; }
    // After the end: whether the search gave a wheel; its result, or why it failed.
    bool Completed() const { return FCompleted; }
    const TWheelResult& Result() const { return FResult; }
    const QString& Error() const { return FError; }

signals:
    // About ten times a second, and whenever a smaller wheel has been proven.
    void Progress(const TWheelProgress& progress);

protected:
    void run() override;

private:
    const TWheelRequest FRequest;
    const TWheelOptions FOptions;
    std::atomic<bool> FStop{false};
    bool FCompleted = false;
    TWheelResult FResult;
    QString FError;
};

Q_DECLARE_METATYPE(TWheelProgress)
