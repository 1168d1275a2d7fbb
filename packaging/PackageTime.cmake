# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it builds a package (CPACK_PROJECT_CONFIG_FILE): the time that the files
# in the package carry, SOURCE_DATE_EPOCH. A time given in the environment stands. Otherwise it is
# the time of the commit the sources are at, and, for sources without git, the time of the
# changelog's latest entry: two packages of the same sources are the same bytes, wherever and
# whenever they are built.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(korobinEpoch "")
    find_program(KOROBIN_GIT git)
    if(KOROBIN_GIT)
        execute_process(COMMAND "${KOROBIN_GIT}" -C "${CPACK_KOROBIN_SOURCE_DIR}"
                                log -1 --format=%ct
                        OUTPUT_VARIABLE korobinEpoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE korobinGitStatus ERROR_QUIET)
        if(NOT korobinGitStatus EQUAL 0 OR NOT korobinEpoch MATCHES "^[0-9]+$")
            set(korobinEpoch "")
        endif()
    endif()
    if(korobinEpoch STREQUAL "")
        include("${CPACK_KOROBIN_PACKAGING_DIR}/Changelog.cmake")
        korobin_read_changelog("${CPACK_KOROBIN_PACKAGING_DIR}/changelog" korobinChangelog)
        set(korobinEpoch "${korobinChangelog_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${korobinEpoch}")
    message(STATUS "SOURCE_DATE_EPOCH=${korobinEpoch}")
endif()
