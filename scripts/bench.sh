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
# The twin: 1,000 names generated with a twin beside the session (linear
# probing in 1,000 slots), each insertion narrated for both, as a transcript.
lockstep_commands() {
  printf 'p lineáris 1000\n'
  for _ in $(seq 10); do printf 'g 100\n'; done
  printf 'v\n'
}
start=$(date +%s.%N)
lockstep_commands | LC_ALL=C.UTF-8 build-bench/hashdemo --lab --transcript >/dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "twin: 1000 insertions on both designs, narrated, in %.3f s: %.0f us an operation\n", e - s, (e - s) * 1e6 / 1000 }'
