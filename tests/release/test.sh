#!/usr/bin/env bash
# The release as a teacher hands it out: each artefact of dist/ (or the
# folder given) unpacked in a fresh directory, its version and licence looked
# for, and the standard run played with it, every screen compared with the
# checked-in record:
#   the Debian package's program in a pseudo-terminal behind a terminal emulator;
#   the Windows program under Wine, by the Windows edition's own standard-run test;
#   the page's zip and the one-file page in Chromium from file://, offline.
# The test programs are built in build-release-test/, which also holds the
# unpacked artefacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(cd "${1:-dist}" && pwd)
version=$(sed -n 's/^project(hashdemo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
fail() { echo "release test: $*" >&2; exit 1; }
scripts/deps.sh release test

build=build-release-test
unpacked=$PWD/$build/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"

echo "-- the sums"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS)
expected=$(printf '%s\n' SHA256SUMS "hashdemo-$version-web.zip" "hashdemo-$version-windows.zip" \
  "hashdemo-$version.html" "hashdemo_${version}_$(dpkg --print-architecture).deb" | LC_ALL=C sort)
[ "$(cd "$dist" && ls | LC_ALL=C sort)" = "$expected" ] || fail "dist/ does not hold the release's files alone"

export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/hashdemo/wineprefix WINEDEBUG=-all
wine_bin=$(dirname "$(dpkg -L wine64 | grep '/wine64$' | head -n 1)")
# The Windows edition's standard-run test, built to test the unpacked program.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHASHDEMO_TESTS=ON \
  -DHASHDEMO_WERROR=ON -DHASHDEMO_SANITIZE=OFF -DHASHDEMO_FUZZ=OFF \
  -DHASHDEMO_WINDOWS_BUILD="$unpacked/hashdemo-$version-windows" -DHASHDEMO_WINE_PREFIX="$WINEPREFIX" >/dev/null
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target play_standard_run wine_test

echo "-- the Debian package"
package=$(ls "$dist"/hashdemo_"$version"_*.deb)
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
description=$(dpkg-deb -f "$package" Description)
for named in '--lang en' '--lab' '--quiz' 'Hungarian' 'English'; do
  [[ $description == *"$named"* ]] || fail "the package's description does not name $named"
done
dpkg-deb -x "$package" "$unpacked/deb"
grep -q 'Expat\|MIT' "$unpacked/deb/usr/share/doc/hashdemo/copyright" || fail "the package has no licence"
program=$unpacked/deb/usr/bin/hashdemo
[ "$("$program" --version)" = "hashdemo $version" ] || fail "the package's program is not version $version"
"$build/bench/play_standard_run" --record tests/data/standard_run.screens -- "$program"
mkdir "$unpacked/deb-run"
(cd "$unpacked/deb-run" && "$program" --lang en --transcript) | cmp - tests/data/standard_run_en.transcript

echo "-- the Windows program"
(cd "$unpacked" && unzip -q "$dist/hashdemo-$version-windows.zip")
windows=$unpacked/hashdemo-$version-windows
[ "$(cd "$windows" && ls | LC_ALL=C sort | tr '\n' ' ')" = "LICENSE.txt README.txt hashdemo.exe " ] ||
  fail "the Windows zip does not hold hashdemo.exe, README.txt and LICENSE.txt"
grep -q "hashdemo $version" "$windows/README.txt" || fail "the Windows README has no version"
tr -d '\r' <"$windows/LICENSE.txt" | cmp - LICENSE || fail "the Windows zip's licence is not LICENSE"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$wine_bin/wine64" wineboot --init >/dev/null 2>&1 || true
  "$wine_bin/wineserver64" -w
fi
mkdir "$unpacked/windows-run"
(cd "$unpacked/windows-run" && "$wine_bin/wine64" "$windows/hashdemo.exe" --version) | tr -d '\r' |
  grep -qx "hashdemo $version" || fail "the Windows program is not version $version"
"$build/tests/windows/wine_test" --gtest_filter='Redirected/StandardRun.*' --gtest_brief=1

echo "-- the pages, from disk"
(cd "$unpacked" && unzip -q "$dist/hashdemo-$version-web.zip")
web=$unpacked/hashdemo-$version-web
for file in index.html README.txt LICENSE font/LICENSE; do
  [ -f "$web/$file" ] || fail "the page's zip has no $file"
done
grep -q "hashdemo $version" "$web/README.txt" || fail "the page's README has no version"
cmp "$web/LICENSE" LICENSE || fail "the page's zip's licence is not LICENSE"
mkdir "$unpacked/one"
cp "$dist/hashdemo-$version.html" "$unpacked/one/"
single=$unpacked/one/hashdemo-$version.html
head -n 3 "$single" | grep -q "hashdemo $version" || fail "the one-file page does not open with its version"
grep -qF "$(sed -n 3p LICENSE)" "$single" || fail "the one-file page has no licence"
(cd web && HASHDEMO_RELEASE_PAGES="file://$web/index.html"$'\n'"file://$single" \
  node --test tests/release.test.mjs)
echo "every artefact of the release played the standard run"
