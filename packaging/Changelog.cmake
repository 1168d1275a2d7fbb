# SPDX-License-Identifier: GPL-3.0-or-later
# The latest entry of the Debian changelog, read by the configure step (the release in the
# AppStream metadata), by CPack (the check of the version, the packages' time without git) and by
# the test "changelog".

# korobin_read_changelog(<file> <prefix>) sets <prefix>_VERSION, the version of the first entry,
# <prefix>_DATE, its day as YYYY-MM-DD, and <prefix>_EPOCH, its time in seconds since 1970-01-01
# UTC. Fails when the first entry is not korobin's or its trailer line has no date of the form
# "Thu, 17 Dec 2026 07:00:00 +0000".
function(korobin_read_changelog file prefix)
    file(STRINGS "${file}" first LIMIT_COUNT 1)
    if(NOT first MATCHES "^korobin \\(([^)]+)\\) ")
        message(FATAL_ERROR "${file}: the first line is no entry of korobin: ${first}")
    endif()
    set(version "${CMAKE_MATCH_1}")
    file(STRINGS "${file}" trailer REGEX "^ -- " LIMIT_COUNT 1)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(date "([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9])")
    set(time "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])")
    if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ${date} ${time}$")
        message(FATAL_ERROR "${file}: the first entry has no trailer line with a date: ${trailer}")
    endif()
    set(fields ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}
               ${CMAKE_MATCH_6} ${CMAKE_MATCH_7} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
    set(names day monthName year hour minute second sign zoneHours zoneMinutes)
    foreach(i RANGE 0 8)
        list(GET names ${i} name)
        list(GET fields ${i} value)
        # Without leading zeros, which math() would take for octal.
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${name} "${value}")
    endforeach()
    list(FIND months "${monthName}" month)
    if(month LESS 0)
        message(FATAL_ERROR "${file}: no month ${monthName} in the trailer line: ${trailer}")
    endif()
    math(EXPR month "${month} + 1")

    # Days since 1970-01-01 of the civil date: years counted from March, so that the leap day is a
    # year's last day.
    if(month LESS_EQUAL 2)
        math(EXPR y "${year} - 1")
    else()
        set(y ${year})
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yearOfEra "${y} - ${era} * 400")
    math(EXPR dayOfYear "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR dayOfEra
         "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
    math(EXPR days "${era} * 146097 + ${dayOfEra} - 719468")
    # The zone's offset from UTC, east positive.
    math(EXPR offset "${zoneHours} * 3600 + ${zoneMinutes} * 60")
    if(sign STREQUAL "-")
        math(EXPR offset "0 - ${offset}")
    endif()
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} - ${offset}")

    set(${prefix}_VERSION "${version}" PARENT_SCOPE)
    string(REGEX REPLACE "^([0-9])$" "0\\1" dd "${day}")
    string(REGEX REPLACE "^([0-9])$" "0\\1" mm "${month}")
    set(${prefix}_DATE "${year}-${mm}-${dd}" PARENT_SCOPE)
    set(${prefix}_EPOCH "${epoch}" PARENT_SCOPE)
endfunction()

# korobin_check_changelog(<file> <version>): the latest entry must describe the version, or a
# package would carry an out-of-date history.
function(korobin_check_changelog file version)
    korobin_read_changelog("${file}" changelog)
    if(NOT changelog_VERSION STREQUAL version)
        message(FATAL_ERROR "${file}: the latest entry is for ${changelog_VERSION}, the program "
                            "is ${version}; add an entry for it.")
    endif()
endfunction()
