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

i386=$(scripts/i386_execution.sh)

# Why a preset cannot run on this machine; nothing where it can. Under an emulator the 32-bit
# AddressSanitizer fails once a program starts threads, and the rest runs about 13 times slower:
# there the sanitize64 preset runs the sanitizers over the same code.
cannot_run() {
  if [[ $1 == sanitize && $i386 == emulated* ]]; then
    echo "i386 programs run only under an emulator here, where the 32-bit AddressSanitizer fails" \
      "with threads; sanitize64 runs ASan and UBSan over the same code, 64-bit"
  fi
}

failed=()
lines=()
ran=()
not_run=()
start=$SECONDS
for preset in "$@"; do
  why=$(cannot_run "$preset")
  if [[ -n $why ]]; then
    line=$(printf '%-10s %-7s %5s    %s' "$preset" "not run" - "$why")
    lines+=("  $line")
    not_run+=("  $preset  not run: $why")
    echo "=== make test: $line"
    continue
  fi
  t0=$SECONDS
  ran+=("$preset")
  mkdir -p "build/$preset"
  rm -f "build/$preset/ctest-output.log" "build/$preset/ctest-junit.xml"
  if make --no-print-directory NO_SETUP=1 "test-$preset" >"build/$preset/make-test.log" 2>&1; then
    result=passed
  else
    result=FAILED
    failed+=("$preset")
  fi
  line=$(printf '%-10s %-7s %5d s  %s' "$preset" "$result" $((SECONDS - t0)) \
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
"$summary" --all build "${ran[@]}"
if ((${#not_run[@]})); then
  echo "presets not run here:"
  printf '%s\n' "${not_run[@]}"
fi
if [[ $i386 == emulated* ]]; then
  echo "note: i386 programs run under an emulator here (binfmt_misc handler ${i386#emulated })," \
    "so the fuzzers run with LeakSanitizer off (its check needs ptrace, which qemu-user lacks)"
fi
if ((${#failed[@]})); then
  echo "make test: FAILED: ${failed[*]}"
  exit 1
fi
echo "make test: every preset passed"
