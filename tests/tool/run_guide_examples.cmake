# Runs every example of the user guide and compares its output, so the guide cannot go stale.
#
#   cmake -DCOMMAND=path/to/chronomark [-DEMULATOR=wrapper] -DGUIDE=README.md
#         -DEXAMPLES=guide_examples.json [-DWORK_DIR=dir] -P run_guide_examples.cmake
#
# The examples are the list scripts/guide_examples.py reads from the guide (what each runs, its
# standard input, the lines it prints and its exit status; that script says how an example is
# written). An expected line "..." stands for any one line.
# Every one of the 28 expression names must appear in some example, and the limit of nested calls
# the guide states ("nest calls up to N deep") must be the command's.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/wine_runs.cmake)
if(NOT WINE_RUNS)
  return()
endif()

foreach(required COMMAND GUIDE EXAMPLES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_guide_examples.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED WORK_DIR)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()

# The strings of the JSON array at the path ARGN in `json`, each followed by a newline.
function(json_lines out json)
  set(text "")
  string(JSON count LENGTH "${json}" ${ARGN})
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON item GET "${json}" ${ARGN} ${i})
      string(APPEND text "${item}\n")
    endforeach()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${GUIDE}" guideText)
file(READ "${EXAMPLES}" list)
string(JSON examples LENGTH "${list}")
set(failures "")
set(allExamples "")  # command lines and standard input of every example
math(EXPR last "${examples} - 1")
foreach(e RANGE ${last})
  string(JSON exampleLine GET "${list}" ${e} line)
  string(JSON current GET "${list}" ${e} command)
  string(JSON statusWanted GET "${list}" ${e} status)
  string(JSON stdinType TYPE "${list}" ${e} stdin)
  set(input "")
  if(NOT stdinType STREQUAL "NULL")
    string(JSON input GET "${list}" ${e} stdin)
  endif()
  json_lines(expected "${list}" ${e} expected)
  # The words as a CMake list: a word holding ';' would become two. A word is of one guide line,
  # so it holds no newline.
  json_lines(words "${list}" ${e} args)
  if(words MATCHES ";")
    message(FATAL_ERROR "guide line ${exampleLine}: examples may not contain ';'")
  endif()
  string(REPLACE "\n" ";" words "${words}")
  string(APPEND allExamples " ${current} ${input}")

  set(run ${EMULATOR} "${COMMAND}" ${words})
  if(stdinType STREQUAL "NULL")
    execute_process(COMMAND ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  else()
    set(stdinFile "${WORK_DIR}/guide_example_${e}.txt")
    file(WRITE "${stdinFile}" "${input}")
    execute_process(COMMAND ${run} INPUT_FILE "${stdinFile}" OUTPUT_VARIABLE out
                    ERROR_VARIABLE err RESULT_VARIABLE status)
  endif()
  # An expected line "..." stands for any one line (what the clock shows, say).
  set(matches FALSE)
  if(expected MATCHES "(^|\n)\\.\\.\\.\n")
    string(REGEX REPLACE "([][\\^$.|?*+()])" "\\\\\\1" pattern "${expected}")
    string(REPLACE "\n\\.\\.\\.\n" "\n[^\n]*\n" pattern "\n${pattern}")
    string(SUBSTRING "${pattern}" 1 -1 pattern)
    if(out MATCHES "^${pattern}$")
      set(matches TRUE)
    endif()
  elseif(out STREQUAL expected)
    set(matches TRUE)
  endif()
  if(NOT matches OR NOT status STREQUAL statusWanted)
    string(APPEND failures "\nguide line ${exampleLine}: $ ${current}\n"
           "--- expected (exit status ${statusWanted}):\n${expected}"
           "--- printed (exit status ${status}):\n${out}${err}")
  endif()
endforeach()

# The reference must show every expression at work.
set(missing "")
foreach(name MakeTime YearOf MonthOf DayOf HourOf MinuteOf SecondOf CurrentTime WeekdayOf
        TimeText AddYears AddMonths AddWeeks AddDays AddHours AddMinutes AddSeconds
        ZoneOffsetHours DateDigits TimeDigits DiffYears DiffMonths DiffDays DiffHours DiffMinutes
        DiffSeconds ValueText ValueFromText)
  if(NOT allExamples MATCHES "[^A-Za-z]${name}([^A-Za-z]|$)")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  string(APPEND failures "\nno example uses ${missing}")
endif()

# The nesting limit: a line of N nested calls is evaluated, one of N + 1 is an input error.
string(REPLACE "\n" " " flowing "${guideText}")
string(REGEX REPLACE "  +" " " flowing "${flowing}")
if(NOT flowing MATCHES "nest calls up to ([0-9]+) deep, the outermost counted")
  string(APPEND failures "\nthe guide does not say how deep calls may nest")
else()
  set(limit ${CMAKE_MATCH_1})
  foreach(depth ${limit} ${limit}+1)
    math(EXPR calls "${depth}")
    string(REPEAT "YearOf(" ${calls} opening)
    string(REPEAT ")" ${calls} closing)
    execute_process(COMMAND ${EMULATOR} "${COMMAND}" --tz UTC0 "${opening}0${closing}"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(calls EQUAL limit)
      set(wanted "^1970\n$")
      set(statusWanted 0)
    else()
      set(wanted "^error: calls nested more than ${limit} deep at column ")
      set(statusWanted 1)
    endif()
    if(NOT out MATCHES "${wanted}" OR NOT status STREQUAL statusWanted)
      string(APPEND failures "\n${calls} nested calls, where the guide allows ${limit}:\n"
             "printed (exit status ${status}):\n${out}${err}")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "guide examples that do not hold:${failures}")
endif()
message(STATUS "all ${examples} examples of the guide hold")
