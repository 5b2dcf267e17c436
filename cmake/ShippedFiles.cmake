# How the Windows files that ship are built (included by the top-level CMakeLists.txt once the
# targets exist; nothing happens outside the Windows build).
#
# The module, Chronomark.cox, is loaded into someone else's process and brings nothing but itself:
#   - the code that goes into it (the time core, the expressions and the module's own sources) is
#     compiled without exceptions, RTTI, thread-safe statics or unwind tables;
#   - it is linked with no default libraries at all: only the C runtime's DLL start-up object, the
#     MinGW-w64 start-up and helper libraries, libgcc's arithmetic helpers and the import libraries
#     of msvcrt and KERNEL32. Nothing of the C++ library's compiled runtime, of the unwinder or of a
#     threads library can land in it: code that needs any of them fails to link.
# The tests and the command keep the full C++ runtime; they link the same lean core and expressions.
#
# Every Windows file is reproducible: the same commit built in any folder gives the same bytes. No
# time stamps (the linker writes 0 in the file header and the export directory), no build paths
# (prefix maps), no symbol tables in the files that ship.
include_guard(GLOBAL)

if(NOT WIN32)
  return()
endif()

# No file carries the time it was linked at: the file header and the export directory get 0.
add_link_options(-Wl,--no-insert-timestamp)
# Build paths never reach a file: sources appear as paths relative to the source tree.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")

set(chronomark_lean_compile_options
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables
    -ffunction-sections)

# chronomark_lean_code(targets...): compiles the targets' own sources the module's way.
function(chronomark_lean_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE
                           "$<$<COMPILE_LANGUAGE:CXX>:${chronomark_lean_compile_options}>")
  endforeach()
endfunction()

# chronomark_lean_module(target libraries...): links a module of lean code and the libraries it
# uses (all of them, transitive ones too, so that the system's come after every one) with the
# start-up object and the system's libraries only.
function(chronomark_lean_module target)
  chronomark_lean_code(${target})
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=dllcrt2.o
                  OUTPUT_VARIABLE dll_startup OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_startup}" OR NOT EXISTS "${dll_startup}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know the DLL start-up object dllcrt2.o")
  endif()
  target_link_options(${target} PRIVATE -nostdlib "${dll_startup}" -Wl,--gc-sections)
  target_link_libraries(${target} PRIVATE ${ARGN}
    -Wl,--start-group mingw32 mingwex gcc msvcrt kernel32 -Wl,--end-group)
endfunction()

# chronomark_shipped_program(target): strips a program that ships.
function(chronomark_shipped_program target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_link_options(${target} PRIVATE -s)
  endif()
endfunction()
