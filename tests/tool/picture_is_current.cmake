# The guide's daylight-saving picture is what its script draws from the command's output today.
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
if(NOT now STREQUAL committed)
  message(FATAL_ERROR "${PICTURE} is not what ${SCRIPT} draws now; run the script and commit the "
                      "picture (it drew ${drawn})")
endif()
message(STATUS "${PICTURE} is what ${SCRIPT} draws")
