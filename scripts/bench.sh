#!/usr/bin/env bash
# Builds the program and prints the cost of the standard run: bytes sent to the
# terminal, instructions and peak memory, each against its yardstick.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=ON >/dev/null
cmake --build build-bench --target hashdemo minimal_page run_cost sweep_cost
build-bench/bench/run_cost build-bench/hashdemo build-bench/bench/minimal_page
build-bench/bench/sweep_cost
