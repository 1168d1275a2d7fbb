// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// Facts of the platform that the window reads: the executable's folder, free disk space, the
// screen, the player's data folder. The real platform answers unless a test installed a platform
// of its own: a subclass that installs itself with SetInstance and puts the real one back when
// it goes.
class TPlatform {
public:
    virtual ~TPlatform() = default;

    // The platform in use.
    static const TPlatform& Instance();

    // The folder of the program's executable file.
    virtual QString ExecutableDir() const;
    // Bytes free for the user on the volume that holds dir; -1 when it cannot be determined.
    virtual qint64 FreeSpace(const QString& dir) const;
    // The screen's size in pixels.
    virtual QSize ScreenSize() const;
    // Whether the folder can hold the data file (created and replaced there).
    virtual bool IsWritableDir(const QString& dir) const;
    // The player's own data folder, used when the executable's folder cannot be written.
    virtual QString UserDataDir() const;
    // Whether the program was installed (by `cmake --install` or its package) rather than run
    // from its build folder or a folder of the player's: the installation puts a marker file
    // "share/korobin/installed" beside the folder of the executable ("bin" or "games").
    virtual bool IsInstalled() const;

protected:
    TPlatform() = default;
    // Makes platform (not owned) the platform in use; nullptr puts the real one back.
    static void SetInstance(const TPlatform* platform);
};
