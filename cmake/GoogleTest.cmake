# GoogleTest, built from Debian's sources for whichever target this build is for.
set(CHRONOMARK_GOOGLETEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${CHRONOMARK_GOOGLETEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
# The Windows build's tests run under Wine: set that up before any test target exists.
include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)
