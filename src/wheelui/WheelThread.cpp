// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelThread.h"

#include "Exception.h"
#include "HandOver.h"

TWheelThread::TWheelThread(TWheelRequest request, TWheelOptions options, QObject* parent)
    : QThread(parent), FRequest(std::move(request)), FOptions(options) {
    // Registered so TWheelProgress can pass through the queued Progress signal to the UI thread.
    qRegisterMetaType<TWheelProgress>();
}

TWheelThread::~TWheelThread() {
    // Stop comes before wait, so destruction does not sit out the search's time limit.
    Stop();
    wait();
    AcquireHandOver(this);
}

void TWheelThread::run() {
    TWheelControl control;
    control.Stop = &FStop;
    control.OnProgress = [this](const TWheelProgress& progress) { emit Progress(progress); };
    try {
        FResult = FindWheel(FRequest, FOptions, control);
        // FCompleted stays false on a failure, and FError says why.
        FCompleted = true;
    } catch (const Exception& e) {
        FError = e.Message();
    } catch (const std::bad_alloc&) {
        FError = QStringLiteral("メモリが不足しています");
    }
    // The outcome, taken over after wait().
    ReleaseHandOver(this);
}
