#!/usr/bin/env bash
# Prints the ASAN_OPTIONS that a 32-bit program built with AddressSanitizer runs with here: those of
# the environment, with LeakSanitizer off where i386 programs run only under an emulator. Its leak
# check stops the process's threads with ptrace, which qemu-user does not provide, so every
# sanitized program would hang as it exits; the rest of AddressSanitizer stays on. 64-bit programs
# run natively and keep it. Read by the tests of 32-bit builds (cmake/TestEnvironment.cmake) and by
# make fuzz (scripts/fuzz.sh).
set -uo pipefail
options=${ASAN_OPTIONS-}
if [[ $("$(dirname "${BASH_SOURCE[0]}")/i386_execution.sh") == emulated* ]]; then
  options=${options:+$options:}detect_leaks=0
fi
echo "$options"
