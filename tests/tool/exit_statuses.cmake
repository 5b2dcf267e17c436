# The command's exit statuses and the zone options, as a table of runs of the built command.
#
#   cmake -DCOMMAND=chronomark [-DEMULATOR=wrapper] -DBROKEN_MODULE=path -DWORK_DIR=dir
#         -P exit_statuses.cmake
#
# Each case runs the command once and checks its exit status, its standard output (exactly) and,
# where given, a pattern its standard error must contain.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/wine_runs.cmake)
if(NOT WINE_RUNS)
  return()
endif()

foreach(required COMMAND BROKEN_MODULE WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "exit_statuses.cmake needs -D${required}=...")
  endif()
endforeach()

set(failures "")
set(cases 0)

# check(NAME name [ENV VAR=value | UNSET VAR]... [STDIN text] ARGS args... STATUS n
#       [STDOUT text | STDOUT_NOT text | STDOUT_MATCH regex] [STDERR regex])
function(check)
  cmake_parse_arguments(PARSE_ARGV 0 c "" "NAME;STDIN;STATUS;STDOUT;STDOUT_NOT;STDOUT_MATCH;STDERR"
                        "ENV;UNSET;ARGS")
  set(environment "")
  foreach(variable IN LISTS c_UNSET)
    list(APPEND environment "--unset=${variable}")
  endforeach()
  list(APPEND environment ${c_ENV})
  set(run ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} "${COMMAND}" ${c_ARGS})
  if(DEFINED c_STDIN)
    set(input "${WORK_DIR}/exit_status_${c_NAME}.txt")
    file(WRITE "${input}" "${c_STDIN}")
    execute_process(COMMAND ${run} INPUT_FILE "${input}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE status)
  else()
    execute_process(COMMAND ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  endif()
  set(problems "")
  if(NOT status STREQUAL c_STATUS)
    string(APPEND problems "  exit status ${status}, expected ${c_STATUS}\n")
  endif()
  if(DEFINED c_STDOUT AND NOT out STREQUAL c_STDOUT)
    string(APPEND problems "  standard output:\n${out}  expected:\n${c_STDOUT}")
  endif()
  if(DEFINED c_STDOUT_NOT AND out STREQUAL c_STDOUT_NOT)
    string(APPEND problems "  standard output may not be:\n${out}")
  endif()
  if(DEFINED c_STDOUT_MATCH AND NOT out MATCHES "${c_STDOUT_MATCH}")
    string(APPEND problems "  standard output:\n${out}  expected to match: ${c_STDOUT_MATCH}\n")
  endif()
  if(DEFINED c_STDERR AND NOT err MATCHES "${c_STDERR}")
    string(APPEND problems "  standard error:\n${err}  expected to match: ${c_STDERR}\n")
  endif()
  if(NOT DEFINED c_STDERR AND NOT err STREQUAL "")
    string(APPEND problems "  unexpected standard error:\n${err}")
  endif()
  if(problems)
    set(failures "${failures}\n${c_NAME}:\n${problems}" PARENT_SCOPE)
  endif()
  math(EXPR n "${cases} + 1")
  set(cases ${n} PARENT_SCOPE)
endfunction()

check(NAME all_evaluated ARGS --tz UTC0 "YearOf(0)" "ValueText(-2)" STATUS 0
      STDOUT "1970\n\"4294967294\"\n")
check(NAME input_error_then_more ARGS --tz UTC0 "Dayof(0)" "YearOf(0)" STATUS 1
      STDOUT "error: unknown expression \"Dayof\" at column 1; did you mean \"DayOf\"?\n1970\n")
check(NAME standard_input_crlf STDIN "YearOf(0)\r\n\r\n  # note\r\n@3 DayOf(0)\r\nDayOf(\r\n"
      ARGS --tz UTC0 STATUS 1
      STDOUT "1970\n1\nerror: expected an argument at column 7, found the end of the line\n")
check(NAME standard_input_unterminated_last_line STDIN "YearOf(0)\nMonthOf(0)" ARGS --tz UTC0
      STATUS 0 STDOUT "1970\n1\n")
check(NAME no_module ARGS --module "${WORK_DIR}/no-such-module" "YearOf(0)" STATUS 2 STDOUT ""
      STDERR "^chronomark: cannot load the module .*no-such-module")
check(NAME not_a_module ARGS --module "${CMAKE_CURRENT_LIST_FILE}" "YearOf(0)" STATUS 2 STDOUT ""
      STDERR "^chronomark: cannot load the module ")
check(NAME protocol_breach ARGS --module "${BROKEN_MODULE}" CurrentTime "YearOf(0)" CurrentTime
      STATUS 2 STDOUT "7\n"
      STDERR "^chronomark: the module broke the host protocol: YearOf \\(slot 1\\): fetched 0 of 1 parameters\n$")
check(NAME usage_error ARGS --frobnicate "YearOf(0)" STATUS 2 STDOUT ""
      STDERR "^chronomark: unknown option --frobnicate")
check(NAME usage_missing_value ARGS "YearOf(0)" --tz STATUS 2 STDOUT ""
      STDERR "^chronomark: --tz needs a value")
check(NAME help ARGS --help STATUS 0)
# The zone: TZ as inherited, replaced by --tz, removed by --no-tz.
check(NAME tz_inherited ENV "TZ=<+0545>-5:45" ARGS ZoneOffsetHours "HourOf(0)" STATUS 0
      STDOUT "5.75\n5\n")
check(NAME tz_option_wins ENV "TZ=<+0545>-5:45" ARGS --tz EST5 ZoneOffsetHours "HourOf(0)"
      STATUS 0 STDOUT "-5.0\n19\n")
if(NOT DEFINED EMULATOR)
  # The system's zone comes from /etc/localtime, which is not Nepal's.
  check(NAME tz_removed ENV "TZ=<+0545>-5:45" ARGS --no-tz ZoneOffsetHours STATUS 0
        STDOUT_NOT "5.75\n")
elseif(EXISTS /usr/share/zoneinfo/Asia/Kathmandu)
  # Under Wine the system's zone follows the Unix TZ, so a zoneinfo name tells the two readings
  # apart: the module on Windows reads such a TZ itself as UTC, Wine's system zone resolves it.
  check(NAME tz_name_read_by_the_module ENV TZ=Asia/Kathmandu ARGS ZoneOffsetHours STATUS 0
        STDOUT "0.0\n" STDERR "zone names are not read on Windows")
  check(NAME tz_removed ENV TZ=Asia/Kathmandu ARGS --no-tz ZoneOffsetHours STATUS 0
        STDOUT "5.75\n")
endif()
check(NAME tz_empty_is_the_system_zone UNSET TZ ARGS --tz= ZoneOffsetHours "HourOf(0)" STATUS 0)

# Warnings on standard error about the zone; the results and the exit status stay as they are.
set(warning "^chronomark: warning: TZ=")
set(utc_used "; UTC is used\r?\n$")
check(NAME warn_not_understood ARGS --tz XYZ ZoneOffsetHours STATUS 0 STDOUT "0.0\n"
      STDERR "${warning}\"XYZ\" is not understood: at character 4 expected the standard offset, .*${utc_used}")
check(NAME warn_offset_out_of_range ARGS --tz EST25 "HourOf(0)" STATUS 0 STDOUT "0\n"
      STDERR "${warning}\"EST25\" is not understood: at character 4 expected the standard offset, .*${utc_used}")
check(NAME warn_rule_cut_short ARGS --tz EST5EDT,M3.2.0 "HourOf(0)" STATUS 0 STDOUT "0\n"
      STDERR "${warning}\"EST5EDT,M3.2.0\" is not understood: at character 15 expected \",\" and the date daylight saving ends${utc_used}")
check(NAME warn_input_error_keeps_status ARGS --tz XYZ "Yearof(0)" STATUS 1
      STDOUT "error: unknown expression \"Yearof\" at column 1; did you mean \"YearOf\"?\n"
      STDERR "${warning}\"XYZ\" is not understood")
check(NAME warn_reversed_offset ARGS --tz UTC+3 ZoneOffsetHours STATUS 0 STDOUT "-3.0\n"
      STDERR "${warning}\"UTC\\+3\" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so UTC\\+03:00 is written \"<\\+03>-3\"\r?\n$")
check(NAME no_warning_for_a_sound_value ARGS --tz "<+03>-3" ZoneOffsetHours STATUS 0 STDOUT "3.0\n")
if(NOT DEFINED EMULATOR)
  check(NAME warn_misspelt_zone_name ARGS --tz Europe/Berln ZoneOffsetHours STATUS 0 STDOUT "0.0\n"
        STDERR "${warning}\"Europe/Berln\" names a zone, and there is no zoneinfo file /usr/share/zoneinfo/Europe/Berln${utc_used}")
  # A zone name takes the zone's current rule for every year: New York's 2007 rule in 2006.
  check(NAME zone_name_uses_the_current_rule ARGS --tz America/New_York "TimeText(1142856000)"
        STATUS 0 STDOUT "\"Mon Mar 20 08:00:00 2006\\n\"\n")
  check(NAME zone_report_of_a_zone_name ARGS --tz Europe/Berlin --zone 2024 STATUS 0
        STDOUT_MATCH "whose last line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3\n.*2024-03-31 01:00:00 UTC\n    wall clock: Sun 2024-03-31 02:00:00 \\(UTC\\+01:00\\) -> Sun 2024-03-31 03:00:00 \\(UTC\\+02:00\\)\n.*2024-10-27 01:00:00 UTC\n    wall clock: Sun 2024-10-27 03:00:00 \\(UTC\\+02:00\\) -> Sun 2024-10-27 02:00:00 \\(UTC\\+01:00\\)\n")
else()
  # Wine's system zone follows the Unix TZ; the report names it as Windows does.
  check(NAME zone_report_names_the_system_zone ENV TZ=Europe/Berlin ARGS --no-tz --zone 2024
        STATUS 0 STDOUT_MATCH "^source: TZ is not set: the system's zone, \"[^\"\n]+\"\nstandard time: UTC\\+01:00 .*\n  daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 UTC\n")
  check(NAME warn_zone_name_on_windows ARGS --tz Europe/Berlin ZoneOffsetHours STATUS 0 STDOUT "0.0\n"
        STDERR "${warning}\"Europe/Berlin\" is a zone name, and zone names are not read on Windows; write the rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3${utc_used}")
endif()
check(NAME zone_report ARGS --tz CET-1CEST,M3.5.0,M10.5.0/3 --zone 2024 STATUS 0
      STDOUT_MATCH "^source: TZ=\"CET-1CEST,M3.5.0,M10.5.0/3\", a TZ rule\nstandard time: UTC\\+01:00 .*    skipped: the clock never shows 02:00:00 to 02:59:59 \\(1 hour\\)\n.*    repeated: the clock shows 02:00:00 to 02:59:59 twice \\(1 hour\\)\n")
check(NAME zone_report_of_utc ARGS --tz "not a zone" --zone STATUS 0
      STDOUT_MATCH "^source: TZ=\"not a zone\": UTC is used, because TZ=\"not a zone\" is not understood: at character 4 expected the standard offset"
      STDERR "${warning}\"not a zone\" is not understood")
check(NAME zone_year_out_of_range ARGS --zone 1969 STATUS 2 STDOUT ""
      STDERR "^chronomark: --zone takes a year from 1970 to 2106, not 1969")
check(NAME version ARGS --version STATUS 0 STDOUT_MATCH "^chronomark [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$")
check(NAME help_expressions ARGS --help expressions STATUS 0
      STDOUT_MATCH "^expressions \\(slot, name, parameters, result\\):\n  0  MakeTime\\(.* 27  ValueFromText\\(text s\\) -> integer\n")

# Standard input: a byte-order mark before the first line, help, quit, and a line of only Ctrl-D
# or Ctrl-Z, each ending the input.
string(ASCII 4 ctrl_d)
string(ASCII 26 ctrl_z)
check(NAME standard_input_byte_order_mark STDIN "﻿YearOf(0)\r\nMonthOf(0)\r\n" ARGS --tz UTC0 STATUS 0
      STDOUT "1970\n1\n")
check(NAME standard_input_quit STDIN "YearOf(0)\n  quit\nYearOf(0)\n" ARGS --tz UTC0 STATUS 0
      STDOUT "1970\n")
check(NAME standard_input_exit STDIN "exit\nYearof(0)\n" ARGS --tz UTC0 STATUS 0 STDOUT "")
check(NAME standard_input_ctrl_d_line STDIN "YearOf(0)\n${ctrl_d}\nYearOf(0)\n" ARGS --tz UTC0
      STATUS 0 STDOUT "1970\n")
check(NAME standard_input_ctrl_z_line STDIN "YearOf(0)\r\n${ctrl_z}\r\nYearOf(0)\r\n" ARGS --tz UTC0
      STATUS 0 STDOUT "1970\n")
check(NAME standard_input_help STDIN "help YearOf\nhelp Year\nYearOf(0)\n" ARGS --tz UTC0 STATUS 1
      STDOUT "YearOf(integer t) -> integer, slot 1: local year of t (1969-2106)\nerror: no expression is named \"Year\"; did you mean \"YearOf\"?\n1970\n")

# At a terminal (a pseudo-terminal from script(1)): the hint on starting, the prompt with line
# editing, help and quit.
find_program(SCRIPT_PROGRAM script)
if(NOT DEFINED EMULATOR AND SCRIPT_PROGRAM)
  set(input "${WORK_DIR}/exit_status_terminal.txt")
  file(WRITE "${input}" "YearOf(0)\nhelp YearOf\nquit\nMonthOf(0)\n")
  execute_process(COMMAND timeout 60 "${SCRIPT_PROGRAM}" -qec "'${COMMAND}' --tz UTC0" /dev/null
                  INPUT_FILE "${input}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(REPLACE "\r" "" out "${out}")
  # script(1) writes the whole input at once; lines that reach the terminal before the command
  # takes it over for line editing are echoed by the terminal itself, between the hint and the
  # first prompt (or before the hint).
  set(wanted "chronomark: type an expression, help, or quit \\(Ctrl-D ends the input\\)\n([^\n]*\n)*chronomark> YearOf\\(0\\)\n1970\nchronomark> help YearOf\nYearOf\\(integer t\\) -> integer, slot 1: [^\n]*\nchronomark> quit\n")
  if(NOT status EQUAL 0 OR NOT out MATCHES "${wanted}" OR out MATCHES "\n1\n")
    string(APPEND failures "\nterminal:\n  exit status ${status}, output:\n${out}${err}")
  endif()
  math(EXPR cases "${cases} + 1")
endif()

if(failures)
  message(FATAL_ERROR "runs of the command that went wrong:${failures}")
endif()
message(STATUS "all ${cases} runs of the command gave the expected status and output")
