# The front door. `make help` lists the targets.
#
#   make test      install what is missing (scripts/setup.sh), then configure, build and test every
#                  preset: native, sanitize, sanitize64 (the core, the expressions and the
#                  bad-input table 64-bit under the sanitizers, at native speed also where i386
#                  programs run only under an emulator), core64, wasm (the user guide's Try it box,
#                  tested in headless Chromium), windows (its tests run under Wine), and fuzz (the
#                  fuzzers only, each briefly on its corpus). All presets run even when one fails;
#                  the exit status is non-zero if any failed (scripts/test_all.sh). It prints one
#                  line per preset; for a preset that failed, its output without the build's
#                  progress and the lines of tests that passed (the full log is
#                  build/X/make-test.log); at the end the totals and each group of skipped tests
#                  and presets not run, with the reason (where Wine cannot run, the Windows
#                  programs' tests are skipped; under an emulator, the sanitize preset).
#   make test-X    configure, build and test preset X alone, with ctest's whole output (X =
#                  native, sanitize, sanitize64, core64, wasm, windows, fuzz). The sanitize
#                  presets leave out the count of allocations over a million calls of each
#                  expression and the exhaustive verify_full_* sweeps (they run in native; under
#                  the sanitizers' Debug build they take ten minutes and over half an hour).
#   make build-X   configure and build preset X (also X = fuzz)
#   make run       build the native module and command only, evaluate a sample of expressions; the
#                  exit status is the command's
#   make bench     build native and core64, run their benchmark programs (only core64's where
#                  i386 programs run under an emulator): the short set (the
#                  spread inputs in the daylight-saving zones, under 30 s); FULL=1 runs every
#                  input set in every zone
#   make verify    build native, run the verification tool over the whole zone set on a stride (in
#                  seconds); FULL=1: every time value of every zone (it says first how long, and
#                  shows its progress and the time left as it goes)
#   make coverage  a maintainer's map, not part of make test: build the native suite with gcov's
#                  counters (preset coverage), run its tests but the verifier's sweeps, and report
#                  with gcovr the lines and branches of core/, expressions/, module/ and the
#                  command (tools/chronomark/) they take (throw and unreachable branches left
#                  out); line by line in build/coverage/report/index.html
#   make dist      build windows and wasm, make build/dist/Chronomark-VERSION-win32.zip (the module,
#                  the command, the user guide as one HTML page with its Try it box, CHANGELOG.md,
#                  LICENSE, SHA256SUMS; reproducible)
#   make fuzz      build the fuzz_* targets with clang into build/fuzz, run them all at once for
#                  FUZZ_SECONDS, showing the time left
#   make format    clang-format -i on all project sources (format-check: report only)
#   make tidy      clang-tidy (.clang-tidy) on core/, expressions/ and module/; any finding fails
#   make clean     stop build trees' wineservers, remove build/
#
# Variables: NPROC (build and test parallelism, default: all cores), FUZZ_SECONDS (default 60),
# FUZZ_ARGS, BENCH_ARGS, RUN_TZ, RUN_EXPRESSIONS, FULL=1 (make verify), NO_SETUP=1 (skip
# scripts/setup.sh), PRESETS (the presets make test runs, default all).
#
# Fuzzers (fuzzers/CMakeLists.txt, built only with CHRONOMARK_FUZZ=ON): a target named fuzz_NAME is
# found as build/fuzz/fuzzers/fuzz_NAME and links with -fsanitize=fuzzer itself; the preset compiles
# everything with -fsanitize=fuzzer-no-link,address,undefined. Optional seeds are read from
# fuzzers/corpus/fuzz_NAME/, an optional dictionary from fuzzers/fuzz_NAME.dict. New inputs go to
# build/fuzz/fuzzers/corpus/fuzz_NAME/ (as in the fuzzers' own CTest runs), crashes to
# build/fuzz/artifacts/, logs to build/fuzz/logs/.

SHELL := bash
.SHELLFLAGS := -eu -o pipefail -c
.ONESHELL:
.DEFAULT_GOAL := help

NPROC ?= $(shell nproc 2>/dev/null || echo 2)
# Every preset; make test runs PRESETS, all of them unless given (make test PRESETS="native fuzz").
ALL_PRESETS := native sanitize sanitize64 core64 wasm windows fuzz
PRESETS ?= $(ALL_PRESETS)
FUZZ_SECONDS ?= 60
FUZZ_ARGS ?=
BENCH_ARGS ?=
RUN_TZ ?= EST5EDT,M3.2.0,M11.1.0
RUN_EXPRESSIONS ?= 'MakeTime(2006,7,1,12,0,0)' 'TimeText(MakeTime(2006,7,1,12,0,0))' \
  'TimeText(AddMonths(MakeTime(2006,1,31,12,0,0),1))' \
  'TimeText(AddHours(MakeTime(2006,3,12,0,30,0),3))' \
  'DiffMonths(MakeTime(2006,3,10,12,0,0),MakeTime(2005,12,20,12,0,0))' \
  'DiffDays(MakeTime(2006,3,10,12,0,0),MakeTime(2005,12,20,12,0,0))' \
  'YearOf(-1)' 'DateDigits(4294967294)' 'ZoneOffsetHours'
NO_SETUP ?=
FULL ?=
# One full sweep of the verifier's zone set costs about this many minutes of one thread's work.
VERIFY_FULL_THREAD_MINUTES := 100

TEST_TARGETS := $(addprefix test-,$(ALL_PRESETS))
BUILD_TARGETS := $(addprefix build-,$(ALL_PRESETS))
CONFIGURE_TARGETS := $(addprefix configure-,$(ALL_PRESETS))

.PHONY: help setup test run bench verify coverage dist fuzz format format-check tidy clean \
        $(TEST_TARGETS) $(BUILD_TARGETS) $(CONFIGURE_TARGETS)

help:
	@sed -n '3,/^$$/s/^# \{0,1\}//p' $(firstword $(MAKEFILE_LIST))

setup:
	@if [ -z "$(NO_SETUP)" ]; then scripts/setup.sh; fi

$(CONFIGURE_TARGETS): configure-%: setup
	@cmake --preset $*

$(BUILD_TARGETS): build-%: configure-%
	@cmake --build --preset $* --parallel $(NPROC)

# ctest's output is also kept in build/X/ctest-output.log and its results in build/X/ctest-junit.xml,
# for the summary of make test.
$(TEST_TARGETS): test-%: build-%
	@ctest --preset $* -j $(NPROC) --output-junit $(CURDIR)/build/$*/ctest-junit.xml 2>&1 |
	  tee build/$*/ctest-output.log
# The Windows tests compare the command with the native one and the package's page with the one
# the wasm build made.
test-windows: build-native build-wasm

test: setup
	@scripts/test_all.sh $(PRESETS)

# Only what the sample needs: the module and the command.
run: configure-native
	@cmake --build --preset native --parallel $(NPROC) --target chronomark_module chronomark
	echo "TZ=$(RUN_TZ)"
	expressions=($(RUN_EXPRESSIONS))
	status=0
	results=$$(build/native/chronomark --tz '$(RUN_TZ)' "$${expressions[@]}") || status=$$?
	paste -d '\n' <(printf '%s\n' "$${expressions[@]}") <(printf '%s\n' "$$results") |
	  while IFS= read -r expression && IFS= read -r result; do
	    printf '%-72s -> %s\n' "$$expression" "$$result"
	  done
	if (( status )); then echo "make run: the command exited with status $$status"; fi
	exit $$status

# 32-bit timings under an emulator mean nothing: there only the 64-bit core's rows run.
bench: setup
	@benches=(build/native/benchmarks/chronomark_bench build/core64/benchmarks/core_bench)
	presets=(native core64)
	if [[ $$(scripts/i386_execution.sh) == emulated* ]]; then
	  echo "make bench: i386 programs run under an emulator here, so 32-bit timings would mean" \
	       "nothing: only the 64-bit core's benchmarks run"
	  benches=(build/core64/benchmarks/core_bench); presets=(core64)
	fi
	for preset in "$${presets[@]}"; do $(MAKE) --no-print-directory NO_SETUP=1 build-$$preset; done
	for bench in "$${benches[@]}"; do
	  if [ ! -x "$$bench" ]; then
	    echo "make bench: $$bench was not built: Google Benchmark is missing (scripts/setup.sh)"
	    exit 1
	  fi
	  echo "=== $$bench"
	  "$$bench" $(if $(FULL),--full) $(BENCH_ARGS)
	done

verify: configure-native
	@cmake --build --preset native --parallel $(NPROC) --target chronomark_verify
	if [ -n "$(FULL)" ]; then
	  echo "make verify: every time value of every zone of the set: about" \
	       "$$(( ($(VERIFY_FULL_THREAD_MINUTES) + $(NPROC) - 1) / $(NPROC) )) minutes on $(NPROC) threads" \
	       "($(VERIFY_FULL_THREAD_MINUTES) minutes of one thread's work; NPROC sets the threads)"
	  build/native/tools/verify/chronomark_verify --full --threads $(NPROC)
	else
	  echo "make verify: the zone set on a stride, transitions in full (seconds; FULL=1: every value)"
	  build/native/tools/verify/chronomark_verify --threads $(NPROC)
	fi

# The tests' outcome is in build/coverage/ctest-output.log; a failure is reported after the map.
COVERAGE_FILTERS := --filter core/ --filter expressions/ --filter module/ --filter tools/chronomark/
coverage: setup
	@cmake --preset coverage >/dev/null
	cmake --build --preset coverage --parallel $(NPROC)
	find build/coverage -name '*.gcda' -delete
	echo "make coverage: running the tests (build/coverage/ctest-output.log)"
	status=0
	ctest --preset coverage -j $(NPROC) >build/coverage/ctest-output.log 2>&1 || status=$$?
	rm -rf build/coverage/report && mkdir -p build/coverage/report
	gcovr --root . --object-directory build/coverage --exclude-directories 'build/coverage/CMakeFiles' \
	  $(COVERAGE_FILTERS) --exclude-throw-branches --exclude-unreachable-branches \
	  --json build/coverage/coverage.json --html-details build/coverage/report/index.html
	gcovr --root . --add-tracefile build/coverage/coverage.json --txt
	gcovr --root . --add-tracefile build/coverage/coverage.json --txt --branches --print-summary
	if (( status )); then
	  echo "make coverage: some tests failed, so the map is short of what they would take:"
	  sed -n '/tests passed/,$$p' build/coverage/ctest-output.log
	fi
	exit $$status

dist: build-windows build-wasm
	@python3 scripts/make_dist.py --source . --build build/windows --wasm build/wasm/chronomark.wasm \
	  --out build/dist

fuzz: configure-fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) NPROC=$(NPROC) scripts/fuzz.sh $(FUZZ_ARGS)

# Project sources: in a git work tree the tracked files and new ones not ignored, else all files
# outside build/.
SOURCES_CMD := { if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then \
	  git ls-files -z --cached --others --exclude-standard -- \
	    '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' '*.inc'; \
	else \
	  find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' \
	    -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) -print0; \
	fi; } | grep -zv '^\(\./\)\{0,1\}build/'

format: setup
	@$(SOURCES_CMD) | xargs -0 -r clang-format -i
	echo "make format: done"

format-check: setup
	@$(SOURCES_CMD) | xargs -0 -r clang-format --dry-run -Werror

tidy: configure-native configure-windows
	@scripts/tidy.sh $(NPROC) core expressions module

clean:
	@for wine in build/*/chronomark-wine; do
	  if [ -x "$$wine" ]; then "$$wine" --stop >/dev/null; fi
	done
	rm -rf build
