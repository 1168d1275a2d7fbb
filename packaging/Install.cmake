# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of コロビン: the program, its desktop entry, AppStream metadata, icons and file
# type, the manual pages, the help manual and the copyright and changelog a Debian package carries;
# CPack builds a Debian package of the same files.
#
#   cmake --install <build> --prefix <prefix> --strip
#   cd <build> && cpack -G DEB
#
# --strip installs the program without its symbols (CPack always strips). Without it the
# program keeps them, for a debugger.
#
# The package comes from CPack rather than a debian/ folder: the install rules below are the one
# list of what is installed, both for `cmake --install` and for the package, and any build folder
# makes the package with one command, with no source package, debhelper or build in the source
# tree. What debhelper would add by itself (the compressed changelog and manual pages, the
# copyright file, stripping without .comment) is done here. A distribution that builds from a
# source package wraps these same rules with its own debian/ folder.
include(GNUInstallDirs)

# Folders made on the way are 0755 (as far as the umask lets them; packaging/PrePackage.cmake
# makes them so in the package whatever the umask). Files get 0644 and the program 0755.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A tool for players of a lottery that is played elsewhere, not a game: the program goes to bin
# like any other command (and is on root's PATH, which /usr/games is not), its manual page to
# section 1, and the package to the section utils.
install(TARGETS korobin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The marker of an installed program, found by the program as share/korobin/installed beside its
# bin folder: it keeps the player's data file in the player's own data folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/installed DESTINATION ${CMAKE_INSTALL_DATADIR}/korobin)
# GNUInstallDirs would name it after the project, "Korobin"; Debian names it after the package.
set(korobinDocDir ${CMAKE_INSTALL_DATADIR}/doc/korobin)

set(KOROBIN_PACKAGE_HOMEPAGE "" CACHE STRING
    "Home page named in the Debian package and the AppStream metadata (none when empty)")
set(KOROBIN_SCREENSHOT_URL "" CACHE STRING
    "Address of the AppStream screenshot (empty: docs/screenshot.png below the home page)")

# The AppStream metadata, made from metainfo.xml.in: its release is the changelog's latest entry,
# read again whenever the changelog changes. A screenshot needs an address that serves the image:
# without a home page there is none, so the metadata lists neither home page nor screenshot (and
# `appstreamcli validate --pedantic` has nothing to fetch). With one, the screenshot is
# docs/screenshot.png below it, or KOROBIN_SCREENSHOT_URL; the validator then downloads it and
# fails when the address does not serve it.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
korobin_read_changelog(${CMAKE_CURRENT_LIST_DIR}/changelog korobinChangelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
set(KOROBIN_RELEASE_DATE ${korobinChangelog_DATE})
set(KOROBIN_METAINFO_WEB "")
if(KOROBIN_PACKAGE_HOMEPAGE)
    set(korobinHome "${KOROBIN_PACKAGE_HOMEPAGE}")
    set(korobinScreenshot "${KOROBIN_SCREENSHOT_URL}")
    if(NOT korobinScreenshot)
        string(REGEX REPLACE "/+$" "" korobinScreenshot "${korobinHome}")
        string(APPEND korobinScreenshot "/docs/screenshot.png")
    endif()
    foreach(url korobinHome korobinScreenshot)
        string(REPLACE "&" "&amp;" ${url} "${${url}}")
        string(REPLACE "<" "&lt;" ${url} "${${url}}")
    endforeach()
    string(CONCAT KOROBIN_METAINFO_WEB
        "  <url type=\"homepage\">${korobinHome}</url>\n"
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>The calculation page: the combinations drawn and how often each "
        "came out</caption>\n"
        "      <caption xml:lang=\"ja\">計算のページ：選ばれた組合せと出現回数</caption>\n"
        "      <image type=\"source\">${korobinScreenshot}</image>\n"
        "    </screenshot>\n"
        "  </screenshots>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${KOROBIN_APP_ID}.metainfo.xml @ONLY)

if(UNIX AND NOT APPLE)
    # Stripped as dh_strip does it: also without the compiler's .comment and the .note section.
    if(CMAKE_STRIP)
        if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR})
            set(korobinInstalled "${CMAKE_INSTALL_BINDIR}")
        else()
            set(korobinInstalled "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
        endif()
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                    --remove-section=.note
                    \"\$ENV{DESTDIR}${korobinInstalled}/$<TARGET_FILE_NAME:korobin>\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()")
    endif()

    # The desktop: the entry in the menu, named by the program's id (KOROBIN_APP_ID); the
    # AppStream metadata that software centres read; the type of the data file in the shared MIME
    # database; the icons of the program and of its data file in the hicolor theme, at every size
    # drawn (resources/icons) and scalable. Debian's triggers bring the desktop's caches up to
    # date, so the package needs no scripts of its own.
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${KOROBIN_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${KOROBIN_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/mime/korobin.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    set(korobinIcons ${PROJECT_SOURCE_DIR}/resources/icons)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${korobinIcons}/korobin-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME korobin.png)
        install(FILES ${korobinIcons}/application-x-korobin-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
                RENAME application-x-korobin.png)
    endforeach()
    install(FILES ${korobinIcons}/korobin.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${korobinIcons}/application-x-korobin.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)

    # Manual pages and the changelog are installed compressed, as Debian wants them: gzip -9n,
    # without name or time stamp, so that the same sources give the same bytes. They are
    # compressed at configure time and again whenever their source changes.
    find_program(KOROBIN_GZIP gzip REQUIRED)
    function(korobin_install_gzipped source target destination)
        set(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source})
        set(target ${CMAKE_BINARY_DIR}/packaging/${target})
        get_filename_component(targetDir ${target} DIRECTORY)
        file(MAKE_DIRECTORY ${targetDir})
        execute_process(COMMAND ${KOROBIN_GZIP} -9n -c ${source}
                        OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        install(FILES ${target} DESTINATION ${destination})
    endfunction()
    korobin_install_gzipped(man/korobin.1 man/korobin.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
    korobin_install_gzipped(man/ja/korobin.1 man/ja/korobin.1.gz ${CMAKE_INSTALL_MANDIR}/ja/man1)
    korobin_install_gzipped(changelog changelog.gz ${korobinDocDir})

    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${korobinDocDir})
endif()

# The manual is built into the program; the same pages are installed for reading without it.
# The copy in the build folder: the About page there carries the version (resources/Help.cmake).
install(FILES ${KOROBIN_HELP_PAGES} DESTINATION ${korobinDocDir}/help)

set(KOROBIN_PACKAGE_MAINTAINER "Korobin Packaging Team <packaging@korobin.example>"
    CACHE STRING "Maintainer named in the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korobin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KOROBIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "divines likely numbers for Loto 6 and Mini Loto")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOROBIN_PACKAGE_MAINTAINER}")
if(KOROBIN_PACKAGE_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KOROBIN_PACKAGE_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt libraries come from dpkg-shlibdeps; the font and Qt's Japanese texts are not linked.
# The window asks for IPA's Gothic by name, but any Japanese Gothic face shows its texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic | fonts-japanese-gothic, qt6-translations-l10n")
# The summary above is the description's first line; this is the rest. Lines stay within 80
# characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "コロビン (Korobin) is a desktop program for players of the Japanese number
lotteries Loto 6 (six numbers out of 1 to 43) and Mini Loto (five numbers out
of 1 to 31). It keeps a table of past winning draws for each game, lets the
player switch off numbers that will surely not come out, and draws random
combinations, uniformly or weighted towards numbers that came out less often
in the past. Each distinct combination is listed with the number of times it
was drawn; either table can be printed. The window and its manual are in
Japanese.

コロビンは、ロト６（1〜43 から 6 個）とミニロト（1〜31 から 5 個）の出そうな
数字を占うプログラムです。過去の当選数字を記録し、絶対に出ないと思える数字を
外して、組合せを何度も抽選します。過去のデータを使うと、これまでに出た回数の
少ない数字ほど選ばれやすくなります。")

# Sets the time of the package's files (SOURCE_DATE_EPOCH, from the commit), checks the changelog
# against the version and sets the modes of the staged folders.
set(CPACK_KOROBIN_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_KOROBIN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PrePackage.cmake)

include(CPack)
