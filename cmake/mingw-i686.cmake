# Cross build for 32-bit Windows with the MinGW-w64 posix-thread toolchain; tests run under Wine.
# The module links none of that toolchain's runtime (cmake/ShippedFiles.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Nothing but the Windows system DLLs and msvcrt may be imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# Plain wine for whatever runs before the project sets up its tests; cmake/Wine.cmake replaces it with
# the build tree's chronomark-wine wrapper (own prefix, no display, no prompts) for every target.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
