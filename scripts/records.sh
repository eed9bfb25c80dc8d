#!/usr/bin/env bash
# Writes every checked-in record again from the program as it is now: the
# standard run's screens and transcripts in each language, the lab's,
# the workbench's, the quiz's and finding the fault's scripted sessions, and
# the quiz's held rounds. For a change that is meant to change them; read the diff over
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
# A scripted session: its record, the commands or answers it reads, and the
# program's options.
session() {  # session <record> <input file> <options...>
  local record=$1 input=$2
  shift 2
  "$program" "$@" --transcript <"$data/$input" >"$data/$record.transcript"
}
# A lab script in Hungarian and, where there is one, in English (NAME_en).
lab() {  # lab <name>...
  local name
  for name in "$@"; do
    session "$name" "$name.commands" --lab
    if [ -f "$data/${name}_en.commands" ]; then
      session "${name}_en" "${name}_en.commands" --lab --lang en
    fi
  done
}
lab lab_session design_chaining design_linear design_quadratic design_triangular design_double \
  design_edges design_keyed design_flood design_reach design_once predict_lab workbench_steps \
  fault_lab design_robin_hood design_cuckoo
session design_english design_english.commands --lab --lang en
session quiz_right quiz_right.answers --quiz --seed 162
session quiz_wrong quiz_wrong.answers --quiz --seed 162
session quiz_wrong_en quiz_wrong_en.answers --quiz --lang en --seed 162
session quiz_reasons quiz_reasons.answers --quiz --seed 728
session quiz_reasons_en quiz_reasons_en.answers --quiz --lang en --seed 728
session predict_run predict_run.answers --predict=40
# Finding the fault: a session of each exercise (fault_N, or fault_N_en in
# English).
for record in fault_1_en fault_2 fault_3_en fault_4 fault_5_en fault_6; do
  exercise=${record#fault_}
  language=hu
  [ "${exercise%_en}" = "$exercise" ] || language=en
  session "$record" "$record.answers" --fault="${exercise%_en}" --lang "$language"
done
"$dir/tests/quiz/quiz_round_record" >"$data/quiz_rounds.txt"
git status --short "$data"
