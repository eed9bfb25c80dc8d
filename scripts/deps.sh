#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, when they are missing.
#   deps.sh build   what building and running the program needs
#   deps.sh test    that, plus what the tests, fuzzers and checks need
set -euo pipefail

packages=(g++ cmake ninja-build make)
if [ "${1:-build}" = test ]; then
  packages+=(clang libclang-rt-14-dev libgtest-dev libvterm-dev pkg-config valgrind locales)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
