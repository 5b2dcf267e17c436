# The command's exit statuses and the zone options, as a table of runs of the built command.
#
#   cmake -DCOMMAND=chronomark [-DEMULATOR=wrapper] -DBROKEN_MODULE=path -DWORK_DIR=dir
#         [-DLINE_EDITING=ON] -P exit_statuses.cmake
#
# Each case runs the command once and checks its exit status, its standard output (exactly) and,
# where given, a pattern its standard error must contain. LINE_EDITING says that the command at a
# terminal reads it with line editing of its own (libedit, or the Windows console).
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

# check(NAME name [ENV VAR=value | UNSET VAR]... [STDIN text | STDIN_FILE path] ARGS args...
#       STATUS n [STDOUT text | STDOUT_NOT text | STDOUT_MATCH regex | STDOUT_FILE path]
#       [STDERR regex])
function(check)
  cmake_parse_arguments(PARSE_ARGV 0 c ""
                        "NAME;STDIN;STDIN_FILE;STATUS;STDOUT;STDOUT_NOT;STDOUT_MATCH;STDOUT_FILE;STDERR"
                        "ENV;UNSET;ARGS")
  set(environment "")
  foreach(variable IN LISTS c_UNSET)
    list(APPEND environment "--unset=${variable}")
  endforeach()
  list(APPEND environment ${c_ENV})
  set(run ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} "${COMMAND}" ${c_ARGS})
  set(redirections "")
  if(DEFINED c_STDIN)
    set(input "${WORK_DIR}/exit_status_${c_NAME}.txt")
    file(WRITE "${input}" "${c_STDIN}")
    list(APPEND redirections INPUT_FILE "${input}")
  elseif(DEFINED c_STDIN_FILE)
    list(APPEND redirections INPUT_FILE "${c_STDIN_FILE}")
  endif()
  set(out "")
  if(DEFINED c_STDOUT_FILE)
    list(APPEND redirections OUTPUT_FILE "${c_STDOUT_FILE}")
  else()
    list(APPEND redirections OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${run} ${redirections} ERROR_VARIABLE err RESULT_VARIABLE status)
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
      STDERR "${warning}\"XYZ\" is not understood: at character 4 expected the standard offset, .*; UTC is used\r?\n")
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
        STDERR "${warning}\"Europe/Berln\" names a zone, and there is no zoneinfo file /usr/share/zoneinfo/Europe/Berln; UTC is used\r?\nchronomark: warning: \"Europe/Berln\" names no zone; zone names near it: Europe/Berlin\. .*\r?\n$")
  # A zone name takes the zone's current rule for every year: New York's 2007 rule in 2006.
  check(NAME zone_name_uses_the_current_rule ARGS --tz America/New_York "TimeText(1142856000)"
        STATUS 0 STDOUT "\"Mon Mar 20 08:00:00 2006\\n\"\n")
  check(NAME zone_report_of_a_zone_name ARGS --tz Europe/Berlin --zone 2024 STATUS 0
        STDOUT_MATCH "whose last line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3\n.*2024-03-31 01:00:00 UTC\n    wall clock: Sun 2024-03-31 02:00:00 \\(UTC\\+01:00\\) -> Sun 2024-03-31 03:00:00 \\(UTC\\+02:00\\)\n.*2024-10-27 01:00:00 UTC\n    wall clock: Sun 2024-10-27 03:00:00 \\(UTC\\+02:00\\) -> Sun 2024-10-27 02:00:00 \\(UTC\\+01:00\\)\n")
  # A TZ value of 1024 characters, the longest kept, read by the module at load and by the report.
  string(REPEAT "/" 992 slashes)
  set(longest_tz "${slashes}usr/share/zoneinfo/Europe/Berlin")
  check(NAME tz_of_the_longest_length ARGS --tz "${longest_tz}" ZoneOffsetHours STATUS 0
        STDOUT "1.0\n")
  check(NAME tz_one_longer_is_utc ARGS --tz "/${longest_tz}" ZoneOffsetHours STATUS 0
        STDOUT "0.0\n" STDERR "^chronomark: warning: TZ=")
  check(NAME zone_report_of_the_longest_tz ARGS --tz "${longest_tz}" --zone 2026 STATUS 0
        STDOUT_MATCH "whose last line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3\n.*\nstandard time: UTC\\+01:00 ")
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

# Every option at most once, and nothing given that the command would not use.
set(usage "^chronomark: ")
set(see " \\(see chronomark --help\\)\r?\n$")
check(NAME version_stands_alone ARGS --version "YearOf(0)" STATUS 2 STDOUT ""
      STDERR "${usage}--version stands alone: give it no other options or expressions${see}")
check(NAME help_stands_alone ARGS --tz UTC0 --help STATUS 2 STDOUT ""
      STDERR "${usage}--help stands alone: give it no other options or expressions${see}")
check(NAME help_on_an_expression ARGS --help AddMonths STATUS 0
      STDOUT "AddMonths(integer t, integer n) -> integer, slot 11: t moved by n months on the local calendar\n")
check(NAME help_on_no_expression ARGS --help Addmonth STATUS 2 STDOUT ""
      STDERR "${usage}--help takes the name of an expression or \"expressions\", not \"Addmonth\"; did you mean \"AddMonths\"\\?${see}")
check(NAME zone_given_twice ARGS --zone 2024 --zone 2025 STATUS 2 STDOUT ""
      STDERR "${usage}--zone may be given only once${see}")
check(NAME show_cache_given_twice ARGS --show-cache --show-cache "YearOf(0)" STATUS 2 STDOUT ""
      STDERR "${usage}--show-cache may be given only once${see}")
check(NAME zone_takes_no_show_cache ARGS --show-cache --zone STATUS 2 STDOUT ""
      STDERR "${usage}--zone explains the zone and evaluates nothing: give no expressions, --module, --show-cache or --explain with it${see}")
# An input error is answered as without --explain, with no explanation; the lines after it are
# explained. At the prompt, explain EXPR explains one line.
check(NAME explain_error_line ARGS --tz UTC0 --explain "Dayof(0)" "YearOf(0)" STATUS 1
      STDOUT "error: unknown expression \"Dayof\" at column 1; did you mean \"DayOf\"?\n1970\n  YearOf(0) = 1970\n    t is 0: Thursday 1 January 1970 00:00:00, UTC+00:00\n    its year: 1970\n")
check(NAME explain_at_the_prompt STDIN "YearOf(0)\nexplain YearOf(0)\nexplain\n" ARGS --tz UTC0
      STATUS 1 STDOUT "1970\n1970\n  YearOf(0) = 1970\n    t is 0: Thursday 1 January 1970 00:00:00, UTC+00:00\n    its year: 1970\nerror: explain takes an expression after a space: type explain AddMonths(0, 1)\n")
check(NAME zone_year_malformed ARGS --zone 2024x STATUS 2 STDOUT ""
      STDERR "${usage}--zone takes a year in decimal digits, such as 2024, not \"2024x\"${see}")
check(NAME zone_year_signed ARGS --zone +2024 STATUS 2 STDOUT ""
      STDERR "${usage}--zone takes a year in decimal digits, such as 2024, not \"\\+2024\"${see}")
check(NAME zone_year_leading_zero ARGS --tz CET-1CEST,M3.5.0,M10.5.0/3 --zone 02024 STATUS 0
      STDOUT_MATCH "\ntransitions of 2024 .*\n  daylight saving starts at time value 1711846800, ")

# A failed write of standard output or read of standard input: one line on standard error, what
# failed and why, and the status 3, whatever was asked.
set(write_failed "^chronomark: cannot write the standard output: No space left on device\r?\n$")
if(EXISTS /dev/full)
  check(NAME full_output_expressions ARGS --tz UTC0 "YearOf(0)" STATUS 3 STDOUT_FILE /dev/full
        STDERR "${write_failed}")
  check(NAME full_output_zone ARGS --tz UTC0 --zone 2024 STATUS 3 STDOUT_FILE /dev/full
        STDERR "${write_failed}")
  check(NAME full_output_help ARGS --help STATUS 3 STDOUT_FILE /dev/full STDERR "${write_failed}")
  check(NAME full_output_version ARGS --version STATUS 3 STDOUT_FILE /dev/full
        STDERR "${write_failed}")
  string(REPEAT "YearOf(0)\n" 5000 many_lines)
  check(NAME full_output_lines STDIN "${many_lines}" ARGS --tz UTC0 STATUS 3
        STDOUT_FILE /dev/full STDERR "${write_failed}")
  check(NAME full_output_errors STDIN "Yearof(0)\nhelp\n" ARGS --tz UTC0 STATUS 3
        STDOUT_FILE /dev/full STDERR "${write_failed}")
endif()
check(NAME input_a_directory STDIN_FILE / ARGS --tz UTC0 STATUS 3 STDOUT ""
      STDERR "^chronomark: cannot read the standard input: [^\r\n]+\r?\n$")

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
# The prompt's own words in any case; misused, they say what to type, and a name is suggested
# only when it is close.
check(NAME standard_input_words_in_any_case STDIN "YearOf(0)\nQUIT\nYearOf(0)\n" ARGS --tz UTC0
      STATUS 0 STDOUT "1970\n")
check(NAME standard_input_words_misused
      STDIN "quit()\nexit now\nhelp help\nqiut\nXyzzy(0)\nEXIT\nYearOf(0)\n" ARGS --tz UTC0
      STATUS 1 STDOUT_MATCH "^error: quit takes nothing after it: type quit alone to leave\nerror: exit takes nothing after it: type exit alone to leave\nType an expression, [^\n]*\n([^\n]*\n)*  quit or exit      leave [^\n]*\nerror: unknown expression \"qiut\" at column 1; did you mean \"quit\"\\?\nerror: unknown expression \"Xyzzy\" at column 1\n$")
check(NAME arguments_know_no_prompt_words ARGS --tz UTC0 qiut STATUS 1
      STDOUT "error: unknown expression \"qiut\" at column 1\n")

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

# Ctrl-C at the prompt ends the command with the status 130 (not, as it did, by the signal itself,
# or under Wine with 0 as if the input had ended). at_terminal.py types into a pseudo-terminal,
# each key only once the command shows what a person would wait for: steps of WAIT_FOR KEYS.
find_program(PYTHON_PROGRAM python3)
function(ctrl_c name)
  set(at_terminal "${PYTHON_PROGRAM}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/at_terminal.py")
  if(LINE_EDITING)
    list(APPEND at_terminal --takes-over)
  endif()
  execute_process(COMMAND ${at_terminal} 130 ${ARGN} -- ${EMULATOR} "${COMMAND}" --tz UTC0
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(failures "${failures}\n${name}:\n${out}${err}" PARENT_SCOPE)
  endif()
  math(EXPR n "${cases} + 1")
  set(cases ${n} PARENT_SCOPE)
endfunction()
if(PYTHON_PROGRAM)
  set(prompt "chronomark> ")
  ctrl_c(ctrl_c_on_an_empty_line "${prompt}" "YearOf(0)\\r" "1970\\n${prompt}" "\\x03")
  ctrl_c(ctrl_c_halfway_through_a_line "${prompt}" "YearOf(" "YearOf(" "\\x03")
endif()

if(failures)
  message(FATAL_ERROR "runs of the command that went wrong:${failures}")
endif()
message(STATUS "all ${cases} runs of the command gave the expected status and output")
