#!/usr/bin/env bash
# Builds everything and runs every test: g++ and clang builds with warnings as
# errors, the suite under AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzzers for a bounded time, the standard run under valgrind, and the Windows
# edition's cross-build with its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

jobs=$(nproc)
stage() { printf '\n==== %s\n' "$*"; }

suite() {  # suite <build dir> <cmake options...>
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DHASHDEMO_WERROR=ON -DHASHDEMO_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 600
}

stage "g++: build and tests"
CXX=g++ suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

stage "clang: build and tests"
CXX=clang++ suite build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo

stage "AddressSanitizer + UndefinedBehaviorSanitizer: tests"
CXX=clang++ ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  suite build-asan -DCMAKE_BUILD_TYPE=Debug -DHASHDEMO_SANITIZE=ON

if [ -x scripts/fuzz.sh ]; then
  stage "fuzzers, ${FUZZ_SECONDS:-30} s each"
  FUZZ_SECONDS=${FUZZ_SECONDS:-30} scripts/fuzz.sh
fi

if [ -x build/bench/play_standard_run ]; then
  stage "the standard run under valgrind memcheck"
  build/bench/play_standard_run --quiet -- \
    valgrind --error-exitcode=99 --leak-check=no --quiet "$PWD/build/hashdemo"
fi

if [ -x build/hashdemo ]; then
  stage "the lab's script under valgrind memcheck"
  valgrind --error-exitcode=99 --leak-check=no --quiet build/hashdemo --lab --transcript \
    <tests/data/lab_session.commands | cmp - tests/data/lab_session.transcript
fi

stage "Windows: the cross-build and its tests under Wine"
scripts/deps.sh wine
scripts/windows.sh -DHASHDEMO_TESTS=ON -DHASHDEMO_WERROR=ON
# A prefix of its own inside the build; Wine sets it up on its first start,
# which takes a while, so that happens here once rather than in a test.
export WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all
wine_bin=$(dirname "$(dpkg -L wine64 | grep '/wine64$' | head -n 1)")
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine_bin/wine64" wineboot --init >/dev/null 2>&1 || true
fi
"$wine_bin/wineserver64" -w
cmake -S . -B build-windows/host -G Ninja -DHASHDEMO_WERROR=ON \
  -DHASHDEMO_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
cmake --build build-windows/host -j "$jobs" --target wine_test
status=0
ctest --test-dir build-windows/host -L wine --output-on-failure --no-tests=error -j "$jobs" \
  --timeout 300 || status=$?
"$wine_bin/wineserver64" -k 2>/dev/null || true
[ "$status" -eq 0 ]

stage "all passed"
