# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the built program without a display, run by CTest (test "command-line") as
#   cmake -DKOROBIN=<executable> -DVERSION=<version> -P CommandLineRun.cmake
# --help and --version print on standard output and end with status 0; a wrong option prints an
# error on standard error and ends with status 2. None of them may open a window: without a
# display that would end the program with another status and Qt's complaint.
cmake_minimum_required(VERSION 3.24)

set(failures "")
# run(<status> <output regex> <error regex> <arguments>...): "" for an empty stream.
function(run status outPattern errPattern)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM "${KOROBIN}" ${ARGN}
        RESULT_VARIABLE actualStatus OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    set(problems "")
    if(NOT actualStatus STREQUAL status)
        list(APPEND problems "status ${actualStatus}, not ${status}")
    endif()
    foreach(stream out err)
        if(${stream}Pattern STREQUAL "")
            if(NOT ${stream} STREQUAL "")
                list(APPEND problems "std${stream} not empty")
            endif()
        elseif(NOT ${stream} MATCHES "${${stream}Pattern}")
            list(APPEND problems "std${stream} does not match ${${stream}Pattern}")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "; " text)
        set(failures "${failures}korobin ${ARGN}: ${text}\n  stdout: ${out}\n  stderr: ${err}\n"
            PARENT_SCOPE)
    endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
run(0 "^使い方: korobin \\[オプション\\] \\[ファイル\\]\n.*  -v, --version  " "" --help)
run(0 "^korobin ${version}\n$" "" --version)
run(2 "" "^korobin: --no-such-option というオプションはありません。\n.*korobin --help" --no-such-option)
run(2 "" "^korobin: .*１つだけ" first.csv second.csv)

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "--help, --version and wrong command lines answered without a display")
