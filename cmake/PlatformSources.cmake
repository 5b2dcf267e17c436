# chronomark_platform_sources(VAR): keeps in the list VAR the sources that build for this target.
# A platform file says which platform it is for by the end of its name alone: one ending in
# _windows.cpp builds only for Windows, one ending in _posix.cpp everywhere else.
include_guard(GLOBAL)

function(chronomark_platform_sources var)
  set(sources ${${var}})
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
