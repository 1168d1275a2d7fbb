// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Random.h"

void SeedFromTimeOfDay(TRandomSource& random, quint32 msSinceMidnightUtc) {
    random.RandomSeed = msSinceMidnightUtc;
    random.RandomSeed = quint32(random.RandomInt(2147483647));
}
