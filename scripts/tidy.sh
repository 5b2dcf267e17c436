#!/usr/bin/env bash
# clang-tidy (.clang-tidy at the root) over the product's layers. Sources are checked with the
# compile commands of the native build, the Windows-only ones (*_windows.cpp) with the Windows
# build's, clang being told the target and the cross compiler's own include directories.
# Usage: scripts/tidy.sh JOBS DIR...   Exit status 1 on any finding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$1
shift

mapfile -t native < <(git ls-files -- "${@/%//*.cpp}" | grep -v '_windows\.cpp$')
mapfile -t windows < <(git ls-files -- "${@/%//*_windows.cpp}")

cross=(--extra-arg=--target=i686-w64-mingw32)
while read -r dir; do
  cross+=("--extra-arg=-isystem$dir")
done < <(i686-w64-mingw32-g++-posix -xc++ -E -v - </dev/null 2>&1 |
         sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./s/^ //p')

# clang-tidy reports on standard output; its standard error counts the warnings it suppressed.
tidy() { xargs -r -P "$jobs" -n 1 clang-tidy --quiet "$@" 2> >(grep -v ' generated\.$' >&2); }
status=0
printf '%s\n' "${native[@]}" | tidy -p build/native || status=1
printf '%s\n' "${windows[@]}" | tidy -p build/windows "${cross[@]}" || status=1
if ((status)); then
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: no findings in $* (${#native[@]} + ${#windows[@]} files)"
