# The environment of every test run of a Linux build tree, set in ctest's own process as it reads
# the tests (a CTest include file of the top directory, read before those of any other), so that
# discovery, the test programs and the scripts that start programs all get it, also under a plain
# `ctest`:
# - the entries of CHRONOMARK_TEST_ENVIRONMENT (VAR=value, a ;-list): the sanitize and sanitize64
#   presets put ASAN_OPTIONS and UBSAN_OPTIONS there, so that any report fails the test;
# - in a 32-bit build, ASAN_OPTIONS as scripts/asan_options.sh gives them when ctest starts: with
#   LeakSanitizer off where i386 programs run only under an emulator. 64-bit programs run natively,
#   and a 64-bit build with no entries needs no file.
include_guard(GLOBAL)

set(CHRONOMARK_TEST_ENVIRONMENT "" CACHE STRING
    "VAR=value entries (a ;-list) in the environment of every test")

if(WIN32 OR (NOT CMAKE_SIZEOF_VOID_P EQUAL 4 AND CHRONOMARK_TEST_ENVIRONMENT STREQUAL ""))
  return()
endif()

set(_chronomark_lines "")
foreach(entry IN LISTS CHRONOMARK_TEST_ENVIRONMENT)
  if(NOT entry MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
    message(FATAL_ERROR "CHRONOMARK_TEST_ENVIRONMENT: \"${entry}\" is not VAR=value")
  endif()
  string(APPEND _chronomark_lines "set(ENV{${CMAKE_MATCH_1}} [==[${CMAKE_MATCH_2}]==])\n")
endforeach()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  string(APPEND _chronomark_lines
         "execute_process(COMMAND [==[${PROJECT_SOURCE_DIR}/scripts/asan_options.sh]==]\n"
         "                OUTPUT_VARIABLE options OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)\n"
         "if(NOT options STREQUAL \"\")\n"
         "  set(ENV{ASAN_OPTIONS} \"\${options}\")\n"
         "endif()\n")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/test_environment.cmake" "${_chronomark_lines}")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES
                                                        "${CMAKE_BINARY_DIR}/test_environment.cmake")
unset(_chronomark_lines)
