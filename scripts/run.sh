#!/usr/bin/env bash
# Builds hashdemo (build/hashdemo, optimised) and runs it on this terminal, in
# the directory the script is run from; arguments go to the program
# (scripts/run.sh --help). What the build and the installation of its
# packages say goes to standard error: standard output is the program's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  scripts/deps.sh build
  # Every option the build relies on is set here, so that whatever configured
  # build/ before (the plain CMake idiom, say) cannot change it; a build/ that
  # exists keeps its generator. Ninja where it is there, else CMake's own
  # choice (Make).
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  [ -f build/CMakeCache.txt ] && generator=()
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF \
    -DHASHDEMO_WERROR=OFF -DHASHDEMO_SANITIZE=OFF -DHASHDEMO_FUZZ=OFF >/dev/null
  jobs=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
  cmake --build build --parallel "$jobs" --target hashdemo
) >&2
exec "$root/build/hashdemo" "$@"
