#pragma once

#include <QtGlobal>
#include <functional>

// The time of day in UTC, in milliseconds since midnight: ((h * 60 + m) * 60 + s) * 1000 + ms.
// The worker seeds its random source from it. Safe to call from any thread.
quint32 MillisecondsSinceMidnightUtc();

// Replaces the system clock for tests; an empty function restores the system clock. The
// function is called on the thread that asks for the time (the worker's, during a run).
void SetClockForTesting(std::function<quint32()> clock);
