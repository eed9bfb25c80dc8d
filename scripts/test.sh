#!/usr/bin/env bash
# Builds everything and runs every test: the README and doc/ against the
# program's texts, the program as scripts/run.sh builds it, scripts/run.sh
# itself and scripts/deps.sh off Debian, g++ and clang builds of the suite, the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a bounded time, the standard run
# under valgrind, the plain CMake idiom without the test libraries, the
# Debian package, the Windows edition's cross-build with its tests under Wine,
# the browser edition built with Emscripten with its tests in Chromium, and
# the release, each artefact unpacked afresh and played.
# Warnings are errors throughout.
#
# Each stage is one block below, in its own build directory, with every
# option it relies on set; a new stage goes before "all passed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
stage() { printf '\n==== %s\n' "$*"; }

# CMake warns of a -D option that it was given and did not use: each stage
# gives only what its configuration reads, and that warning fails it.
all_used() {  # all_used <command...>: runs it; that warning on its standard error fails it
  local log status=0
  log=$(mktemp)
  { "$@" 2>&1 >&3 | tee "$log" >&2; } 3>&1 || status=$?
  ! grep -q 'Manually-specified variables were not used' "$log" || status=1
  rm -f "$log"
  return "$status"
}

configure() {  # configure <build dir> <cmake options...>: later options win
  local dir=$1
  shift
  all_used cmake -S . -B "$dir" -G Ninja -DHASHDEMO_WERROR=ON -DHASHDEMO_TESTS=OFF \
    -DHASHDEMO_SANITIZE=OFF -DHASHDEMO_FUZZ=OFF "$@" >/dev/null
}

suite() {  # suite <build dir> <cmake options...>: builds and runs every test
  local dir=$1
  shift
  configure "$dir" -DHASHDEMO_TESTS=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 600
}

stage "g++ and clang: the program as scripts/run.sh builds it (Release)"
for compiler in gcc:g++ clang:clang++; do
  CXX=${compiler#*:} configure "build-release-${compiler%%:*}" -DCMAKE_BUILD_TYPE=Release
  cmake --build "build-release-${compiler%%:*}" -j "$jobs" --target hashdemo
done

stage "the README and doc/: the command tables, the links, the README's commands and examples"
python3 tests/scripts/docs_test.py build-release-gcc/hashdemo

stage "scripts/run.sh: standard output is the program's alone, run where the user is"
away=$(mktemp -d)
repo=$PWD
run_away() { (cd "$away" && LC_ALL=C.UTF-8 "$repo/scripts/run.sh" "$@"); }
# Twice: the second time the build has nothing to do and says so.
for time in first second; do
  run_away --version >"$away/version"
  build/hashdemo --version | cmp - "$away/version"
done
run_away --transcript >"$away/run.txt"
cmp "$away/run.txt" tests/data/standard_run.transcript
# A directory in the names file's place makes the run go on without the file,
# so the transcript tells which directory the program ran in.
mkdir "$away/_GenNev_.tmp"
run_away --transcript >"$away/run.txt"
if cmp -s "$away/run.txt" tests/data/standard_run.transcript; then
  echo "scripts/run.sh did not run the program in the directory it was run from" >&2
  exit 1
fi
rm -rf "$away"
echo "the version and the transcript as the program writes them, in the caller's directory"

stage "scripts/deps.sh and scripts/run.sh on a machine without apt"
tests/scripts/deps_test.sh

stage "g++: build and tests"
CXX=g++ suite build-gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo

stage "clang: build and tests"
CXX=clang++ suite build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo

stage "every function of the program is at most 80 lines (clang-tidy)"
tests/scripts/function_size.sh build-clang

stage "test names: the same in both builds"
test_names() { ctest --test-dir "$1" -N | grep '^ *Test *#'; }
diff <(test_names build-gcc) <(test_names build-clang) ||
  { echo "test names differ between the g++ and clang builds" >&2; exit 1; }
echo "$(test_names build-gcc | wc -l) tests, named alike"

stage "AddressSanitizer + UndefinedBehaviorSanitizer: tests"
CXX=clang++ ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  suite build-asan -DCMAKE_BUILD_TYPE=Debug -DHASHDEMO_SANITIZE=ON

stage "fuzzers, ${FUZZ_SECONDS:-30} s each"
FUZZ_SECONDS=${FUZZ_SECONDS:-30} scripts/fuzz.sh

stage "the standard run under valgrind memcheck"
build-gcc/bench/play_standard_run --quiet -- \
  valgrind --error-exitcode=99 --leak-check=no --quiet "$PWD/build-gcc/hashdemo"

stage "the lab's script under valgrind memcheck"
valgrind --error-exitcode=99 --leak-check=no --quiet build-gcc/hashdemo --lab --transcript \
  <tests/data/lab_session.commands | cmp - tests/data/lab_session.transcript

stage "a quiz round under valgrind memcheck, its nodes all given back"
valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite --quiet \
  build-gcc/hashdemo --quiz --seed 162 --transcript \
  <tests/data/quiz_right.answers | cmp - tests/data/quiz_right.transcript

stage "the README's plain CMake idiom, as on a machine without GoogleTest and libvterm"
rm -rf build-plain build-plain-tests
prefix=$(mktemp -d)
# The README's own line, in build-plain/ and installing into $prefix.
idiom=$(grep -m 1 '^    cmake -S \. -B build && ' README.md |
  sed -e 's/^ *//' -e 's/ build / build-plain /g' -e 's#~/\.local#"$prefix"#') ||
  { echo "the README has no plain CMake idiom" >&2; exit 1; }
echo "$idiom"
# Without the tests the configuration looks for none of their libraries.
prefix=$prefix all_used bash -c "$idiom" >/dev/null
"$prefix/bin/hashdemo" --version
test -f "$prefix/share/man/man1/hashdemo.1"
test -f "$prefix/share/man/hu/man1/hashdemo.1"
test -f "$prefix/share/doc/hashdemo/explanations.md"
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' build-plain/CMakeCache.txt
rm -rf "$prefix"
without_test_libraries=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON)
if cmake -S . -B build-plain-tests -DHASHDEMO_TESTS=ON "${without_test_libraries[@]}" \
  >/dev/null 2>build-plain-tests.log; then
  echo "asking for the tests without their libraries did not fail" >&2
  exit 1
fi
# CMake wraps the message; each package is named on one line.
for named in 'GoogleTest (Debian/Ubuntu: libgtest-dev)' 'libvterm (libvterm-dev)'; do
  grep -qF "$named" build-plain-tests.log || { cat build-plain-tests.log >&2; exit 1; }
done
rm -rf build-plain-tests build-plain-tests.log
echo "installed and ran; asking for the tests without their libraries fails at configure"

stage "the Debian package (lintian: no errors)"
all_used scripts/package.sh

stage "Windows: the cross-build and its tests under Wine"
scripts/deps.sh wine
# Twice: the second time configures the build that is there, as a later
# test command does.
for time in first second; do
  all_used scripts/windows.sh -DHASHDEMO_TESTS=ON -DHASHDEMO_WERROR=ON
done
# The size doc/windows.md gives, within 5 %.
size=$(stat -c %s build-windows/hashdemo.exe)
said=$(grep -o '[0-9][0-9,]* bytes), with a version resource' doc/windows.md | cut -d' ' -f1 | tr -d ,)
if [ -z "$said" ] || [ $(( (size - said) * 100 / said )) -gt 5 ] || [ $(( (said - size) * 100 / said )) -gt 5 ]; then
  echo "hashdemo.exe is $size bytes; doc/windows.md says ${said:-nothing}" >&2
  exit 1
fi
# Wine's prefix (its C: drive and registry, some 700 MB) is a cache in the
# user's cache directory, outside the clone, kept from run to run. Wine sets
# it up on its first start, which takes a while, so that happens here once
# rather than in a test. Other clones may use it at the same time: nothing
# here stops its Wine server.
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/hashdemo/wineprefix WINEDEBUG=-all
# Where an earlier test command kept it.
rm -rf build-windows/wineprefix
wine_bin=$(dirname "$(dpkg -L wine64 | grep '/wine64$' | head -n 1)")
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$wine_bin/wine64" wineboot --init >/dev/null 2>&1 || true
  "$wine_bin/wineserver64" -w
fi
configure build-windows/host -DHASHDEMO_TESTS=ON -DHASHDEMO_WINDOWS_BUILD="$PWD/build-windows" \
  -DHASHDEMO_WINE_PREFIX="$WINEPREFIX"
cmake --build build-windows/host -j "$jobs" --target wine_test
ctest --test-dir build-windows/host -L wine --output-on-failure --no-tests=error -j "$jobs" \
  --timeout 300
# The prefix the tests ran in is that one, not one in the build.
if [ ! -f "$WINEPREFIX/system.reg" ] || [ -e build-windows/wineprefix ]; then
  echo "the Wine tests did not run in $WINEPREFIX" >&2
  exit 1
fi

stage "the browser edition: the page built with Emscripten, its tests in Chromium"
scripts/deps.sh web browser
HASHDEMO_WERROR=ON all_used scripts/web.sh
(cd web && HASHDEMO_NATIVE="$PWD/../build-release-gcc/hashdemo" \
  HASHDEMO_TABLE_RECORD="$PWD/../build-gcc/tests/run/table_record" node --test tests/)

stage "the release: made, each artefact unpacked afresh and played"
scripts/release.sh --test

stage "what the test command leaves: the build directories as doc/building.md says"
used=$(du -smc build build-* | tail -n 1 | cut -f1)
said=$(grep -o 'one .build-\*/. per stage; about [0-9]* MB' doc/building.md | grep -o '[0-9]* MB' | cut -d' ' -f1)
echo "the build directories take $used MB; doc/building.md says ${said:-nothing}"
if [ -z "$said" ] || [ $(( used * 4 )) -lt $(( said * 3 )) ] || [ $(( used * 3 )) -gt $(( said * 4 )) ]; then
  echo "that is more than a quarter off" >&2
  exit 1
fi

stage "all passed"
