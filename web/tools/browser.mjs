// Debian's Chromium, headless, driven by playwright-core (which never
// downloads a browser of its own), and the built page served on 127.0.0.1.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.HASHDEMO_SITE || path.join(ROOT, 'build-web/site');

// The browser named by CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to a Chromium binary)');
}

// Without the background services Chromium would try the network at start.
const FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-extensions',
];

export async function startBrowser() {
  // Chromium's sandbox cannot run as root; for anyone else it stays on.
  const chromiumSandbox = process.getuid?.() !== 0;
  const browser = await chromium.launch({ executablePath: findChromium(), args: FLAGS, chromiumSandbox });
  const { server, url } = await serve(SITE);
  return {
    browser,
    url,
    fileUrl: 'file://' + path.join(SITE, 'index.html'),
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// Every text the page's live region takes from now on (`listen`), and those
// taken since the last look (`heard`).
export function listen(page) {
  return page.evaluate(() => {
    window.announcements = [];
    new MutationObserver(() => {
      const text = document.getElementById('announce').textContent;
      if (text && text !== window.announcements.at(-1)) window.announcements.push(text);
    }).observe(document.getElementById('announce'), { childList: true, subtree: true, characterData: true });
  });
}
export const heard = (page) =>
  page.evaluate(() => {
    const said = window.announcements;
    window.announcements = [];
    return said;
  });

// Waits until the page's run waits for a key or has ended, every key typed
// taken; a run of `program`, when one is named.
export const idleIn = (page, program = null) =>
  page.waitForFunction(
    (name) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.idle && (!name || state.program === name);
    },
    program,
    { timeout: 20000 },
  );

// The page at `hash` in a fresh context (`options` its own), once idle as
// `idleIn` says; its uncaught errors in page.errors.
export async function openIdle(session, hash, program = null, options = {}) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(session.url + hash);
  await idleIn(page, program);
  return page;
}

// The screen's 25 rows, each without its trailing blanks.
export const rowsOf = (page) => page.evaluate(() => hashdemo.screen().rows.map((row) => row.trimEnd()));

// A line longer than the screen's 80 columns goes on in the rows below it;
// one that fills its last row leaves the cursor at the start of the next,
// and its line end leaves that row blank.
const screenRows = (line) =>
  line.length < 80 ? [line] : [line.slice(0, 80), ...(line.length === 80 ? [''] : screenRows(line.slice(80)))];

// A transcript's pages, a form feed before each, as the screen's 25 rows.
export function transcriptPages(transcript) {
  return transcript
    .split('\f')
    .slice(1)
    .map((text) => {
      const rows = text.split('\n').flatMap((line) => screenRows(line).map((row) => row.trimEnd()));
      while (rows.length && rows.at(-1) === '') rows.pop();
      while (rows.length < 25) rows.push('');
      return rows;
    });
}

// A transcript's page as the screen shows it at the wait that ends it: a
// transcript waits for nothing, so on the screen the page's rows go on blank
// to `sign`, the sign of the wait, on the bottom row.
export function atPageWait(rows, sign) {
  const shown = rows.slice();
  while (shown.length && shown.at(-1) === '') shown.pop();
  while (shown.length < 24) shown.push('');
  return [...shown, sign];
}
