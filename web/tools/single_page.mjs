// The page as one self-contained HTML file: every style sheet and script of
// the built site inlined into its index.html, the explanations of both
// languages too, so that the file works offline opened from disk or from a
// course page's file area, with nothing beside it.
//   node single_page.mjs SITE OUT NOTICE
// NOTICE is a text file (the version and the licences) that goes first in
// the file as a comment.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// A script's or style's text as the body of an inline element: the parser
// ends the element at the first "</script" or "</style", and "<!--" in a
// script changes how it is read, so none may be in it.
function inlineBody(file, text) {
  if (/<\/(script|style)|<!--/i.test(text)) throw new Error(`${file} cannot be inlined as it is`);
  return text.trimEnd();
}

// The program's editions, as web/page/editions.js names their scripts: the
// page loads them as it needs them, which a page made one file cannot. Inline
// they go before the first script of the body (texts.js, which asks for the
// edition the address needs), which then finds them there.
export const EDITION_SCRIPTS = ['hashdemo-standard-wasm.js', 'hashdemo-standard.js', 'hashdemo-wasm.js', 'hashdemo.js'];

export function singlePage(site, notice, editions = EDITION_SCRIPTS) {
  const read = (name) => readFileSync(path.join(site, name), 'utf8');
  let html = read('index.html');
  const style = (name) => `<style>\n${inlineBody(name, read(name))}\n</style>`;
  const script = (name) => `<script>\n${inlineBody(name, read(name))}\n</script>`;

  html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) => style(name));
  // The page's scripts, which texts.js loads in turn once the first screen
  // is shown: inline they go after the script that shows it, at the end of
  // the body, with the explanations' texts before the panel that shows them
  // (which then loads nothing).
  const later = html.match(/ hashdemoTexts\.loadInTurn\((\[[^\]]*\])\);/);
  if (!later) throw new Error('index.html loads no scripts in turn');
  html = html.replace(later[0], '');
  const inTurn = JSON.parse(later[1]);
  if (!inTurn.length) throw new Error('index.html loads no scripts in turn');
  const ending = inTurn.flatMap((name) =>
    name === 'explanations.js' ? ['explanations-hu.js', 'explanations-en.js', name] : [name],
  );
  let first = true;
  html = html.replace(/<script src="([^"]+)"><\/script>/g, (_, name) => {
    const before = first ? editions.map(script) : [];
    first = false;
    return [...before, script(name)].join('\n');
  });
  if (first && editions.length) throw new Error('index.html has no script for the editions to go before');
  if (!html.includes('</body>')) throw new Error('index.html has no </body>');
  // A replacement given as a function: the scripts' text is not read for
  // the $ patterns a replacement string has (the WebAssembly's text holds
  // any character).
  html = html.replace('</body>', () => ending.map(script).join('\n') + '\n</body>');
  if (/\b(src|href)="(?!data:)[^"#]/.test(html)) throw new Error('the page still loads a file');
  if (/<!--|--!?>/.test(notice)) throw new Error('the notice cannot be a comment as it is');
  return html.replace('<!DOCTYPE html>\n', () => `<!DOCTYPE html>\n<!--\n${notice.trimEnd()}\n-->\n`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, out, noticeFile] = process.argv.slice(2);
  if (!site || !out || !noticeFile) {
    console.error('usage: node single_page.mjs SITE OUT NOTICE');
    process.exit(2);
  }
  writeFileSync(out, singlePage(site, readFileSync(noticeFile, 'utf8')));
}
