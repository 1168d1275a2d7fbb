#include "calc/Clock.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex ClockMutex;
std::function<quint32()> TestClock;

} // namespace

quint32 MillisecondsSinceMidnightUtc() {
    std::function<quint32()> clock;
    {
        QMutexLocker locker(&ClockMutex);
        clock = TestClock;
    }
    // Called outside the lock, so that a test clock may do anything, including asking the
    // clock again.
    if (clock)
        return clock();
    return quint32(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

void SetClockForTesting(std::function<quint32()> clock) {
    QMutexLocker locker(&ClockMutex);
    TestClock = std::move(clock);
}
