# Builds the targets TARGETS a second time, from a copy of the sources (without build trees and
# version control) into another build folder, both in WORK_DIR/elsewhere, and compares their
# files FILES with the ones the build made in BUILT_DIR: the same sources must give the same bytes
# wherever they are built. The copy is removed when they match and kept for a look when not.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DTOOLCHAIN=... -DBUILD_TYPE=... -DGENERATOR=...
#         -DMAKE_PROGRAM=... -DRESOURCE_200=... -DTARGETS="chronomark_module;chronomark"
#         -DFILES="Chronomark.cox;chronomark.exe" -DBUILT_DIR=... -P rebuild_elsewhere.cmake
# TOOLCHAIN is relative to the source folder.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR WORK_DIR TOOLCHAIN BUILD_TYPE GENERATOR MAKE_PROGRAM RESOURCE_200 FILES
            BUILT_DIR TARGETS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "rebuild_elsewhere.cmake needs -D${var}=...")
  endif()
endforeach()

set(copy "${WORK_DIR}/elsewhere/sources")
set(build "${WORK_DIR}/elsewhere/another-build")
file(REMOVE_RECURSE "${WORK_DIR}/elsewhere")
file(MAKE_DIRECTORY "${copy}")
# The sources without build trees and version control.
file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
list(FILTER entries EXCLUDE REGEX "/(build|\\.git)$")
file(COPY ${entries} DESTINATION "${copy}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${copy}" -B "${build}" -G "${GENERATOR}"
          "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_TOOLCHAIN_FILE=${copy}/${TOOLCHAIN}"
          "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCHRONOMARK_RESOURCE_200=${RESOURCE_200}"
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the copy failed:\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --parallel 2 --target ${TARGETS}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the copy failed:\n${output}")
endif()

set(different "")
foreach(name IN LISTS FILES)
  file(SHA256 "${BUILT_DIR}/${name}" built)
  file(SHA256 "${build}/${name}" again)
  if(NOT built STREQUAL again)
    list(APPEND different "${name}")
  else()
    message(STATUS "${name}: the same bytes (SHA-256 ${built})")
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "built elsewhere, these files differ: ${different} "
                      "(compare ${BUILT_DIR} with ${build})")
endif()
file(REMOVE_RECURSE "${WORK_DIR}/elsewhere")
