#!/usr/bin/env bash
# Makes the release a teacher hands out, into dist/ (emptied first):
#   hashdemo_VERSION_ARCH.deb          the Debian package (scripts/package.sh)
#   hashdemo-VERSION-windows.zip       hashdemo.exe with its README and licence
#   hashdemo-VERSION-web.zip           the page as static files: any web server,
#                                      or index.html opened from disk
#   hashdemo-VERSION.html              the page as one self-contained file
#   SHA256SUMS                         the sums of the four
# Each holds the version and the licence. The zips unpack into a folder of
# their own name. Every file in them has the time of the last commit, so the
# same sources give the same zips.
#   release.sh          build everything and make dist/
#   release.sh --test   then unpack each artefact in a fresh directory and
#                       play the standard run with it (tests/release/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
test_too=no
for argument in "$@"; do
  case "$argument" in
    --test) test_too=yes ;;
    *) echo "usage: scripts/release.sh [--test]" >&2; exit 2 ;;
  esac
done

scripts/deps.sh release
scripts/package.sh
scripts/windows.sh
scripts/web.sh

version=$(build-package/hashdemo --version | cut -d' ' -f2)
epoch=$(git log -1 --format=%ct 2>/dev/null || date +%s)
dist=dist
rm -rf "$dist"
mkdir -p "$dist"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cp build-package/hashdemo_"${version}"_*.deb "$dist/"

# A folder zipped as it is, its files in a fixed order with a fixed time
# and no owner or extra fields.
zip_folder() {  # zip_folder <parent> <folder> <zip file>
  local zip_file=$PWD/$3
  find "$1/$2" -exec touch -h -d "@$epoch" {} +
  (cd "$1" && find "$2" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")
}
# Text for Windows' Notepad and for the web: CR LF line ends.
crlf() { sed 's/\r*$/\r/' "$1"; }

windows=hashdemo-$version-windows
mkdir "$stage/$windows"
cp build-windows/hashdemo.exe "$stage/$windows/"
sed "s/@VERSION@/$version/" packaging/windows/README.txt.in | sed 's/\r*$/\r/' \
  >"$stage/$windows/README.txt"
crlf LICENSE >"$stage/$windows/LICENSE.txt"
zip_folder "$stage" "$windows" "$dist/$windows.zip"

web=hashdemo-$version-web
cp -r build-web/site "$stage/$web"
sed "s/@VERSION@/$version/" packaging/web/README.txt.in >"$stage/$web/README.txt"
zip_folder "$stage" "$web" "$dist/$web.zip"

# The one file's notice: its version, the licence of the program and that of
# the font inside it.
{
  printf 'hashdemo %s: a hash table with separate chaining, shown step by step.\n' "$version"
  printf 'This one file is the whole page: open it in a browser, offline too.\n\n'
  cat LICENSE
  printf '\nThe screen font inside, cut to the letters the screens show, is DejaVu\n'
  printf 'Sans Mono:\n\n'
  cat build-web/site/font/LICENSE
} >"$stage/notice.txt"
node web/tools/single_page.mjs build-web/site "$dist/hashdemo-$version.html" "$stage/notice.txt"

(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "made $dist/:"
(cd "$dist" && ls -l -- *)

if [ $test_too = yes ]; then tests/release/test.sh "$dist"; fi
