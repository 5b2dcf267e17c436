# 32-bit x86 Linux build with clang, for the libFuzzer targets: every source is compiled with the
# fuzzer's coverage hooks, AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets link
# the fuzzer's main themselves (fuzzers/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(sanitizers "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS_INIT "-m32 -fsanitize=fuzzer-no-link ${sanitizers}")
set(CMAKE_CXX_FLAGS_INIT "-m32 -fsanitize=fuzzer-no-link ${sanitizers}")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g" CACHE STRING "Fuzzers: light optimisation, assertions kept")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g" CACHE STRING "Fuzzers: light optimisation, assertions kept")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-m32 -fsanitize=address,undefined")
endforeach()
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
