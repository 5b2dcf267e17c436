# Included by the scripts that run the Windows command under Wine (-DEMULATOR=wrapper): sets
# WINE_RUNS to false where Wine cannot run here, after the wrapper has said why in one line of the
# test's output, for which the test is reported as skipped. Natively (no EMULATOR) it is true.
set(WINE_RUNS TRUE)
if(DEFINED EMULATOR)
  execute_process(COMMAND ${EMULATOR} --check RESULT_VARIABLE wine_status)
  if(NOT wine_status EQUAL 0)
    set(WINE_RUNS FALSE)
  endif()
endif()
