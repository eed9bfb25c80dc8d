#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages a script needs, when they are missing.
#   deps.sh build     what building and running the program needs
#   deps.sh test      that, plus what the tests, fuzzers and checks need
#   deps.sh package   that of build, plus what making the Debian package needs
#   deps.sh windows   what the Windows cross-build needs (mingw-w64)
#   deps.sh wine      that, plus Wine to run the Windows edition's tests
#   deps.sh web       what the browser edition needs: Emscripten, Node.js and
#                     npm, the bundled font and the tools that cut it to the
#                     glyphs the screens use; "deps.sh web browser" adds
#                     Chromium for its tests and benchmark
set -euo pipefail

packages=(g++ cmake ninja-build make)
case "${1:-build}" in
  build) ;;
  test) packages+=(clang libgtest-dev libvterm-dev pkg-config valgrind locales dpkg-dev lintian) ;;
  package) packages+=(dpkg-dev lintian) ;;
  windows) packages+=(g++-mingw-w64-x86-64-posix) ;;
  wine) packages+=(g++-mingw-w64-x86-64-posix wine64 libgtest-dev libvterm-dev pkg-config) ;;
  web)
    packages=(cmake ninja-build emscripten fonts-dejavu-core python3-fonttools woff2)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    if [ "${2:-}" = browser ]; then packages+=(chromium); fi
    ;;
  *)
    echo "usage: deps.sh build|test|package|windows|wine|web [browser]" >&2
    exit 2
    ;;
esac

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

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
install "${missing[@]}"

# libFuzzer and the sanitizer runtimes of the clang that is installed: their
# own package on newer releases, part of libclang-common on older ones.
if [ "${1:-build}" = test ]; then
  version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  runtime=libclang-rt-$version-dev
  if ! installed "$runtime" && apt-cache show "$runtime" >/dev/null 2>&1; then
    install "$runtime"
  fi
fi
