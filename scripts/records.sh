#!/usr/bin/env bash
# Writes every checked-in record again from the program as it is now: the
# standard run's screens and transcripts in each language, the lab's,
# the workbench's and the quiz's scripted sessions, and the quiz's held
# rounds. For a change that is meant to change them; read the diff over
# (git diff tests/data) before checking them in.
#   scripts/records.sh [build directory, build-records by default]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-records}
scripts/deps.sh test >&2
cmake -S . -B "$dir" -G Ninja -DHASHDEMO_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target hashdemo screen_record quiz_round_record >&2
export LC_ALL=C.UTF-8
data=tests/data
program=$dir/hashdemo

# A screen record keeps the comment that opens it.
screens() {  # screens <file> <screen_record options...>
  local file=$1 made
  shift
  made=$(mktemp)
  { sed -n '/^#/!q;p' "$file"; "$dir/tests/run/screen_record" "$@"; } >"$made"
  mv "$made" "$file"
}
screens "$data/standard_run.screens"
screens "$data/standard_run_en.screens" --lang en
"$program" --transcript >"$data/standard_run.transcript"
"$program" --lang en --transcript >"$data/standard_run_en.transcript"
"$program" --lab --transcript <"$data/lab_session.commands" >"$data/lab_session.transcript"
"$program" --lab --lang en --transcript <"$data/lab_session_en.commands" \
  >"$data/lab_session_en.transcript"
for session in chaining linear quadratic triangular double; do
  "$program" --lab --transcript <"$data/design_$session.commands" >"$data/design_$session.transcript"
done
"$program" --lab --lang en --transcript <"$data/design_english.commands" \
  >"$data/design_english.transcript"
"$program" --lab --transcript <"$data/design_edges.commands" >"$data/design_edges.transcript"
"$program" --lab --lang en --transcript <"$data/design_edges_en.commands" \
  >"$data/design_edges_en.transcript"
"$program" --lab --transcript <"$data/design_keyed.commands" >"$data/design_keyed.transcript"
"$program" --lab --lang en --transcript <"$data/design_keyed_en.commands" \
  >"$data/design_keyed_en.transcript"
"$program" --lab --transcript <"$data/design_flood.commands" >"$data/design_flood.transcript"
"$program" --lab --lang en --transcript <"$data/design_flood_en.commands" \
  >"$data/design_flood_en.transcript"
"$program" --lab --transcript <"$data/design_reach.commands" >"$data/design_reach.transcript"
"$program" --lab --lang en --transcript <"$data/design_reach_en.commands" \
  >"$data/design_reach_en.transcript"
"$program" --lab --transcript <"$data/design_once.commands" >"$data/design_once.transcript"
"$program" --lab --lang en --transcript <"$data/design_once_en.commands" \
  >"$data/design_once_en.transcript"
"$program" --quiz --seed 162 --transcript <"$data/quiz_right.answers" >"$data/quiz_right.transcript"
"$program" --quiz --lang en --seed 162 --transcript <"$data/quiz_wrong_en.answers" \
  >"$data/quiz_wrong_en.transcript"
"$program" --quiz --seed 162 --transcript <"$data/quiz_wrong.answers" >"$data/quiz_wrong.transcript"
"$program" --quiz --seed 728 --transcript <"$data/quiz_reasons.answers" >"$data/quiz_reasons.transcript"
"$program" --quiz --lang en --seed 728 --transcript <"$data/quiz_reasons_en.answers" \
  >"$data/quiz_reasons_en.transcript"
"$program" --predict=40 --transcript <"$data/predict_run.answers" >"$data/predict_run.transcript"
"$program" --lab --lang en --transcript <"$data/predict_lab_en.commands" \
  >"$data/predict_lab_en.transcript"
"$program" --lab --transcript <"$data/predict_lab.commands" >"$data/predict_lab.transcript"
"$program" --lab --transcript <"$data/workbench_steps.commands" >"$data/workbench_steps.transcript"
"$program" --lab --lang en --transcript <"$data/workbench_steps_en.commands" \
  >"$data/workbench_steps_en.transcript"
"$dir/tests/quiz/quiz_round_record" >"$data/quiz_rounds.txt"
git status --short "$data"
