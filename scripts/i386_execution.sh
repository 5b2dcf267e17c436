#!/usr/bin/env bash
# Tells how this machine runs i386 (32-bit x86) Linux programs. Prints one line:
#   native               the kernel runs them itself
#   emulated HANDLER     they run, through the binfmt_misc handler HANDLER (an emulator such as
#                        qemu-user: fine for tests, far too slow for Wine)
#   none REASON          they do not run
# Exit status: 0 when they run (native or emulated), 1 when they do not, 2 when the probe cannot be
# built (as or ld is missing).
#
# The answer is found once, by running a tiny i386 program (it only exits) with a time limit, and
# stored in build/i386-execution (or the file CHRONOMARK_I386_ANSWER_FILE names) with the key of
# the state it was found in: the boot, the enabled binfmt_misc entries (names and contents) and
# this script. Every later call with the same key prints the stored answer and runs nothing; after
# a restart, or once a handler is registered or removed, the key differs and the probe runs again.
# Answers that may change without the key (the probe cannot be built, or it ran out of time) are
# not stored.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
answer_file=${CHRONOMARK_I386_ANSWER_FILE:-$here/../build/i386-execution}
binfmt=/proc/sys/fs/binfmt_misc

# The binfmt_misc entries that are enabled, one path a line (whether or not binfmt_misc is).
enabled_entry_files() {
  local entry
  for entry in "$binfmt"/*; do
    [[ ${entry##*/} == register || ${entry##*/} == status || ! -r $entry ]] && continue
    [[ $(<"$entry") == enabled* ]] && echo "$entry"
  done
  return 0
}

# The enabled binfmt_misc entries, each as its name and its contents.
enabled_entries() {
  [[ -r $binfmt/status && $(<"$binfmt/status") == enabled ]] || return 0
  local entry
  while IFS= read -r entry; do
    printf '== %s\n%s\n' "${entry##*/}" "$(<"$entry")"
  done < <(enabled_entry_files)
}

state_key() {
  { cat /proc/sys/kernel/random/boot_id; enabled_entries; cat "${BASH_SOURCE[0]}"; } |
    sha256sum | cut -d' ' -f1
}

# The stored answer ("key STATUS VERDICT" on one line) if its key is KEY.
stored_answer() {
  local line
  [[ -r $answer_file ]] && IFS= read -r line <"$answer_file" && [[ $line == "$1 "* ]] || return 1
  echo "${line#"$1" }"
}

# Prints the verdict and returns its status; see the top of this file.
probe() {
  local work status handler
  work=$(mktemp -d "${TMPDIR:-/tmp}/i386-probe.XXXXXX") || return 2
  # exit(0) by the i386 system call, no C library: nothing but the kernel's loader is tested.
  printf '.globl _start\n_start:\n  movl $1, %%eax\n  xorl %%ebx, %%ebx\n  int $0x80\n' \
    >"$work/probe.s"
  if ! as --32 -o "$work/probe.o" "$work/probe.s" 2>"$work/log" ||
    ! ld -m elf_i386 -o "$work/probe" "$work/probe.o" 2>>"$work/log"; then
    echo "none the probe program cannot be built (as --32, ld -m elf_i386: install binutils)"
    rm -rf "$work"
    return 2
  fi
  # Through bash, which reports a refused binary as status 126, where timeout's own exec would
  # hand it to /bin/sh as a script.
  timeout 20 bash -c '"$0"' "$work/probe" >"$work/out" 2>&1
  status=$?
  case $status in
    0) if handler=$(handler_of "$work/probe"); then echo "emulated $handler"; else echo native; fi
      ;;
    124) echo "none a tiny i386 program did not finish within 20 s" ;;
    126) echo "none the kernel refuses i386 programs (Exec format error: no IA-32 emulation)" ;;
    *) echo "none a tiny i386 program exited with status $status: $(head -c 200 "$work/out")" ;;
  esac
  rm -rf "$work"
  case $status in 0) return 0 ;; 124) return 3 ;; *) return 1 ;; esac
}

# The handler that takes the program $1, if any: an enabled magic entry whose masked bytes match
# the program's own bytes at its offset.
handler_of() {
  local entry offset magic mask
  while IFS= read -r entry; do
    offset=$(sed -n 's/^offset //p' "$entry")
    magic=$(sed -n 's/^magic //p' "$entry")
    mask=$(sed -n 's/^mask //p' "$entry")
    [[ -n $magic && -n $offset ]] || continue
    local length=$((${#magic} / 2)) i file byte want bits=255
    file=$(od -An -v -tx1 -j "$offset" -N "$length" "$1" | tr -d ' \n')
    ((${#file} == ${#magic})) || continue
    for ((i = 0; i < length; i++)); do
      byte=$((16#${file:2*i:2}))
      want=$((16#${magic:2*i:2}))
      [[ -n $mask ]] && bits=$((16#${mask:2*i:2}))
      (((byte & bits) == (want & bits))) || continue 2
    done
    echo "${entry##*/}"
    return 0
  done < <(enabled_entry_files)
  return 1
}

# Prints "STATUS VERDICT" for the state KEY: the stored one, else the probe's, stored if it keeps.
answer_for() {
  local verdict status=0
  stored_answer "$1" && return 0
  verdict=$(probe) || status=$?
  if ((status <= 1)); then
    local temporary="$answer_file.$$"
    mkdir -p "$(dirname "$answer_file")" 2>/dev/null &&
      echo "$1 $status $verdict" >"$temporary" 2>/dev/null && mv -f "$temporary" "$answer_file"
  fi
  echo "$((status == 3 ? 1 : status)) $verdict"
}

key=$(state_key)
answer=$(stored_answer "$key")
if [[ -z $answer ]]; then
  # Parallel first calls probe once: the others wait for its answer.
  if mkdir -p "$(dirname "$answer_file")" 2>/dev/null && exec 9>>"$answer_file.lock"; then
    flock -w 60 9
  fi
  answer=$(answer_for "$key")
  exec 9>&-
fi
echo "${answer#* }"
exit "${answer%% *}"
