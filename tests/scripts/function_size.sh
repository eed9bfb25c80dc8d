#!/usr/bin/env bash
# Holds every function of the program (src/, as a build for a terminal
# compiles it) to at most 80 lines: clang-tidy's readability-function-size on
# the compile commands of BUILD_DIR. Prints each function over it, by file and
# line, and fails.
#   tests/scripts/function_size.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: function_size.sh BUILD_DIR}")
cd "$(dirname "$0")/../.."
src=$PWD/src/
mapfile -t files < <(python3 -c '
import json, os, sys
print("\n".join(sorted({e["file"] for e in json.load(open(sys.argv[1]))
                        if e["file"].startswith(sys.argv[2]) and os.path.exists(e["file"])})))' "$build/compile_commands.json" "$src")
[ "${#files[@]}" -gt 0 ] || { echo "no file of src/ in $build/compile_commands.json" >&2; exit 1; }
report=$(printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --checks='-*,readability-function-size' \
    --config='{CheckOptions: [{key: readability-function-size.LineThreshold, value: 80}]}' 2>&1 |
  grep -E '(warning|error):' | sort -u || true)
if [ -n "$report" ]; then
  printf '%s\n' "$report" >&2
  echo "a function of the program is over 80 lines (or a file did not compile)" >&2
  exit 1
fi
echo "${#files[@]} files, every function at most 80 lines"
