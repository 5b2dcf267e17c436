# The guide's daylight-saving picture is what its script draws from the command's output today,
# and it can be read: its time labels stand apart and its legend is below them, outside the data.
#
#   cmake -DSCRIPT=scripts/daylight_saving_picture.sh -DCOMMAND=chronomark -DPICTURE=docs/x.svg
#         -DWORK_DIR=dir -P picture_is_current.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required SCRIPT COMMAND PICTURE WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "picture_is_current.cmake needs -D${required}=...")
  endif()
endforeach()

set(drawn "${WORK_DIR}/daylight_saving.svg")
execute_process(COMMAND bash "${SCRIPT}" "${COMMAND}" "${drawn}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${status}):\n${out}${err}")
endif()
file(READ "${drawn}" now)
file(READ "${PICTURE}" committed)

# The time labels (hh:mm) of each panel, left to right: a new panel starts where x drops. A label
# of five characters takes about 0.6 of the font size each; with a sixth for the space between,
# the centres of two labels that do not run into each other are at least 3.6 font sizes apart.
set(label "translate\\(([0-9]+)[.0-9]*,([0-9]+)[.0-9]*\\)[^>]*font-size=\"([0-9]+)[.0-9]*\"[^>]*>[ \t\n]*<text><tspan[^>]*>")
string(REGEX MATCHALL "${label}[0-9][0-9]:[0-9][0-9]<" times "${committed}")
set(problems "")
set(previous "")
set(lowest 0)
foreach(time IN LISTS times)
  string(REGEX MATCH "${label}([0-9:]+)<" _ "${time}")
  set(x ${CMAKE_MATCH_1})
  set(y ${CMAKE_MATCH_2})
  math(EXPR apart "${CMAKE_MATCH_3} * 36 / 10")
  if(y GREATER lowest)
    set(lowest ${y})
  endif()
  if(NOT previous STREQUAL "" AND x GREATER previous)
    math(EXPR gap "${x} - ${previous}")
    if(gap LESS apart)
      string(APPEND problems "  the label ${CMAKE_MATCH_4} is ${gap} px from the one before it (${apart} needed)\n")
    endif()
  endif()
  set(previous ${x})
endforeach()
list(LENGTH times count)
if(count LESS 8)
  string(APPEND problems "  only ${count} time labels found\n")
endif()
# The legend's two entries lie below every time label, so below the data.
foreach(entry "wall clock of the time value" "where MakeTime(wall clock) lands")
  string(REGEX REPLACE "([()])" "\\\\\\1" pattern "${entry}")
  if(NOT committed MATCHES "${label}${pattern}<")
    string(APPEND problems "  no legend entry \"${entry}\"\n")
  elseif(NOT CMAKE_MATCH_2 GREATER lowest)
    string(APPEND problems "  the legend entry \"${entry}\" is at y ${CMAKE_MATCH_2}, among the data (labels at ${lowest})\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${PICTURE} cannot be read well:\n${problems}")
endif()

if(NOT now STREQUAL committed)
  message(FATAL_ERROR "${PICTURE} is not what ${SCRIPT} draws now; run the script and commit the "
                      "picture (it drew ${drawn})")
endif()
message(STATUS "${PICTURE} is what ${SCRIPT} draws")
