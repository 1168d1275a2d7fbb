# SPDX-License-Identifier: GPL-3.0-or-later
# The strict build (-DKOROBIN_STRICT=ON): the warnings of the model Qt code bases on top of
# -Wall -Wextra, Qt's strict defines, and every warning an error (KOROBIN_WERROR, on by default;
# MSVC keeps /W4 and takes the defines and /WX alone). CI builds this way.
#
# The flags go on each source file of the project's own; generated sources (moc's and rcc's
# output) are not ours and keep the plain warnings. Two plain (not cached) lists of folders, so
# that a change here reaches every build folder, and either can be replaced on the command line
# (-DKOROBIN_STRICT_WARN_ONLY=, an empty value names no folder):
# - KOROBIN_STRICT_WARN_ONLY: the files there get the warnings and the defines, but their
#   warnings stay warnings until the folder compiles clean;
# - KOROBIN_STRICT_ALLOW_CASTS: the files there (a folder or one file) do not get Qt's defines
#   against implicit conversions between bytes and text, which are errors where they bite: the
#   tests and benchmarks, whose ASCII literals stand for themselves, and the files that do not
#   compile with them yet.
#
# include() it before the targets are made; call korobin_apply_strict() once they all are.

option(KOROBIN_STRICT "Compile the project's sources with the strict warnings and Qt defines" OFF)
option(KOROBIN_WERROR "With KOROBIN_STRICT, make the warnings errors" ON)
if(NOT DEFINED KOROBIN_STRICT_WARN_ONLY)
    # Every folder compiles clean.
    set(KOROBIN_STRICT_WARN_ONLY)
endif()
if(NOT DEFINED KOROBIN_STRICT_ALLOW_CASTS)
    set(KOROBIN_STRICT_ALLOW_CASTS tests bench)
endif()

set(korobinStrictWarnings)
set(korobinStrictError)
if(MSVC)
    set(korobinStrictError /WX)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    list(APPEND korobinStrictWarnings
        -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual
        -Wcast-align -Wundef -Wformat=2 -Wnull-dereference -Wfloat-conversion
        -Wmissing-declarations -Wzero-as-null-pointer-constant)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's own; clang knows neither.
        list(APPEND korobinStrictWarnings -Wduplicated-cond -Wlogical-op)
    endif()
    set(korobinStrictError -Werror)
endif()

# No implicit conversion between bytes and text: literals become text through QStringLiteral,
# u"" or QLatin1String, bytes through QString::fromUtf8 or fromLatin1. No narrowing between a
# signal's and a slot's arguments. No API that Qt 6.4 (Debian 12's) has deprecated: Qt 6.5 names
# the limit QT_DISABLE_DEPRECATED_UP_TO, Qt 6.4 QT_DISABLE_DEPRECATED_BEFORE.
set(korobinStrictCastDefines QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
set(korobinStrictDefines QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Every target made in dir and the folders below it.
function(korobin_targets_below dir outVar)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        korobin_targets_below(${subdir} subTargets)
        list(APPEND targets ${subTargets})
    endforeach()
    set(${outVar} ${targets} PARENT_SCOPE)
endfunction()

# A regular expression that matches a path relative to the source folder inside one of folders.
function(korobin_folder_pattern folders outVar)
    set(pattern)
    foreach(folder IN LISTS folders)
        list(APPEND pattern "^${folder}(/|$)")
    endforeach()
    list(JOIN pattern "|" pattern)
    set(${outVar} "${pattern}" PARENT_SCOPE)
endfunction()

function(korobin_apply_strict)
    if(NOT KOROBIN_STRICT)
        return()
    endif()
    set(allDefines ${korobinStrictDefines})
    if(Qt6_VERSION VERSION_LESS 6.5)
        list(APPEND allDefines QT_DISABLE_DEPRECATED_BEFORE=0x060400)
    else()
        list(APPEND allDefines QT_DISABLE_DEPRECATED_UP_TO=0x060400)
    endif()
    korobin_folder_pattern("${KOROBIN_STRICT_WARN_ONLY}" warnOnlyPattern)
    korobin_folder_pattern("${KOROBIN_STRICT_ALLOW_CASTS}" allowCastsPattern)

    korobin_targets_below(${CMAKE_SOURCE_DIR} targets)
    set(done)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(targetDir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.(cpp|cxx|cc)$" OR source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${targetDir} NORMALIZE
                       OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} NORMALIZE generated)
            cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE ours)
            if(generated OR NOT ours)
                continue()
            endif()
            # A source file's properties belong to the folder that made the target.
            if("${targetDir}|${path}" IN_LIST done)
                continue()
            endif()
            list(APPEND done "${targetDir}|${path}")
            file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
            set(options ${korobinStrictWarnings})
            if(KOROBIN_WERROR AND NOT (warnOnlyPattern AND relative MATCHES "${warnOnlyPattern}"))
                list(APPEND options ${korobinStrictError})
            endif()
            set(defines ${allDefines})
            if(NOT (allowCastsPattern AND relative MATCHES "${allowCastsPattern}"))
                list(APPEND defines ${korobinStrictCastDefines})
            endif()
            set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY
                         COMPILE_OPTIONS ${options})
            set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY
                         COMPILE_DEFINITIONS ${defines})
        endforeach()
    endforeach()
endfunction()
