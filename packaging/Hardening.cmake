# SPDX-License-Identifier: GPL-3.0-or-later
# Hardening of the optimised builds (Release, RelWithDebInfo, MinSizeRel) with GCC and Clang,
# as Debian hardens its own packages: fortified library calls, a strong stack protector,
# position-independent executables, relocations made read-only and bound at start; and, where the
# compiler has them, stack-clash and control-flow protection, which newer Debian releases add.
#
# The flags a distribution hands over come first. CMake takes CXXFLAGS and LDFLAGS from the
# environment at the first configure; CPPFLAGS it ignores, so it is taken here. A flag below is
# added only for a feature those flags leave out, so that a distribution's own choice (for
# example _FORTIFY_SOURCE=2, or no stack protector at all) stands. A Debian packager runs
#   eval "$(dpkg-buildflags --export=sh)" && cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release
#
# The sanitizer and fuzz builds get none of it: AddressSanitizer checks every access itself, and
# fortified library calls slip past its interceptors.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(KOROBIN_CPPFLAGS "$ENV{CPPFLAGS}"
    CACHE STRING "Preprocessor flags of the distribution (CPPFLAGS at the first configure)")
separate_arguments(korobinCppFlags UNIX_COMMAND "${KOROBIN_CPPFLAGS}")
add_compile_options(${korobinCppFlags})

check_pie_supported(OUTPUT_VARIABLE korobinPieOutput LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(STATUS "The linker makes no position-independent executables: ${korobinPieOutput}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC
   AND NOT KOROBIN_SANITIZE AND NOT KOROBIN_FUZZ)
    set(korobinGivenFlags "${CMAKE_CXX_FLAGS} ${KOROBIN_CPPFLAGS}")
    set(korobinGivenLinkFlags "${CMAKE_EXE_LINKER_FLAGS}")
    set(korobinOptimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

    # Fortified calls need the optimiser; a Debug build would only warn about them. Level 2 finds
    # no call in this program whose buffer size the compiler knows, so it fortifies nothing;
    # level 3 also checks sizes known only at run time (memcpy and memset into the containers).
    # glibc takes 3 as 2 with a compiler that cannot do it (GCC before 12, Clang before 9).
    if(NOT korobinGivenFlags MATCHES "_FORTIFY_SOURCE")
        add_compile_definitions("$<${korobinOptimised}:_FORTIFY_SOURCE=3>")
    endif()
    if(NOT korobinGivenFlags MATCHES "-f(no-)?stack-protector")
        add_compile_options("$<${korobinOptimised}:-fstack-protector-strong>")
    endif()
    # Newer than Debian 12's standard set, and not on every target: taken where the compiler
    # has them.
    if(NOT korobinGivenFlags MATCHES "-f(no-)?stack-clash-protection")
        check_cxx_compiler_flag(-fstack-clash-protection KOROBIN_HAVE_STACK_CLASH_PROTECTION)
        if(KOROBIN_HAVE_STACK_CLASH_PROTECTION)
            add_compile_options("$<${korobinOptimised}:-fstack-clash-protection>")
        endif()
    endif()
    if(NOT korobinGivenFlags MATCHES "-fcf-protection|-mbranch-protection")
        check_cxx_compiler_flag(-fcf-protection KOROBIN_HAVE_CF_PROTECTION)
        check_cxx_compiler_flag(-mbranch-protection=standard KOROBIN_HAVE_BRANCH_PROTECTION)
        if(KOROBIN_HAVE_CF_PROTECTION)
            add_compile_options("$<${korobinOptimised}:-fcf-protection>")
        elseif(KOROBIN_HAVE_BRANCH_PROTECTION)
            add_compile_options("$<${korobinOptimised}:-mbranch-protection=standard>")
        endif()
    endif()
    if(NOT korobinGivenLinkFlags MATCHES "relro")
        add_link_options("$<${korobinOptimised}:LINKER:-z,relro>")
    endif()
    if(NOT korobinGivenLinkFlags MATCHES "-z,now|-znow")
        add_link_options("$<${korobinOptimised}:LINKER:-z,now>")
    endif()
endif()
