#!/usr/bin/env bash
# Builds hashdemo (build/hashdemo) and runs it on this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF >/dev/null
cmake --build build --target hashdemo
exec build/hashdemo
