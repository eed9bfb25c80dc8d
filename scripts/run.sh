#!/usr/bin/env bash
# Builds hashdemo (build/hashdemo, optimised) and runs it on this terminal;
# arguments go to the program (scripts/run.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
# Every option the build relies on is set here, so that whatever configured
# build/ before (the plain CMake idiom, say) cannot change it; a build/ that
# exists keeps its generator.
generator=(-G Ninja)
[ -f build/CMakeCache.txt ] && generator=()
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF \
  -DHASHDEMO_WERROR=OFF -DHASHDEMO_SANITIZE=OFF -DHASHDEMO_FUZZ=OFF >/dev/null
cmake --build build --target hashdemo
exec build/hashdemo "$@"
