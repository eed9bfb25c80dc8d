#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: the program compiled to
# WebAssembly with Emscripten, the page and the font. The folder is
# static files: serve it from any web server, or open index.html from disk.
#   web.sh           build
#   web.sh --serve   build, then serve the page on 127.0.0.1 and print the
#                    address (port 8000, or HASHDEMO_WEB_PORT, or any free one)
#   web.sh --bench   build, then print what the page costs (headless Chromium)
# HASHDEMO_WERROR=ON makes compiler warnings errors, as the tests want.
set -euo pipefail
cd "$(dirname "$0")/.."
then=build
port=${HASHDEMO_WEB_PORT:-8000}
for argument in "$@"; do
  case "$argument" in
    --serve) then=serve ;;
    --bench) then=bench ;;
    *) echo "usage: scripts/web.sh [--serve | --bench]" >&2; exit 2 ;;
  esac
done

if [ $then = bench ]; then scripts/deps.sh web browser; else scripts/deps.sh web; fi
# Debian's Emscripten finds its node modules (acorn) only on this path.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# The packages of the page's tests and benchmark, exactly as the lock file
# has them.
stamp=web/node_modules/.installed-lock
if ! cmp -s web/package-lock.json "$stamp" 2>/dev/null; then
  (cd web && npm ci --no-audit --no-fund)
  cp web/package-lock.json "$stamp"
fi

emcmake cmake -S . -B build-web/wasm -G Ninja -DHASHDEMO_PLATFORM=web -DHASHDEMO_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_WERROR="${HASHDEMO_WERROR:-OFF}" >/dev/null
cmake --build build-web/wasm -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

site=build-web/site
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
rm -rf "$site"
mkdir -p "$site/font"
cp web/page/index.html web/page/page.css web/page/picture.css web/page/explanations.js "$site/"
# The program's two editions (web/page/editions.js): the standard run alone,
# which the page loads for the run, and the whole program, loaded when the
# lab, the quiz, finding the fault or predict mode is first opened. Each is
# Emscripten's factory and the WebAssembly as text.
cp build-web/wasm/hashdemo_standard.js "$site/hashdemo-standard.js"
cp build-web/wasm/hashdemo.js "$site/hashdemo.js"
# The page's scripts are written by concern and sent as three files, each the
# ones it is made of one after the other, in the order they need each other:
# the texts (a file per language, then the choice of language), the page
# (the run's protocol, the address, the keys, the lab's controls, then the
# page's) and the
# picture (the design view, the cost curve, the table's picture, then step mode).
# The standard run's first screen, from its checked-in records, goes with the
# texts: the page shows it before the program has come. The loader of the
# program's editions goes last, so that the edition the address asks for is
# on its way while the page is parsed.
{
  cat web/page/texts/hu.js web/page/texts/en.js
  node web/tools/first_screens.mjs
  cat web/page/texts.js web/page/editions.js
} >"$site/texts.js"
cat web/page/protocol.js web/page/address.js web/page/keys.js web/page/lab_controls.js web/page/page.js >"$site/page.js"
cat web/page/design_view.js web/page/curve.js web/page/picture.js web/page/steps.js >"$site/picture.js"
# The explanations for learners, each language's section as HTML in a script
# of its own, which the page loads when its panel is opened.
node web/tools/explanations.mjs doc/explanations.md "$site"
# The scripts are sent without their comments and blanks, and with short
# local names: a third of the bytes a learner waits for.
node web/tools/minify.mjs "$site/texts.js" "$site/page.js" "$site/picture.js" "$site/hashdemo.js" \
  "$site/hashdemo-standard.js" "$site/explanations.js"
# Each edition's WebAssembly as text inside a script, in place of the
# template's WASM line, and the edition's name in place of its EDITION line:
# a page opened from disk may not fetch a file beside it.
wasm_script() {
  sed -e '/^WASM$/,$d' -e "s/^EDITION\$/'$1'/" web/page/wasm.js
  node web/tools/wasm_text.mjs "$2"
  printf '\n'
  sed '1,/^WASM$/d' web/page/wasm.js
}
wasm_script standard build-web/wasm/hashdemo_standard.wasm >"$site/hashdemo-standard-wasm.js"
wasm_script whole build-web/wasm/hashdemo.wasm >"$site/hashdemo-wasm.js"
# The font: only the glyphs the screens can show (printable ASCII and code
# page 852's upper half), as compressed WOFF2, inside its style sheet: a page
# opened from disk may not load a font file beside it. Debian's python3 has
# the font tools, whichever python3 comes first on PATH.
glyphs=$(/usr/bin/python3 -c '
print(",".join("U+%04X" % ord(c) for c in
               "".join(map(chr, range(0x20, 0x7F))) + bytes(range(0x80, 0x100)).decode("cp852")))')
subset=build-web/font
mkdir -p "$subset"
/usr/bin/python3 -m fontTools.subset "$font" --unicodes="$glyphs" --layout-features='' --drop-tables+=FFTM \
  --no-hinting --desubroutinize --output-file="$subset/screen.ttf"
woff2_compress "$subset/screen.ttf" >/dev/null
{
  printf '@font-face {\n  font-family: "DejaVu Sans Mono";\n  font-display: block;\n'
  printf '  src: url(data:font/woff2;base64,'
  base64 -w 0 "$subset/screen.woff2"
  printf ') format("woff2");\n}\n'
} >"$site/font/dejavu-sans-mono.css"
cp /usr/share/doc/fonts-dejavu-core/copyright "$site/font/LICENSE"
cp LICENSE "$site/"
echo "Built $site/ (open $PWD/$site/index.html, or scripts/web.sh --serve)"

case $then in
  serve) exec node web/tools/serve.mjs "$site" "$port" ;;
  bench) exec node web/bench/page_bench.mjs ;;
esac
