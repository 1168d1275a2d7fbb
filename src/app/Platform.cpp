// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

const TPlatform* Installed = nullptr;

class TRealPlatform final : public TPlatform {};

} // namespace

const TPlatform& TPlatform::Instance() {
    static const TRealPlatform real;
    return Installed ? *Installed : real;
}

void TPlatform::SetInstance(const TPlatform* platform) {
    Installed = platform;
}

QString TPlatform::ExecutableDir() const {
    return QCoreApplication::applicationDirPath();
}

qint64 TPlatform::FreeSpace(const QString& dir) const {
    QStorageInfo info(dir);
    if (!info.isValid() || !info.isReady())
        return -1;
    return info.bytesAvailable();
}

QSize TPlatform::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}

bool TPlatform::IsWritableDir(const QString& dir) const {
    // Ask the file system itself: a temporary file that can be created can also be renamed over
    // the data file.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".korobin-XXXXXX")));
    return probe.open();
}

bool TPlatform::IsInstalled() const {
    return QFileInfo::exists(
        QDir(ExecutableDir()).filePath(QStringLiteral("../share/korobin/installed")));
}

QString TPlatform::UserDataDir() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
