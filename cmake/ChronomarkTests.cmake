# chronomark_add_test_program(NAME sources...): a GoogleTest program whose tests CTest runs.
#
# Tests are listed at test time, never by the build, so that a machine that cannot run the programs
# still builds them. Natively GoogleTest's discovery lists each program's tests when ctest starts
# (their environment: TestEnvironment.cmake). In the Windows build each program is one test, run
# under Wine (see Wine.cmake) once the Wine fixture has made the prefix; the program's own output
# lists its cases. Where Wine cannot run, the test is reported as skipped with the reason.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)

function(chronomark_add_test_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(WIN32)
    chronomark_add_wine_test(NAME ${name} COMMAND ${name} PROPERTIES LABELS unit)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES LABELS unit)
  endif()
endfunction()
