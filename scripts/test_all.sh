#!/usr/bin/env bash
# make test: configures, builds and tests each preset given, one after the other, all of them even
# when one fails. Prints one line per preset (its counts from CTest's JUnit file), the output of
# whatever failed (without the build's progress and the lines of tests that passed; the whole log
# is build/PRESET/make-test.log), and at the end the totals and each group of skipped tests with
# the reason. Exit status 0 only if nothing failed.
#
#   scripts/test_all.sh PRESET...      (from the top of the source tree; make passes NPROC)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
summary=scripts/test_summary.py

# What is shown of a failed preset's log.
quiet() {
  grep -v -E '^\[[0-9]+/[0-9]+\] |^-- |^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* (Passed|\*\*\*Skipped) +[0-9.]+ sec$' "$1"
}

failed=()
lines=()
start=$SECONDS
for preset in "$@"; do
  t0=$SECONDS
  mkdir -p "build/$preset"
  rm -f "build/$preset/ctest-output.log" "build/$preset/ctest-junit.xml"
  if make --no-print-directory NO_SETUP=1 "test-$preset" >"build/$preset/make-test.log" 2>&1; then
    result=passed
  else
    result=FAILED
    failed+=("$preset")
  fi
  line=$(printf '%-9s %-7s %5d s  %s' "$preset" "$result" $((SECONDS - t0)) \
    "$("$summary" build "$preset")")
  lines+=("  $line")
  echo "=== make test: $line"
  if [[ $result == FAILED ]]; then
    quiet "build/$preset/make-test.log" || true
  elif [[ -f build/$preset/ctest-output.log ]]; then
    sed -n '/tests passed, .* tests failed out of/,$p' "build/$preset/ctest-output.log"
  fi
done

echo "=== make test: $((SECONDS - start)) s in all"
printf '%s\n' "${lines[@]}"
"$summary" --all build "$@"
if [[ $(scripts/i386_execution.sh) == emulated* ]]; then
  echo "note: i386 programs run under an emulator here, so the sanitizers and fuzzers run with" \
    "LeakSanitizer off (its check needs ptrace, which qemu-user lacks)"
fi
if ((${#failed[@]})); then
  echo "make test: FAILED: ${failed[*]}"
  exit 1
fi
echo "make test: every preset passed"
