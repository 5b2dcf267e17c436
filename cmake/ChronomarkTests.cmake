# chronomark_add_test_program(NAME sources...): a GoogleTest program whose tests CTest discovers.
#
# Every discovered test gets the entries of CHRONOMARK_TEST_ENVIRONMENT (a list of VAR=value) in its
# ENVIRONMENT property. The sanitize preset puts ASAN_OPTIONS and UBSAN_OPTIONS there (and in the
# environment of its builds and ctest runs), so that any report fails the test even under a plain
# `ctest`. LeakSanitizer works in that 32-bit (-m32) build, so detect_leaks=1 stays on.
#
# In the Windows build the program runs under Wine (see Wine.cmake): discovery and tests go through
# the chronomark-wine wrapper, and every test also requires the Wine fixture and gets Wine's
# environment.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)

set(CHRONOMARK_TEST_ENVIRONMENT "" CACHE STRING
    "VAR=value entries (a ;-list) given to every test of the test programs")

function(chronomark_add_test_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})

  set(environment ${CHRONOMARK_TEST_ENVIRONMENT})
  set(properties "")
  if(WIN32)
    # The prefix exists before the program is linked, and so before its tests are listed.
    add_dependencies(${name} chronomark_wine_prefix)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 300 DISCOVERY_MODE ${CHRONOMARK_WINE_DISCOVERY_MODE}
                         PROPERTIES LABELS unit)
    list(APPEND environment ${CHRONOMARK_WINE_ENVIRONMENT})
    string(APPEND properties " FIXTURES_REQUIRED [==[${CHRONOMARK_WINE_FIXTURE}]==]"
           " LABELS [==[unit;wine]==]")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS unit)
  endif()
  if(environment)
    string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
  endif()

  # gtest_discover_tests cannot pass a property whose value is a list (such as ENVIRONMENT with two
  # variables) to the tests it discovers, so a second CTest include file, read after the one that
  # defines the tests, sets such properties on the list of discovered tests (${name}_TESTS).
  if(properties)
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${include_file}"
         "if(NOT \"\${${name}_TESTS}\" STREQUAL \"\")\n"
         "  set_tests_properties(\${${name}_TESTS} PROPERTIES${properties})\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  endif()
endfunction()
