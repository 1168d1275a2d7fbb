#pragma once

#include <QSize>
#include <QString>
#include <functional>

// Facts of the platform that tests must control. Each seam has a real default; tests replace it
// and call Reset() when done.
struct TPlatform {
    // The folder of the program's executable file.
    static std::function<QString()> ExecutableDir;
    // Bytes free for the user on the volume that holds dir; -1 when it cannot be determined.
    static std::function<qint64(const QString& dir)> FreeSpace;
    // The screen's size in pixels.
    static std::function<QSize()> ScreenSize;
    // Whether the folder can hold the data file (created and replaced there).
    static std::function<bool(const QString& dir)> IsWritableDir;
    // The player's own data folder, used when the executable's folder cannot be written.
    static std::function<QString()> UserDataDir;

    static void Reset();
};
