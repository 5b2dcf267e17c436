# Wine for the Windows build: how the tests of this tree run the cross-built .exe files.
#
# Included by GoogleTest.cmake (so from the top-level CMakeLists.txt, before any target exists) and by
# ChronomarkTests.cmake. Outside the Windows build it only defines chronomark_add_wine_test() and
# chronomark_wine_test_properties() as functions that do nothing, so callers need no if(WIN32).
#
# Everything Wine does for a build tree happens in that tree's own prefix (never ~/.wine), with no
# display, no debug chatter and no Mono/Gecko install prompts:
#   WINEPREFIX=<build dir>/wineprefix  WINEARCH=win32  WINEDEBUG=-all  DISPLAY= (empty)
#   WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=   (one entry, so no ';' to escape in lists)
# These are in CHRONOMARK_WINE_ENVIRONMENT, which the wrapper sets and every Windows test is given
# (ENVIRONMENT property).
#
# The pieces:
#   <build dir>/chronomark-wine   The wrapper made from cmake/chronomark-wine.in, the
#                                 CROSSCOMPILING_EMULATOR of every target:
#                                 `chronomark-wine prog.exe args...` runs a program with the environment
#                                 above. It creates the prefix first if it is missing, under a lock, so
#                                 parallel first runs do not race. `--start` / `--stop` start and stop a
#                                 persistent wineserver. CHRONOMARK_WINE
#                                 holds its path, for scripts of tests that run Windows programs.
#   CTest fixture chronomark_wine Test wine_start (FIXTURES_SETUP) creates the prefix (the first time
#                                 takes from seconds to a minute) and starts `wineserver -p` and Wine's
#                                 own services; wine_stop (FIXTURES_CLEANUP) ends them with
#                                 `wineserver -k`. Every Windows test requires it (FIXTURES_REQUIRED),
#                                 so ctest -R still brings the server up and down around whatever it
#                                 selects. The build never runs Wine.
#
# Where Wine cannot run: Wine needs i386 programs to run natively (under an emulator such as
# qemu-user each Wine process takes about a minute to start, and making a prefix crashes). Before
# anything else the wrapper asks scripts/i386_execution.sh (which answers from the verdict stored
# for the machine's present state, probing only when that changed); where it is not "native" it
# prints one line, "chronomark-wine: Windows programs cannot run here: REASON", and exits 77, and
# every Windows test, having that line in its output, is reported as skipped (its
# SKIP_REGULAR_EXPRESSION). The tests of the Windows files that need no execution (their imports,
# PE structure, size, reproducibility and the package: tests/windows_host/file_checks, tests/dist)
# run everywhere.
#
# No stalls: Wine's own processes (wineserver, services.exe, ...) outlive the program that started
# them. Anything of theirs left holding the program's stdout or stderr would keep ninja or ctest
# waiting for the pipe to close. Wine 8 puts them on /dev/null; the wrapper also starts the server and
# the services itself with their output on /dev/null before any test runs.
#
# Line endings: a Windows program's stdout and stderr under Wine have CRLF line endings ("\r\n": the C
# runtime's text mode, which Wine passes through). A test that compares the output of a Windows
# program with expected text must remove the "\r" first (or have the program write in binary mode);
# regular expressions anchored with '$' also meet the "\r".
#
# Registering a Windows test that is not a GoogleTest program:
#   chronomark_add_wine_test(NAME name COMMAND target [args...] [PROPERTIES prop value ...])
# runs the target through the wrapper, with the fixture and the environment. For a test added with
# add_test() directly (a script that runs Windows programs through ${CHRONOMARK_WINE}), call
# chronomark_wine_test_properties(test ...) in the same CMakeLists.txt.

include_guard(GLOBAL)

if(NOT WIN32)
  function(chronomark_add_wine_test)
  endfunction()
  function(chronomark_wine_test_properties)
  endfunction()
  return()
endif()

find_program(CHRONOMARK_WINE_PROGRAM NAMES wine wine-stable)
find_program(CHRONOMARK_WINESERVER_PROGRAM NAMES wineserver wineserver-stable
             PATHS /usr/lib/wine /usr/lib/wine-stable)
if(NOT CHRONOMARK_WINE_PROGRAM OR NOT CHRONOMARK_WINESERVER_PROGRAM)
  message(FATAL_ERROR "The Windows build runs its tests under Wine, and wine or wineserver is "
                      "missing: run scripts/setup.sh (as root) first.")
endif()

set(CHRONOMARK_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(CHRONOMARK_WINE "${CMAKE_BINARY_DIR}/chronomark-wine")
set(CHRONOMARK_WINE_FIXTURE chronomark_wine)
set(CHRONOMARK_WINE_UNAVAILABLE "chronomark-wine: Windows programs cannot run here")
set(CHRONOMARK_WINE_ENVIRONMENT
    "WINEPREFIX=${CHRONOMARK_WINEPREFIX}"
    "WINEARCH=win32"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe="
    "DISPLAY=")

# The wrapper, made from its template with the environment above, one assignment a line.
set(CHRONOMARK_WINE_ASSIGNMENTS "")
set(CHRONOMARK_WINE_VARIABLES "")
foreach(entry IN LISTS CHRONOMARK_WINE_ENVIRONMENT)
  string(REGEX MATCH "^([A-Z_]+)=(.*)$" assignment "${entry}")
  string(APPEND CHRONOMARK_WINE_ASSIGNMENTS "${CMAKE_MATCH_1}='${CMAKE_MATCH_2}'\n")
  string(APPEND CHRONOMARK_WINE_VARIABLES " ${CMAKE_MATCH_1}")
endforeach()
string(STRIP "${CHRONOMARK_WINE_ASSIGNMENTS}" CHRONOMARK_WINE_ASSIGNMENTS)
string(STRIP "${CHRONOMARK_WINE_VARIABLES}" CHRONOMARK_WINE_VARIABLES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/chronomark-wine.in ${CHRONOMARK_WINE} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

# Targets created from here on run under the wrapper (add_test with a target as its command).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CHRONOMARK_WINE}")

# chronomark_wine_test_properties(test ...): gives tests of this directory the Wine fixture and
# environment.
function(chronomark_wine_test_properties)
  if(ARGN)
    set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED ${CHRONOMARK_WINE_FIXTURE})
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ${CHRONOMARK_WINE_ENVIRONMENT})
    set_property(TEST ${ARGN} APPEND PROPERTY LABELS wine)
    set_property(TEST ${ARGN} APPEND PROPERTY SKIP_REGULAR_EXPRESSION ${CHRONOMARK_WINE_UNAVAILABLE})
  endif()
endfunction()

# chronomark_add_wine_test(NAME name COMMAND target [args...] [PROPERTIES prop value ...]): see
# the top of this file.
function(chronomark_add_wine_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "COMMAND;PROPERTIES")
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  if(arg_PROPERTIES)
    set_tests_properties(${arg_NAME} PROPERTIES ${arg_PROPERTIES})
  endif()
  chronomark_wine_test_properties(${arg_NAME})
endfunction()

add_test(NAME wine_start COMMAND "${CHRONOMARK_WINE}" --start)
add_test(NAME wine_stop COMMAND "${CHRONOMARK_WINE}" --stop)
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP ${CHRONOMARK_WINE_FIXTURE} TIMEOUT 900
                                           LABELS wine
                                           SKIP_REGULAR_EXPRESSION ${CHRONOMARK_WINE_UNAVAILABLE})
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP ${CHRONOMARK_WINE_FIXTURE} TIMEOUT 120
                                          LABELS wine
                                          SKIP_REGULAR_EXPRESSION ${CHRONOMARK_WINE_UNAVAILABLE})
