// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Platform.h"

#include <functional>

// A platform of the test's choosing, installed for the double's lifetime. Every answer is a
// field; an empty ExecutableDir or UserDataDir means the real one.
class TMockPlatform : public TPlatform {
public:
    TMockPlatform() { SetInstance(this); }
    ~TMockPlatform() override { SetInstance(nullptr); }

    TMockPlatform(const TMockPlatform&) = delete;
    TMockPlatform& operator=(const TMockPlatform&) = delete;

    QString ExecutableDir() const override {
        return Executable.isEmpty() ? TPlatform::ExecutableDir() : Executable;
    }
    qint64 FreeSpace(const QString& dir) const override {
        return FreeBytes ? FreeBytes(dir) : TPlatform::FreeSpace(dir);
    }
    QSize ScreenSize() const override { return Screen; }
    bool IsWritableDir(const QString& dir) const override {
        return WritableDir ? WritableDir(dir) : TPlatform::IsWritableDir(dir);
    }
    QString UserDataDir() const override {
        return UserData.isEmpty() ? TPlatform::UserDataDir() : UserData;
    }
    bool IsInstalled() const override { return Installed; }

    QString Executable;
    std::function<qint64(const QString&)> FreeBytes;
    QSize Screen{1024, 768};
    std::function<bool(const QString&)> WritableDir;
    QString UserData;
    bool Installed = false;
};
