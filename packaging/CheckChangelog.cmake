# SPDX-License-Identifier: GPL-3.0-or-later
# The latest entry of the Debian changelog names the version of the project() call, run by CTest
# (test "changelog") as
#   cmake -DCHANGELOG=<packaging/changelog> -DVERSION=<version> -P CheckChangelog.cmake
# CPack checks the same before it builds a package (PrePackage.cmake); this finds it at once.
cmake_minimum_required(VERSION 3.24)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
korobin_check_changelog("${CHANGELOG}" "${VERSION}")
korobin_read_changelog("${CHANGELOG}" changelog)
message(STATUS "The changelog's latest entry is ${changelog_VERSION} of ${changelog_DATE}")
