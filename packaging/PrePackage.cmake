# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it has installed the files into its staging folder and before it builds the
# package from them.

# The latest entry of the changelog must describe the version being packaged.
include("${CPACK_KOROBIN_PACKAGING_DIR}/Changelog.cmake")
korobin_check_changelog("${CPACK_KOROBIN_PACKAGING_DIR}/changelog" "${CPACK_PACKAGE_VERSION}")

# Folders made on the way (usr/, usr/share/man/ja/, ...) get the umask of the machine that builds
# the package, 0700 with umask 077; the package wants them 0755 wherever it is built.
file(GLOB_RECURSE korobinStaged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS korobinStaged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
