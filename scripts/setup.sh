#!/usr/bin/env bash
# Installs the Debian packages this project builds and tests with (Debian 12, x86-64), if any is
# missing, and makes sure the machine runs i386 programs (the native build and its tests are
# 32-bit): where the kernel refuses them, it registers qemu-user as their binfmt_misc handler.
# Idempotent: when everything is there it prints one line and changes nothing.
# Installing and registering need root; checking does not.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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
  gcovr                                              # make coverage: the map of what the tests take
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

install_packages() {
  if ((EUID != 0)); then
    echo "setup: error: installing them needs root; run: sudo $0" >&2
    exit 1
  fi
  local p needs_i386=0
  for p in "$@"; do [[ $p == *:i386 ]] && needs_i386=1; done
  if ((needs_i386)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: enabling the i386 architecture"
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "$@"
  local still=()
  for p in "$@"; do
    installed "$p" || still+=("$p")
  done
  if ((${#still[@]})); then
    echo "setup: error: still missing after apt-get install: ${still[*]}" >&2
    exit 1
  fi
  echo "setup: installed $*"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} required packages are installed"
else
  echo "setup: missing packages: ${missing[*]}"
  install_packages "${missing[@]}"
fi

# i386 programs. A kernel without IA-32 emulation refuses them; qemu-user, registered as the
# binfmt_misc handler of i386 ELF files, runs them instead (slowly, but every Linux test passes).
# The handler is registered only where the kernel refuses them: it would take precedence over the
# kernel's own loader. The verdict is the one stored for the machine's state (i386_execution.sh);
# registering a handler changes that state, so the second ask below runs the probe again.
binfmt=/proc/sys/fs/binfmt_misc
handler=qemu-i386
qemu=/usr/bin/qemu-i386-static
status=0
verdict=$("$here/i386_execution.sh") || status=$?
if ((status == 0)); then
  case $verdict in
    emulated*) echo "setup: i386 programs run here under an emulator (binfmt_misc handler ${verdict#emulated })" ;;
  esac
  exit 0
fi
if ((status == 2)); then
  echo "setup: error: ${verdict#none }" >&2
  exit 1
fi
echo "setup: ${verdict#none }; registering qemu-user as the handler of i386 programs"
if ((EUID != 0)); then
  echo "setup: error: registering a binfmt_misc handler needs root; run: sudo $0" >&2
  exit 1
fi
installed qemu-user-static || install_packages qemu-user-static
if [[ ! -x $qemu ]]; then
  echo "setup: error: $qemu is missing although qemu-user-static is installed; run:" \
    "apt-get install --reinstall qemu-user-static" >&2
  exit 1
fi
if [[ ! -e $binfmt/register ]] && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
  echo "setup: error: the binfmt_misc file system cannot be mounted; run:" \
    "modprobe binfmt_misc && mount -t binfmt_misc binfmt_misc $binfmt" >&2
  exit 1
fi
# An entry of that name that does not run the probe (disabled, or another interpreter) goes first.
if [[ -e $binfmt/$handler ]]; then echo -1 >"$binfmt/$handler"; fi
# The i386 ELF header, as Debian's qemu-user packages describe it; F: the interpreter is opened
# now, so that it also serves programs in other mount namespaces.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
if ! error=$( { echo ":$handler:M::$magic:$mask:$qemu:F" >"$binfmt/register"; } 2>&1); then
  echo "setup: error: registering $qemu in $binfmt failed (${error##*: }); the kernel needs" \
    "binfmt_misc: run modprobe binfmt_misc, then this script again" >&2
  exit 1
fi
if ! verdict=$("$here/i386_execution.sh"); then
  echo -1 >"$binfmt/$handler"
  echo "setup: error: i386 programs still do not run with $qemu registered (${verdict#none });" \
    "the handler is removed again" >&2
  exit 1
fi
echo "setup: i386 programs now run under qemu-user (binfmt_misc handler $handler); Wine cannot," \
  "so the Windows programs' tests are skipped here"
