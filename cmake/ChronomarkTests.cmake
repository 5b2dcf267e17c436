# chronomark_add_test_program(NAME sources...): a GoogleTest program whose tests CTest runs.
#
# Tests are listed at test time, never by the build, so that a machine that cannot run the programs
# still builds them. Natively each of the program's cases is a test: GoogleTest's discovery
# (PRE_TEST) runs the program to list them as ctest reads the tests, again only once the program
# has changed, in the environment of TestEnvironment.cmake. In the Windows build no program runs to
# be listed: each program is one test, run through the Wine wrapper with the Wine fixture
# (Wine.cmake), and its own output names its cases; where Wine cannot run, the test is reported as
# skipped with the wrapper's reason.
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
