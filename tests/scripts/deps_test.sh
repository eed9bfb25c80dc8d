#!/usr/bin/env bash
# scripts/deps.sh and scripts/run.sh off Debian: on a PATH with every tool of
# this machine but dpkg and apt, the build's tools are used as they are and
# run.sh runs the program; with a tool gone too, deps.sh says in one line
# what is needed; with a stand-in apt, only what is missing is installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "deps_test: $*" >&2; exit 1; }

# A folder of links to every command on PATH but those named.
path_without() {  # path_without <folder> <command pattern...>
  local folder=$1 dir file name pattern
  shift
  mkdir -p "$folder"
  IFS=: read -r -a dirs <<<"$PATH"
  for dir in "${dirs[@]}"; do
    for file in "$dir"/*; do
      name=${file##*/}
      [ -x "$file" ] && [ ! -e "$folder/$name" ] || continue
      for pattern in "$@"; do
        # shellcheck disable=SC2254
        case $name in $pattern) continue 2 ;; esac
      done
      ln -s "$file" "$folder/$name"
    done
  done
}
no_debian=(dpkg 'dpkg-*' apt 'apt-*' sudo)

# The tools there, and no apt: nothing to do, and run.sh builds and runs.
path_without "$scratch/tools" "${no_debian[@]}"
out=$(PATH=$scratch/tools scripts/deps.sh build 2>&1) || fail "deps.sh build failed with the tools there: $out"
[ -z "$out" ] || fail "deps.sh build said something with the tools there: $out"
PATH=$scratch/tools scripts/run.sh --version 2>"$scratch/run.log" | cmp - <(build/hashdemo --version) ||
  { cat "$scratch/run.log" >&2; fail "scripts/run.sh did not run the program without apt"; }

# CMake and the compilers gone, and no apt: one line naming them, exit 1.
path_without "$scratch/bare" "${no_debian[@]}" cmake c++ g++ 'g++-*' clang++ 'clang++-*'
status=0
out=$(PATH=$scratch/bare scripts/deps.sh build 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "deps.sh build without CMake exited $status"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "not one line: $out"
for named in 'C++20 compiler' 'CMake 3.20'; do
  [[ $out == *"$named"* ]] || fail "the line does not name $named: $out"
done
[[ $out != *Ninja* ]] || fail "the line names Ninja, which is there: $out"
# A script that needs Debian's packages says so, in one line.
status=0
out=$(PATH=$scratch/tools scripts/deps.sh package 2>&1) || status=$?
[ "$status" -eq 1 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] ||
  fail "deps.sh package without apt: exit $status, $out"

# A stand-in apt (and dpkg-query that knows every package as installed): only
# what is missing is installed, by its Debian name.
mkdir "$scratch/apt"
cat >"$scratch/apt/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$APT_LOG"
STUB
cat >"$scratch/apt/dpkg-query" <<'STUB'
#!/bin/sh
printf 'install ok installed'
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/apt/sudo"
chmod +x "$scratch/apt/"*
export APT_LOG=$scratch/apt.log
PATH=$scratch/apt:$scratch/bare scripts/deps.sh build >/dev/null
grep -qx 'install -y -q g++ cmake' "$APT_LOG" || { cat "$APT_LOG" >&2; fail "apt was not asked for g++ and cmake alone"; }
: >"$APT_LOG"
PATH=$scratch/apt:$scratch/tools scripts/deps.sh build >/dev/null
[ ! -s "$APT_LOG" ] || { cat "$APT_LOG" >&2; fail "apt was asked for something with the tools there"; }
echo "deps.sh: the tools there used, what is missing installed with apt or named in one line"
