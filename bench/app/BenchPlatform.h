// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Platform.h"

// The program's folder of a figure's run, for the double's lifetime: the data file is read from
// and written there.
class TBenchPlatform : public TPlatform {
public:
    explicit TBenchPlatform(QString dir) : FDir(std::move(dir)) { SetInstance(this); }
    ~TBenchPlatform() override { SetInstance(nullptr); }
    QString ExecutableDir() const override { return FDir; }

private:
    QString FDir;
};
