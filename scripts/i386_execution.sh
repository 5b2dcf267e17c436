#!/usr/bin/env bash
# Tells how this machine runs i386 (32-bit x86) Linux programs, by running a tiny one (it only
# exits), with a time limit. Prints one line:
#   native               the kernel runs them itself
#   emulated HANDLER     they run, through the binfmt_misc handler HANDLER (an emulator such as
#                        qemu-user: fine for tests, far too slow for Wine)
#   none REASON          they do not run
# Exit status: 0 when they run (native or emulated), 1 when they do not, 2 when the probe cannot be
# built (as or ld is missing).
set -uo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/i386-probe.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
probe=$work/probe

# exit(0) by the i386 system call, no C library: nothing but the kernel's loader is tested.
printf '.globl _start\n_start:\n  movl $1, %%eax\n  xorl %%ebx, %%ebx\n  int $0x80\n' >"$work/probe.s"
if ! as --32 -o "$work/probe.o" "$work/probe.s" 2>"$work/log" ||
  ! ld -m elf_i386 -o "$probe" "$work/probe.o" 2>>"$work/log"; then
  echo "none the probe program cannot be built (as --32, ld -m elf_i386: install binutils)"
  exit 2
fi

# The handler that takes the probe, if any: an enabled magic entry whose masked bytes match the
# probe's own bytes at its offset.
binfmt=/proc/sys/fs/binfmt_misc
handler_of_probe() {
  [[ -r $binfmt/status && $(<"$binfmt/status") == enabled ]] || return 1
  local entry name offset magic mask
  for entry in "$binfmt"/*; do
    name=${entry##*/}
    [[ $name == register || $name == status || ! -r $entry ]] && continue
    grep -qx enabled "$entry" || continue
    offset=$(sed -n 's/^offset //p' "$entry")
    magic=$(sed -n 's/^magic //p' "$entry")
    mask=$(sed -n 's/^mask //p' "$entry")
    [[ -n $magic && -n $offset ]] || continue
    local length=$((${#magic} / 2)) i file byte want bits=255
    file=$(od -An -v -tx1 -j "$offset" -N "$length" "$probe" | tr -d ' \n')
    ((${#file} == ${#magic})) || continue
    for ((i = 0; i < length; i++)); do
      byte=$((16#${file:2*i:2}))
      want=$((16#${magic:2*i:2}))
      [[ -n $mask ]] && bits=$((16#${mask:2*i:2}))
      (((byte & bits) == (want & bits))) || continue 2
    done
    echo "$name"
    return 0
  done
  return 1
}

# Through bash, which reports a refused binary as status 126, where timeout's own exec would hand
# it to /bin/sh as a script.
timeout 20 bash -c '"$0"' "$probe" >"$work/out" 2>&1
status=$?
if ((status == 0)); then
  if handler=$(handler_of_probe); then
    echo "emulated $handler"
  else
    echo native
  fi
  exit 0
fi
case $status in
  124) echo "none a tiny i386 program did not finish within 20 s" ;;
  126) echo "none the kernel refuses i386 programs (Exec format error: no IA-32 emulation)" ;;
  *) echo "none a tiny i386 program exited with status $status: $(head -c 200 "$work/out")" ;;
esac
exit 1
