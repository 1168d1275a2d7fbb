// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "Version.h"
#include "controls/Glyphs.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

static void InitHelpResources() {
    Q_INIT_RESOURCE(help);
}

void SetUpApplication(QApplication& app) {
    InitGlyphResources();
    InitHelpResources();
    // The name decides the player's data folder. No display name is set: Qt would append it to
    // every window title, and each window carries exactly its own title ("コロビン" for the
    // message boxes, see TDialogs).
    QApplication::setApplicationName(QStringLiteral("Korobin"));
    QApplication::setApplicationVersion(QStringLiteral(KOROBIN_VERSION));
    // The name of the desktop entry: on Wayland the desktop finds the window's icon and menu
    // entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(KOROBIN_APP_ID));

    // The window asks for the Windows face "ＭＳ Ｐゴシック"; IPAPGothic is the nearest
    // proportional Japanese Gothic face on Linux.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("IPAGothic")});

    // Qt's own dialogs (file and print dialogs, context menus) speak Japanese.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
