// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

// A home folder of its own for the lifetime of the double: HOME names an empty temporary folder
// and XDG_CONFIG_HOME is unset, so that the standard folders (documents, the user-dirs.dirs file
// that can rename them) are looked up there; both are put back when it goes. The settings of the
// whole test program live in one temporary folder that is not the player's (SettingsFolder()):
// no test writes to the real ~/.config.
class TFakeHome {
public:
    TFakeHome()
        : FOldHome(qgetenv("HOME")), FHadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          FOldConfigHome(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", FHome.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korobin"),
                  QStringLiteral("Korobin"))
            .clear();
    }
    ~TFakeHome() {
        qputenv("HOME", FOldHome);
        if (FHadConfigHome)
            qputenv("XDG_CONFIG_HOME", FOldConfigHome);
    }
    TFakeHome(const TFakeHome&) = delete;
    TFakeHome& operator=(const TFakeHome&) = delete;

    QString Path() const { return FHome.path(); }
    // Makes the folder (relative to the home folder) and answers its full path.
    QString MakeFolder(const QString& relative) const {
        QDir(FHome.path()).mkpath(relative);
        return QDir(FHome.path()).filePath(relative);
    }

    // Where the test program's settings are: <folder>/Korobin/Korobin.conf.
    static QString SettingsFolder() {
        static const QTemporaryDir folder;
        return folder.path();
    }

private:
    QTemporaryDir FHome;
    QByteArray FOldHome;
    bool FHadConfigHome;
    QByteArray FOldConfigHome;
};
