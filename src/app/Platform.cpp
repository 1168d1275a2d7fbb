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

QString RealExecutableDir() {
    return QCoreApplication::applicationDirPath();
}

qint64 RealFreeSpace(const QString& dir) {
    QStorageInfo info(dir);
    if (!info.isValid() || !info.isReady())
        return -1;
    return info.bytesAvailable();
}

QSize RealScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}

bool RealIsWritableDir(const QString& dir) {
    // Ask the file system itself: a temporary file that can be created can also be renamed over
    // the data file.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".korobin-XXXXXX")));
    return probe.open();
}

QString RealUserDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

std::function<QString()> TPlatform::ExecutableDir = RealExecutableDir;
std::function<qint64(const QString&)> TPlatform::FreeSpace = RealFreeSpace;
std::function<QSize()> TPlatform::ScreenSize = RealScreenSize;
std::function<bool(const QString&)> TPlatform::IsWritableDir = RealIsWritableDir;
std::function<QString()> TPlatform::UserDataDir = RealUserDataDir;

void TPlatform::Reset() {
    ExecutableDir = RealExecutableDir;
    FreeSpace = RealFreeSpace;
    ScreenSize = RealScreenSize;
    IsWritableDir = RealIsWritableDir;
    UserDataDir = RealUserDataDir;
}
