# SPDX-License-Identifier: GPL-3.0-or-later
# The manual as the build carries it: every page of help.qrc is copied into
# <build>/resources/help, with the version of this build written where a page says
# @PROJECT_VERSION@ (the About page). The program's resource is made from that copy
# (KOROBIN_HELP_QRC) and the install rules install it (KOROBIN_HELP_PAGES), so that the version is
# written in CMakeLists.txt alone. CMake copies a page again whenever it changes.
set(korobinHelpBuild ${CMAKE_BINARY_DIR}/resources)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/help.qrc korobinHelpEntries REGEX "<file[ >]")
set(KOROBIN_HELP_PAGES "")
foreach(entry IN LISTS korobinHelpEntries)
    if(NOT entry MATCHES ">([^<]+)</file>")
        message(FATAL_ERROR "help.qrc: an entry without a file: ${entry}")
    endif()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${CMAKE_MATCH_1} ${korobinHelpBuild}/${CMAKE_MATCH_1}
                   @ONLY)
    list(APPEND KOROBIN_HELP_PAGES ${korobinHelpBuild}/${CMAKE_MATCH_1})
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/help.qrc ${korobinHelpBuild}/help.qrc COPYONLY)
set(KOROBIN_HELP_QRC ${korobinHelpBuild}/help.qrc)
