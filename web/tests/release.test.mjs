// The release's pages as a teacher hands them out, each unpacked in a fresh
// directory and opened from disk (file://) in a browser that is offline: the
// standard run played key by key with every screen and cursor compared with
// the checked-in record, the transcript downloaded, the screen in its own
// font, the explanations shown, the lab opened, and nothing fetched from outside the page's
// own folder. HASHDEMO_RELEASE_PAGES lists the pages' file:// addresses, one a
// line (tests/release/test.sh sets it); without it there is nothing to test.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { ROOT, findChromium } from '../tools/browser.mjs';

const PAGES = (process.env.HASHDEMO_RELEASE_PAGES || '').split('\n').filter(Boolean);
const WAITS = 65;

function readRecord(file) {
  const screens = [];
  for (const line of readFileSync(path.join(ROOT, 'tests/data', file), 'utf8').split('\n')) {
    const header = /^=== (.*) cursor (\d+),(\d+)$/.exec(line);
    if (header) screens.push({ title: header[1], cursor: [+header[2], +header[3]], rows: [] });
    else if (screens.length && screens.at(-1).rows.length < 25) screens.at(-1).rows.push(line);
  }
  return screens;
}
const record = readRecord('standard_run.screens');
const transcript = readFileSync(path.join(ROOT, 'tests/data/standard_run.transcript'));

let browser;
before(async () => {
  if (!PAGES.length) return;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'],
    chromiumSandbox: process.getuid?.() !== 0,
  });
});
after(async () => {
  await browser?.close();
});

async function reach(page, wait) {
  await page.waitForFunction(
    (target) => {
      const state = window.hashdemo && window.hashdemo.state();
      if (!state || !state.idle) return false;
      return target === 'end' ? state.exitCode !== null : state.atWait && state.wait === target;
    },
    wait,
    { timeout: 20000 },
  );
}

async function assertScreen(page, expected, label) {
  const shown = await page.evaluate(() => ({
    rows: [...document.querySelectorAll('#rows > div')].map((row) => row.textContent.trimEnd()),
    cursor: window.hashdemo.screen().cursor,
  }));
  assert.deepEqual(shown.rows, expected.rows, `${label}: rows`);
  assert.deepEqual(shown.cursor, expected.cursor, `${label}: cursor`);
}

describe('the release pages from disk', { skip: PAGES.length ? false : 'HASHDEMO_RELEASE_PAGES is not set' }, () => {
  for (const address of PAGES) {
    test(`plays the standard run as recorded, offline: ${path.basename(address)}`, async () => {
      const folder = path.dirname(new URL(address).pathname);
      const context = await browser.newContext({ acceptDownloads: true, offline: true });
      const page = await context.newPage();
      const errors = [];
      const outside = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
      page.on('request', (request) => {
        const url = new URL(request.url());
        if (url.protocol === 'data:') return;
        if (url.protocol !== 'file:' || (path.dirname(url.pathname) !== folder && !url.pathname.startsWith(folder + '/'))) {
          outside.push(request.url());
        }
      });
      await page.goto(address);
      for (let wait = 1; wait <= WAITS; wait++) {
        await reach(page, wait);
        await assertScreen(page, record[wait - 1], `wait ${wait}`);
        await page.keyboard.press(wait % 2 ? 'x' : 'Enter');
      }
      await reach(page, 'end');
      await assertScreen(page, record[WAITS], 'end');
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#transcript')]);
      assert.ok(readFileSync(await download.path()).equals(transcript), 'the transcript');
      // The screen in the page's own font, loaded from inside the page.
      const font = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].filter((face) => face.family.includes('DejaVu Sans Mono')).map((face) => face.status);
      });
      assert.deepEqual(font, ['loaded'], 'the screen font');
      await page.click('#explanations summary');
      await page.waitForFunction(() => document.querySelectorAll('#explanations-text h2, #explanations-text h3').length > 3);
      // The lab's program (the whole program, beside the standard run's)
      // comes from inside the page too.
      await page.click('#lab');
      await page.waitForFunction(() => hashdemo.state().program === 'lab' && hashdemo.state().idle && hashdemo.state().atWait);
      assert.equal((await page.evaluate(() => hashdemo.screen().rows[0])).trim(), 'Táblázat -- labor', 'the lab');
      assert.deepEqual(errors, []);
      assert.deepEqual(outside, [], 'requests outside the page');
      await context.close();
    });
  }
});
