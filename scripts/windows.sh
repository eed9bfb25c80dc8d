#!/usr/bin/env bash
# Cross-builds the Windows console edition into build-windows/hashdemo.exe:
# one statically linked program for 64-bit Windows 10 and later (a Release
# build: without debug information, with its version resource). Installs the
# mingw-w64 compiler when it is missing. Extra arguments go to CMake's
# configure step (the Wine tests build their test programs with
# -DHASHDEMO_TESTS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows

# CMake reads the toolchain file at the first configure only.
toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
[ -f build-windows/CMakeCache.txt ] && toolchain=()
cmake -S . -B build-windows -G Ninja "${toolchain[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF "$@" >/dev/null
cmake --build build-windows -j "${JOBS:-$(nproc)}"
echo "built build-windows/hashdemo.exe"
