#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for
# FUZZ_SECONDS (60 by default) from a scratch copy of its seed corpus, so the
# committed corpus never grows. Exits non-zero when any target crashes, leaks,
# hangs or breaks an invariant; the failing input is kept in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
# target:max_len; each input is a script of operations, long enough for a
# few screens or a few dozen key sequences.
targets=(key_decoder_fuzz:512 screen_fuzz:2048 renderer_fuzz:2048)

names=()
for entry in "${targets[@]}"; do names+=("${entry%%:*}"); done

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHASHDEMO_TESTS=ON -DHASHDEMO_FUZZ=ON -DHASHDEMO_WERROR=ON >/dev/null
cmake --build "$build" --target "${names[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"

failed=()
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  max_len=${entry##*:}
  mkdir "$scratch/$name"
  cp tests/fuzz/corpus/"$name"/* "$scratch/$name/"
  echo "== $name, $seconds s"
  if ! "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$scratch/$name" \
    >"$scratch/$name.log" 2>&1; then
    tail -n 60 "$scratch/$name.log"
    failed+=("$name")
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$scratch/$name.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzzing passed"
