#!/usr/bin/env bash
# make fuzz: builds every fuzz_* target of the fuzz preset (build/fuzz, configured already) and runs
# each for FUZZ_SECONDS at once, on its seeds (fuzzers/corpus/NAME) and its dictionary
# (fuzzers/NAME.dict) if it has them. New inputs go to build/fuzz/fuzzers/corpus/NAME, crashes to
# build/fuzz/artifacts/, logs to build/fuzz/logs/. Arguments are passed to every fuzzer.
# ASAN_OPTIONS are scripts/asan_options.sh's (LeakSanitizer off under an emulator). While they run,
# one line says how long they have run, the time left and the inputs tried so far: rewritten in
# place at a terminal, else printed once a minute.
#
#   FUZZ_SECONDS=60 NPROC=4 scripts/fuzz.sh [LIBFUZZER_ARGS...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${FUZZ_SECONDS:-60}

targets=$(ninja -C build/fuzz -t targets all |
  sed -n 's|^\(.*/\)\{0,1\}\(fuzz_[A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*|\2|p' | sort -u)
if [[ -z $targets ]]; then
  echo "make fuzz: no fuzz_* programs yet (fuzzers/CMakeLists.txt)"
  exit 0
fi
# shellcheck disable=SC2086 # one word per target
cmake --build --preset fuzz --parallel "${NPROC:-2}" --target $targets
mkdir -p build/fuzz/artifacts build/fuzz/logs
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
ASAN_OPTIONS=$(scripts/asan_options.sh)
export ASAN_OPTIONS

names=()
pids=()
for t in $targets; do
  exe=build/fuzz/fuzzers/$t
  if [[ ! -x $exe ]]; then exe=$(find build/fuzz -type f -name "$t" -perm -u+x -print -quit); fi
  if [[ -z $exe ]]; then
    echo "make fuzz: $t was built but its program is not found"
    exit 1
  fi
  mkdir -p "build/fuzz/fuzzers/corpus/$t"
  extra=()
  if [[ -f fuzzers/$t.dict ]]; then extra+=("-dict=fuzzers/$t.dict"); fi
  if [[ -d fuzzers/corpus/$t ]]; then seeds=("fuzzers/corpus/$t"); else seeds=(); fi
  echo "make fuzz: $t for $seconds s (log: build/fuzz/logs/$t.log)"
  "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t-" "${extra[@]}" "$@" \
    "build/fuzz/fuzzers/corpus/$t" "${seeds[@]}" </dev/null >"build/fuzz/logs/$t.log" 2>&1 &
  names+=("$t")
  pids+=($!)
done

# The inputs a fuzzer has tried: the count of the last status line of its log ("#COUNT\t...").
inputs_tried() {
  { tail -c 4096 "build/fuzz/logs/$1.log" | grep -a -o '^#[0-9]\+' | tail -n 1 | tr -d '#'; } \
    2>/dev/null || true
}

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# Until every fuzzer has ended: one line rewritten each second at a terminal, else one a minute.
progress() {
  local start=$SECONDS next=60 elapsed running pid t total n line
  while sleep 1; do
    running=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
    ((running)) || break
    elapsed=$((SECONDS - start))
    # Away from a terminal the logs are read only for the line of the minute.
    if [[ ! -t 1 ]]; then
      ((elapsed >= next)) || continue
      next=$((next + 60))
    fi
    total=0
    for t in "${names[@]}"; do
      n=$(inputs_tried "$t")
      total=$((total + ${n:-0}))
    done
    line="make fuzz: $(minutes "$elapsed") of $(minutes "$seconds"),"
    if ((elapsed < seconds)); then
      line+=" $(minutes $((seconds - elapsed))) left;"
    else
      line+=" ending;"
    fi
    line+=" $running of ${#names[@]} fuzzers running, $total inputs tried"
    if [[ -t 1 ]]; then printf '\r\033[K%s' "$line"; else echo "$line"; fi
  done
  if [[ -t 1 ]]; then printf '\r\033[K'; fi
}
progress

failed=()
for i in "${!pids[@]}"; do
  t=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "make fuzz: $t: no failure; $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" || true)"
  else
    failed+=("$t")
    echo "make fuzz: $t FAILED; the end of build/fuzz/logs/$t.log, stack frames left out:"
    { grep -v -E '^ +#[0-9]+ |NEW_FUNC|^#[0-9]+' "build/fuzz/logs/$t.log" || true; } | tail -n 25
  fi
done
if ((${#failed[@]})); then
  echo "make fuzz: FAILED: ${failed[*]}"
  exit 1
fi
