// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Clock.h"

#include <QDateTime>

#include <atomic>

namespace {

std::atomic<const TClock*> Installed{nullptr};

} // namespace

quint32 TClock::MillisecondsSinceMidnightUtc() {
    if (const TClock* clock = Installed.load())
        return clock->TimeOfDayMs();
    return quint32(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

void TClock::SetInstance(const TClock* clock) {
    Installed.store(clock);
}

void TClock::ResetInstance(const TClock* clock) {
    Installed.compare_exchange_strong(clock, nullptr);
}
