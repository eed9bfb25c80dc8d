#!/usr/bin/env bash
# Makes sure what a script needs is there, installing with apt only what is
# missing, on a machine that has apt.
#   deps.sh build     what building and running the program needs: a C++
#                     compiler, CMake and Ninja or Make; the tools on PATH are
#                     used as they are, on any system, and only where one is
#                     missing is it installed (Debian/Ubuntu) or named
#   deps.sh test      that, plus what the tests, fuzzers and checks need
#   deps.sh package   that of build, plus what making the Debian package needs
#   deps.sh windows   what the Windows cross-build needs (mingw-w64)
#   deps.sh wine      that, plus Wine to run the Windows edition's tests
#   deps.sh web       what the browser edition needs: Emscripten, Node.js and
#                     npm, the bundled font and the tools that cut it to the
#                     glyphs the screens use; "deps.sh web browser" adds
#                     Chromium for its tests and benchmark
#   deps.sh release   what scripts/release.sh needs: package, windows and web,
#                     and zip; "deps.sh release test" adds what its test needs
# Every kind but build names Debian's packages, and needs Debian or Ubuntu.
# Without apt, what is missing is said in one line, and the exit code is 1.
set -euo pipefail

kind=${1:-build}
has() { command -v "$1" >/dev/null 2>&1; }
have_apt() { has apt-get && has dpkg-query; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
updated=no
install() {
  [ $# -eq 0 ] && return 0
  echo "Installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  if [ $updated = no ]; then
    "${sudo[@]}" apt-get update -q
    updated=yes
  fi
  "${sudo[@]}" apt-get install -y -q "$@"
}

# The build's tools, by the commands on PATH: each missing one is a Debian
# package to install, or, without apt, a tool to name.
missing=()
needed=()
if ! { [ -n "${CXX:-}" ] && has "${CXX%% *}"; } && ! has c++ && ! has g++ && ! has clang++; then
  missing+=(g++)
  needed+=("a C++20 compiler (g++ 10 or clang 14 or later)")
fi
if ! has cmake; then
  missing+=(cmake)
  needed+=("CMake 3.20 or later")
fi
if ! has ninja && ! has make; then
  missing+=(ninja-build)
  needed+=("Ninja (or Make)")
fi

base=(g++ cmake ninja-build make)
packages=()
case "$kind" in
  build) ;;
  test) packages=("${base[@]}" clang clang-tidy libgtest-dev libvterm-dev pkg-config valgrind locales
    dpkg-dev lintian python3) ;;
  package) packages=("${base[@]}" dpkg-dev lintian) ;;
  windows) packages=("${base[@]}" g++-mingw-w64-x86-64-posix) ;;
  wine) packages=("${base[@]}" g++-mingw-w64-x86-64-posix wine64 libgtest-dev libvterm-dev pkg-config) ;;
  web | release)
    packages=(cmake ninja-build emscripten fonts-dejavu-core python3-fonttools woff2)
    has node || packages+=(nodejs)
    has npm || packages+=(npm)
    if [ "$kind" = release ]; then
      packages+=(g++ make dpkg-dev lintian g++-mingw-w64-x86-64-posix zip)
      [ "${2:-}" = test ] && packages+=(unzip chromium wine64)
    fi
    [ "${2:-}" = browser ] && packages+=(chromium)
    ;;
  *)
    echo "usage: deps.sh build|test|package|windows|wine|web [browser]|release [test]" >&2
    exit 2
    ;;
esac

if ! have_apt; then
  if [ "$kind" != build ]; then
    echo "deps.sh $kind needs Debian's or Ubuntu's packages (${packages[*]}), and there is no apt here" >&2
    exit 1
  fi
  if [ ${#needed[@]} -gt 0 ]; then
    list=$(printf '%s, ' "${needed[@]}")
    echo "To build hashdemo, install ${list%, } (there is no apt here to do it)" >&2
    exit 1
  fi
  exit 0
fi

for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
# Each package once, in the order first named.
mapfile -t missing < <(printf '%s\n' ${missing[@]+"${missing[@]}"} | awk 'NF && !seen[$0]++')
install ${missing[@]+"${missing[@]}"}

# libFuzzer and the sanitizer runtimes of the clang that is installed: their
# own package on newer releases, part of libclang-common on older ones.
if [ "$kind" = test ]; then
  version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  runtime=libclang-rt-$version-dev
  if ! installed "$runtime" && apt-cache show "$runtime" >/dev/null 2>&1; then
    install "$runtime"
  fi
fi
