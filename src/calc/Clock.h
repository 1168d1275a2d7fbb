// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The system clock as the worker's seeding reads it: the time of day in UTC. Safe to call from
// any thread.
//
// Tests replace it with a clock of their own: a subclass that installs itself with SetInstance
// and puts the system clock back when it goes.
class TClock {
public:
    virtual ~TClock() = default;

    // Milliseconds since midnight, UTC: ((h * 60 + m) * 60 + s) * 1000 + ms.
    static quint32 MillisecondsSinceMidnightUtc();

protected:
    TClock() = default;

    // The time of day of this clock; called on the thread that asks (the worker's, in a run).
    virtual quint32 TimeOfDayMs() const = 0;

    // Makes clock (not owned) the clock in use; nullptr puts the system clock back.
    static void SetInstance(const TClock* clock);
    // Puts the system clock back when clock is the one in use; otherwise changes nothing.
    static void ResetInstance(const TClock* clock);
};
