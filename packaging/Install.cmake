# Installation of コロビン: the program, its desktop entry and icon, and the help manual; CPack
# builds a Debian package of the same files.
#
#   cmake --install <build> --prefix <prefix>
#   cd <build> && cpack -G DEB
include(GNUInstallDirs)

install(TARGETS korobin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/korobin.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 32 64 128)
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/korobin-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME korobin.png)
    endforeach()
endif()

# The manual is built into the program; the same pages are installed for reading without it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korobin/help
        FILES_MATCHING PATTERN "*.html")

set(KOROBIN_PACKAGE_MAINTAINER "Korobin maintainers <maintainers@korobin.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korobin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KOROBIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Divines likely numbers for Loto 6 and Mini Loto / ロト６とミニロトの出そうな数字を占う")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOROBIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries come from dpkg-shlibdeps; the font and Qt's Japanese texts are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "コロビン is a desktop program for players of the Japanese number lotteries
Loto 6 (six numbers out of 1 to 43) and Mini Loto (five numbers out of 1 to 31).
It keeps a table of past winning draws for each game, lets the player switch
off numbers that will surely not come out, and draws random combinations,
uniformly or weighted towards numbers that came out less often in the past.
Each distinct combination is listed with the number of times it was drawn;
either table can be printed.

コロビンは、ロト６（1〜43 から 6 個）とミニロト（1〜31 から 5 個）の出そうな
数字を占うプログラムです。過去の当選数字を記録し、絶対に出ないと思える数字を
外して、組合せを何度も抽選します。過去のデータを使うと、これまでに出た回数の
少ない数字ほど選ばれやすくなります。")

include(CPack)
