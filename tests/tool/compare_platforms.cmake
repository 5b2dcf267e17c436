# One file of expressions evaluated by the native command and by the Windows command (under Wine)
# in several zones: the two outputs, cache columns included, must be identical byte for byte, and
# so must the exit statuses.
#
#   cmake -DNATIVE_COMMAND=build/native/chronomark -DWINDOWS_COMMAND=chronomark.exe
#         -DEMULATOR=wrapper -DINPUT=expressions.txt [-DWORK_DIR=dir] -P compare_platforms.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required NATIVE_COMMAND WINDOWS_COMMAND EMULATOR INPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "compare_platforms.cmake needs -D${required}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/wine_runs.cmake)
if(NOT WINE_RUNS)
  return()
endif()
if(NOT EXISTS "${NATIVE_COMMAND}")
  message(FATAL_ERROR "${NATIVE_COMMAND} does not exist: build the native preset first "
                      "(make build-native), or point CHRONOMARK_NATIVE_BUILD_DIR at a native build")
endif()

if(NOT DEFINED WORK_DIR)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()

# POSIX zones only: zoneinfo names are looked up on Linux and give UTC on Windows.
set(zones
    "UTC0"
    "EST5EDT,M3.2.0,M11.1.0"
    "AEST-10AEDT,M10.1.0,M4.1.0/3"
    "IST-1GMT0,M10.5.0,M3.5.0/1"
    "<+0545>-5:45"
    "CET-1")

set(failures "")
foreach(zone IN LISTS zones)
  execute_process(COMMAND "${NATIVE_COMMAND}" --show-cache --tz "${zone}" INPUT_FILE "${INPUT}"
                  OUTPUT_VARIABLE native ERROR_VARIABLE nativeErrors RESULT_VARIABLE nativeStatus)
  execute_process(COMMAND ${EMULATOR} "${WINDOWS_COMMAND}" --show-cache --tz "${zone}"
                  INPUT_FILE "${INPUT}" OUTPUT_VARIABLE windows ERROR_VARIABLE windowsErrors
                  RESULT_VARIABLE windowsStatus)
  if(NOT nativeStatus STREQUAL "1" OR NOT nativeErrors STREQUAL "")
    # The file holds a few deliberate input errors, and nothing else may go wrong.
    string(APPEND failures "\nTZ=${zone}: the native command gave exit status ${nativeStatus}, "
           "expected 1\n${nativeErrors}")
  endif()
  if(NOT windows STREQUAL native OR NOT windowsStatus STREQUAL nativeStatus
     OR NOT windowsErrors STREQUAL nativeErrors)
    string(REPLACE "/" "_" name "${zone}")
    string(REGEX REPLACE "[^A-Za-z0-9_.+-]" "_" name "${name}")
    file(WRITE "${WORK_DIR}/compare_${name}.native.txt" "${native}")
    file(WRITE "${WORK_DIR}/compare_${name}.windows.txt" "${windows}")
    string(APPEND failures "\nTZ=${zone}: the outputs differ (exit status native ${nativeStatus}, "
           "Windows ${windowsStatus}); see ${WORK_DIR}/compare_${name}.*.txt\n"
           "${windowsErrors}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "the native and the Windows command disagree:${failures}")
endif()
list(LENGTH zones count)
message(STATUS "native and Windows output identical in ${count} zones")
