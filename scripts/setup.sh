#!/usr/bin/env bash
# Installs the Debian packages this project builds and tests with (Debian 12, x86-64), if any is
# missing. Idempotent: when everything is there it prints one line and changes nothing.
# Installing needs root; checking does not.
set -euo pipefail

# name           native architecture (or "all")
# name:i386      the i386 build of it
packages=(
  make cmake ninja-build
  g++ g++-multilib                                   # native 32-bit (-m32) and 64-bit builds
  g++-mingw-w64-i686 binutils-mingw-w64-i686         # Windows cross build (i686-w64-mingw32-g++-posix)
  wine wine32:i386                                   # runs the Windows tests
  googletest libgtest-dev                            # GoogleTest sources, built per target
  libbenchmark-dev libbenchmark-dev:i386             # Google Benchmark, 64-bit and 32-bit
  clang libclang-rt-14-dev                           # libFuzzer and sanitizer runtimes (make fuzz)
  tzdata                                             # zone files the tests compare with
  clang-format clang-tidy                            # make format, make tidy
  cmark-gfm python3                                  # make dist: the user guide as HTML, the zip
  libedit-dev:i386                                   # line editing at the command's prompt (native)
  gnuplot-nox                                        # the daylight-saving picture of the guide
  lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
                                                     # WebAssembly: the guide's Try it box
  chromium chromium-driver                           # the box's test in headless Chromium
)

native_arch=$(dpkg --print-architecture)

installed() {
  local wanted=$1 name=${1%%:*} arch=$native_arch
  [[ $wanted == *:* ]] && arch=${wanted#*:}
  dpkg-query -W -f='${Architecture} ${db:Status-Abbrev}\n' "$name" 2>/dev/null |
    awk -v arch="$arch" '($1 == arch || $1 == "all") && $2 == "ii" { ok = 1 } END { exit !ok }'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} required packages are installed"
  exit 0
fi

echo "setup: missing packages: ${missing[*]}"
if ((EUID != 0)); then
  echo "setup: error: installing them needs root; run: sudo $0" >&2
  exit 1
fi

needs_i386=0
for p in "${missing[@]}"; do [[ $p == *:i386 ]] && needs_i386=1; done
if ((needs_i386)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: enabling the i386 architecture"
  dpkg --add-architecture i386
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"

still=()
for p in "${packages[@]}"; do
  installed "$p" || still+=("$p")
done
if ((${#still[@]})); then
  echo "setup: error: still missing after apt-get install: ${still[*]}" >&2
  exit 1
fi
echo "setup: installed ${missing[*]}"
