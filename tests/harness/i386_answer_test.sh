#!/usr/bin/env bash
# The verdict of scripts/i386_execution.sh is found once and kept for the machine's state:
#   stored   a stored answer with the present key is printed as it is (nothing runs), one with
#            another key is replaced by the probe's, and the exit status is the stored one's;
#   binfmt   in a user and mount namespace of its own, with a binfmt_misc of its own, registering a
#            handler of i386 programs changes the answer to "emulated HANDLER" (and LeakSanitizer
#            goes off, scripts/asan_options.sh), disabling or removing it changes it back. Exit 77
#            (skipped) where such a namespace cannot be made.
#   i386_answer_test.sh SCRIPTS_DIR WORK_DIR stored|binfmt
set -euo pipefail
scripts=$1 work=$2 case=$3
rm -rf "$work"
mkdir -p "$work"
export CHRONOMARK_I386_ANSWER_FILE=$work/answer
failures=0

# expect WHAT EXPECTED_STATUS EXPECTED_LINE: runs the verdict script and compares.
expect() {
  local status=0 line
  line=$("$scripts/i386_execution.sh") || status=$?
  if [[ $status != "$2" || $line != "$3" ]]; then
    echo "FAILED: $1: expected status $2, \"$3\"; got status $status, \"$line\""
    failures=$((failures + 1))
  else
    echo "ok: $1: $line"
  fi
}

# The key of the stored answer; a planted answer "STATUS VERDICT" stored under KEY.
stored_key() { cut -d' ' -f1 "$CHRONOMARK_I386_ANSWER_FILE"; }
plant() { echo "$1 $2" >"$CHRONOMARK_I386_ANSWER_FILE"; }

case $case in
  stored)
    status=0
    verdict=$("$scripts/i386_execution.sh") || status=$?
    if [[ ! -s $CHRONOMARK_I386_ANSWER_FILE ]]; then
      echo "FAILED: the answer \"$verdict\" was not stored"
      exit 1
    fi
    key=$(stored_key)
    plant "$key" "0 emulated planted"
    expect "the stored answer, same key" 0 "emulated planted"
    plant "$key" "1 none planted"
    expect "the stored status, same key" 1 "none planted"
    plant "0$key" "0 emulated planted"
    expect "another key: probed again" "$status" "$verdict"
    if [[ $(stored_key) != "$key" ]]; then
      echo "FAILED: the new answer was not stored"
      failures=$((failures + 1))
    fi
    ;;
  binfmt)
    if ! unshare --user --map-root-user --mount true 2>/dev/null; then
      echo "a user namespace cannot be made here: skipped"
      exit 77
    fi
    printf '#!/bin/sh\nexit 0\n' >"$work/emulator"
    chmod +x "$work/emulator"
    export -f expect
    export scripts work failures
    # Inside: a binfmt_misc of its own, empty; a handler of i386 executables (ELF class 1, machine
    # 3, type 2: the probe) whose "emulator" only exits.
    unshare --user --map-root-user --mount bash -c '
      set -u
      binfmt=/proc/sys/fs/binfmt_misc
      if ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
        echo "no binfmt_misc of its own: skipped"
        exit 77
      fi
      before_status=0
      before=$("$scripts/i386_execution.sh") || before_status=$?
      magic="\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00"
      mask="\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
      echo ":planted-i386:M::$magic:$mask:$work/emulator:" >"$binfmt/register"
      expect "a handler registered" 0 "emulated planted-i386"
      options=$(ASAN_OPTIONS=halt_on_error=1 "$scripts/asan_options.sh")
      if [[ $options != halt_on_error=1:detect_leaks=0 ]]; then
        echo "FAILED: ASAN_OPTIONS under the emulator: $options"; failures=$((failures + 1))
      fi
      echo 0 >"$binfmt/planted-i386"
      expect "the handler disabled" "$before_status" "$before"
      echo 1 >"$binfmt/planted-i386"
      expect "the handler enabled again" 0 "emulated planted-i386"
      echo -1 >"$binfmt/planted-i386"
      expect "the handler removed" "$before_status" "$before"
      exit "$((failures > 0))"'
    exit $?
    ;;
  *) echo "usage: $0 SCRIPTS_DIR WORK_DIR stored|binfmt" >&2; exit 2 ;;
esac
exit "$((failures > 0))"
