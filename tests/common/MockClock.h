// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Clock.h"

#include <functional>

// A clock of the test's choosing, installed for the double's lifetime (a newer one replaces it).
// The function is called on the thread that asks for the time (the worker's, during a run).
class TMockClock : public TClock {
public:
    explicit TMockClock(quint32 ms) : TMockClock([ms] { return ms; }) {}
    explicit TMockClock(std::function<quint32()> timeOfDay) : FTimeOfDay(std::move(timeOfDay)) {
        SetInstance(this);
    }
    ~TMockClock() override { ResetInstance(this); }

    TMockClock(const TMockClock&) = delete;
    TMockClock& operator=(const TMockClock&) = delete;

protected:
    quint32 TimeOfDayMs() const override { return FTimeOfDay(); }

private:
    std::function<quint32()> FTimeOfDay;
};
