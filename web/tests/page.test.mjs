// The page in a real browser: the standard run played key by key and every
// screen and cursor compared with the checked-in record, the keys as on a
// terminal, the controls, the wait and the focus at the screen, the screen
// for a screen reader, phones and large windows, the address holding the
// place, the two languages, a browser without WebAssembly, the transcript and
// the page opened from disk.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, startBrowser } from '../tools/browser.mjs';

// The native program's transcript; without a native build, its checked-in copy.
const NATIVE = process.env.HASHDEMO_NATIVE || path.join(ROOT, 'build/hashdemo');
const WAITS = 65;

// The record: "=== wait N cursor R,C" (or "=== end cursor R,C") and 25 rows.
function readRecord(file) {
  const screens = [];
  for (const line of readFileSync(path.join(ROOT, 'tests/data', file), 'utf8').split('\n')) {
    const header = /^=== (.*) cursor (\d+),(\d+)$/.exec(line);
    if (header) screens.push({ title: header[1], cursor: [+header[2], +header[3]], rows: [] });
    else if (screens.length && screens.at(-1).rows.length < 25) screens.at(-1).rows.push(line);
  }
  return screens;
}

// The standard run in each of the page's languages: the address that asks
// for it, its record and transcript, and what the status line says.
const RUNS = {
  hu: {
    address: '',
    record: readRecord('standard_run.screens'),
    transcript: path.join(ROOT, 'tests/data/standard_run.transcript'),
    transcriptFile: 'hashdemo-transcript.txt',
    waiting: (wait) => `Billentyűre vár: ${wait}. várakozás a ${WAITS}-ből`,
    ended: 'A bemutató véget ért, kilépési kód: 0',
  },
  en: {
    address: '#lang=en',
    record: readRecord('standard_run_en.screens'),
    transcript: path.join(ROOT, 'tests/data/standard_run_en.transcript'),
    transcriptFile: 'hashdemo-transcript-en.txt',
    waiting: (wait) => `Waiting for a key: wait ${wait} of ${WAITS}`,
    ended: 'The run ended with exit code 0',
  },
};
const record = RUNS.hu.record;
const recorded = (wait, language = 'hu') => RUNS[language].record[wait - 1];
const recordedEnd = record[WAITS];
const TRANSCRIPT = RUNS.hu.transcript;

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// The files of the page a page has asked for, by name, in page.requested.
async function noteRequests(page) {
  page.requested = [];
  page.on('request', (request) => page.requested.push(new URL(request.url()).pathname.split('/').pop()));
}

async function openPage(url = session.url, options = {}) {
  const { init, route, ...contextOptions } = options;
  const context = await session.browser.newContext({ acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  if (route) await route(page);
  const errors = [];
  const uncaught = [];
  page.on('pageerror', (error) => {
    errors.push(error.message);
    uncaught.push(error.message);
  });
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.goto(url);
  page.errors = errors;
  page.uncaught = uncaught;
  return page;
}

// Waits until the run waits at `wait` (or has ended, with 'end') and the view
// has taken in every frame.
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

// The same for a run of `program` ('standard' or 'lab').
async function reachIn(page, program, wait) {
  await page.waitForFunction(
    ([name, target]) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.program === name && state.idle && state.atWait && state.wait === target;
    },
    [program, wait],
    { timeout: 20000 },
  );
}

// What the page shows: its 25 rows of text, trailing blanks trimmed, and the
// 1-based cursor.
function shown(page) {
  return page.evaluate(() => ({
    rows: [...document.querySelectorAll('#rows > div')].map((row) => row.textContent.trimEnd()),
    cursor: window.hashdemo.screen().cursor,
  }));
}

async function assertScreen(page, expected, label) {
  const screen = await shown(page);
  assert.deepEqual(screen.rows, expected.rows, `${label}: rows`);
  assert.deepEqual(screen.cursor, expected.cursor, `${label}: cursor`);
}

// Waits for the run to wait at `wait`, and checks its screen against the
// record of the run in `language`.
async function showsWait(page, wait, label, language = 'hu') {
  await reach(page, wait);
  await assertScreen(page, recorded(wait, language), label);
}

const status = (page) => page.textContent('#status');
const box = (page, selector) => page.locator(selector).boundingBox();
const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const noticeShown = (page) => page.evaluate(() => !document.getElementById('focus-notice').classList.contains('off'));
const waitingText = RUNS.hu.waiting;

// Keys that give one result each; typed one per wait, in turn.
const ONE_KEY_PRESSES = ['a', 'Enter', ' ', '7', 'ő', 'Backspace', 'Z', 'é', 'Escape'];

async function pressOneKey(page, index) {
  const key = ONE_KEY_PRESSES[index % ONE_KEY_PRESSES.length];
  if (key.length === 1) await page.keyboard.type(key);
  else await page.keyboard.press(key);
}

// Goes from the start to wait `wait` by typing ahead.
async function typeAheadTo(page, wait) {
  await reach(page, 1);
  for (let i = 1; i < wait; i++) await page.keyboard.press('x');
  await reach(page, wait);
}

describe('the page', () => {
  for (const [language, run] of Object.entries(RUNS)) {
    test(`plays the standard run key by key, every screen and cursor as recorded (${language})`, async () => {
      const page = await openPage(session.url + run.address);
      for (let wait = 1; wait <= WAITS; wait++) {
        await showsWait(page, wait, `wait ${wait}`, language);
        assert.equal(await status(page), run.waiting(wait));
        await pressOneKey(page, wait);
      }
      await reach(page, 'end');
      await assertScreen(page, run.record[WAITS], 'end');
      assert.equal(await status(page), run.ended);
      assert.deepEqual(
        await page.evaluate(() => [document.documentElement.lang, document.getElementById('rows').lang]),
        [language, language],
      );
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('the screen is text of the page: 25 lines for a screen reader, in Hungarian, in the bundled font', async () => {
    const page = await openPage();
    await typeAheadTo(page, 22);
    // The accessibility tree's lines, as Chromium gives them to a screen
    // reader: each row of text its own line, with its blanks.
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const lines = nodes.filter((node) => node.role?.value === 'StaticText').map((node) => node.name?.value ?? '');
    const expected = recorded(22).rows.filter((row) => row.trim());
    const first = lines.indexOf(expected[0]);
    assert.ok(first >= 0, `the title line is not in the tree: ${JSON.stringify(lines.slice(0, 12))}`);
    assert.deepEqual(lines.slice(first, first + expected.length).map((line) => line.trimEnd()), expected);
    assert.match(expected.join('\n'), /ami a\(z\) {3,}\d+\. index/, 'the record has the field blanks this checks');
    const page1 = await page.evaluate(() => ({
      language: document.getElementById('rows').closest('[lang]').lang,
      font: document.fonts.check('16px "DejaVu Sans Mono"', 'ÖÉőŰ═'),
      rows: document.querySelectorAll('#rows > div').length,
    }));
    assert.deepEqual(page1, { language: 'hu', font: true, rows: 25 });
    await page.context().close();
  });

  test('a page turn is announced once, briefly; a key typed in the lab is not', async () => {
    const page = await openPage();
    await reach(page, 1);
    const live = () => page.textContent('#announce');
    assert.equal(await live(), 'Új lap: Táblázat -- táblába fölvétel. ' + waitingText(1));
    assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
    assert.equal(await page.getAttribute('#announce span', 'lang'), 'hu');
    // Every wait of the fill phase is a page of its own: one announcement each.
    await page.evaluate(() => {
      window.announcements = [];
      new MutationObserver(() => {
        const text = document.getElementById('announce').textContent;
        if (text) window.announcements.push(text);
      }).observe(document.getElementById('announce'), { childList: true, subtree: true, characterData: true });
    });
    await page.keyboard.press('x');
    await reach(page, 2);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    assert.deepEqual(await page.evaluate(() => [...new Set(window.announcements)]), [
      'Új lap: Táblázat -- táblába fölvétel. ' + waitingText(2),
    ]);
    // The status line is no live region, and the lab's keys say nothing.
    assert.equal(await page.getAttribute('#status', 'aria-live'), null);
    assert.equal(await page.getAttribute('#status', 'role'), null);
    await page.click('#lab');
    await reachIn(page, 'lab', 1);
    await page.click('#screen');
    await page.evaluate(() => (window.announcements = []));
    await page.keyboard.type('f Ab');
    await reachIn(page, 'lab', 5);
    assert.deepEqual(await page.evaluate(() => window.announcements), []);
    await page.context().close();
  });

  test('Ctrl-C at a wait writes ^C at the cursor and ends the run with 255', async () => {
    for (const wait of [1, 30, 65]) {
      const page = await openPage();
      await typeAheadTo(page, wait);
      await page.keyboard.press('Control+c');
      await reach(page, 'end');
      // The wait's screen with "^C" at its cursor, and the cursor on the next line.
      const { rows, cursor } = recorded(wait);
      const [row, column] = cursor;
      const line = rows[row - 1].padEnd(column - 1);
      const expected = {
        rows: rows.map((text, index) =>
          index === row - 1 ? (line.slice(0, column - 1) + '^C' + line.slice(column + 1)).trimEnd() : text,
        ),
        cursor: [row + 1, 1],
      };
      await assertScreen(page, expected, `Ctrl-C at wait ${wait}`);
      assert.equal(await status(page), 'A bemutató véget ért, kilépési kód: 255 (Ctrl-C)');
      await page.context().close();
    }
  });

  test('a cursor or function key ends two waits', async () => {
    const page = await openPage();
    let wait = 1;
    for (const key of ['ArrowDown', 'F5', 'Home', 'Delete']) {
      await reach(page, wait);
      await page.keyboard.press(key);
      wait += 2;
      await showsWait(page, wait, `after ${key}`);
    }
    await page.context().close();
  });

  test('keys typed ahead are kept, each for one wait, a cursor key for two', async () => {
    const page = await openPage();
    await reach(page, 1);
    // One burst, as a paste or a fast typist gives it: a, é, cursor down, b.
    await page.keyboard.insertText('a\u00e9\x1b[Bb');
    await showsWait(page, 6, 'after the burst');
    assert.deepEqual((await page.evaluate(() => hashdemo.state())).keys, [97, 0x82, 0, 80, 98]);
    await page.context().close();
  });

  test('Previous page replays to exactly the previous wait, and the run goes on from there', async () => {
    const page = await openPage();
    await typeAheadTo(page, 5);
    await page.click('#previous');
    await showsWait(page, 4, 'previous of wait 5');
    await page.keyboard.press('Alt+p');
    await showsWait(page, 3, 'previous of wait 4, by its access key');
    await page.keyboard.press('ArrowUp');
    await showsWait(page, 5, 'wait 5 again');
    await page.click('#previous');
    await showsWait(page, 4, 'the second half of a cursor key, replayed');
    assert.deepEqual((await page.evaluate(() => hashdemo.state())).keys, [120, 120, 0]);
    assert.equal(await page.isDisabled('#previous'), false);
    await page.context().close();
  });

  test('Previous page after the end gives the last wait; at the first wait there is none', async () => {
    const page = await openPage();
    await reach(page, 1);
    assert.equal(await page.isDisabled('#previous'), true);
    await typeAheadTo(page, WAITS);
    await page.keyboard.press('x');
    await reach(page, 'end');
    await page.click('#previous');
    await showsWait(page, WAITS, 'previous of the end');
    assert.equal(await status(page), waitingText(WAITS));
    // The same from an address at the end, which replays the whole run.
    await page.goto(session.url + '#wait=end');
    await reach(page, 'end');
    await page.click('#previous');
    await showsWait(page, WAITS, 'previous of the end, opened at the end');
    await page.context().close();
  });

  test('Restart starts the run again, from a wait and after the end', async () => {
    const page = await openPage();
    await typeAheadTo(page, 10);
    await page.click('#restart');
    await showsWait(page, 1, 'restarted at wait 10');
    await page.keyboard.press('Control+c');
    await reach(page, 'end');
    await page.keyboard.press('Alt+r');
    await showsWait(page, 1, 'restarted after Ctrl-C, by its access key');
    await page.keyboard.press('q');
    await reach(page, 2);
    await page.context().close();
  });

  test('Next page is one key press, and the access keys never reach the run', async () => {
    const page = await openPage();
    await reach(page, 1);
    await page.click('#next');
    await reach(page, 2);
    await page.keyboard.press('Alt+n');
    await reach(page, 3);
    await page.keyboard.press('Alt+k');
    await page.waitForSelector('#link-text');
    await page.click('#screen');
    await page.keyboard.press('x');
    await showsWait(page, 4, 'wait 4');
    assert.deepEqual((await page.evaluate(() => hashdemo.state())).keys, [32, 32, 120]);
    await page.context().close();
  });

  test('Download transcript gives the text of hashdemo --transcript, in the page\'s language', async () => {
    for (const [language, run] of Object.entries(RUNS)) {
      const args = language === 'hu' ? ['--transcript'] : ['--lang', language, '--transcript'];
      const native = existsSync(NATIVE)
        ? execFileSync(NATIVE, args, { env: { ...process.env, LC_ALL: 'C.UTF-8' }, stdio: ['ignore', 'pipe', 'pipe'] })
        : readFileSync(run.transcript);
      const page = await openPage(session.url + run.address);
      await reach(page, 1);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#transcript')]);
      assert.equal(download.suggestedFilename(), run.transcriptFile);
      const text = readFileSync(await download.path());
      assert.ok(text.equals(native), `${language}: the downloaded transcript differs from hashdemo ${args.join(' ')}`);
      await page.context().close();
    }
  });

  test('offers the lab beside the standard run: a session typed in the page', async () => {
    const page = await openPage();
    await reach(page, 1);
    await page.click('#lab');
    await reachIn(page, 'lab', 1);
    let screen = await shown(page);
    assert.equal(screen.rows[0], '                              Táblázat -- labor');
    assert.equal(screen.rows[3], '   f NÉV   fölvesz NÉV   a név fölvétele a táblába');
    assert.deepEqual(screen.cursor, [18, 3]);
    assert.equal(await status(page), 'A labor a promptnál vár: írjon egy parancsot, majd Enter');
    assert.equal(await page.getAttribute('#lab', 'aria-pressed'), 'true');
    assert.equal(await page.isDisabled('#transcript'), true);
    // Typed as at a terminal, a cursor key and Backspace included.
    await page.keyboard.type('f Kis Anna');
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('x');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('s');
    await page.keyboard.press('Enter');
    // 24 keys: a cursor key takes two waits.
    await reachIn(page, 'lab', 25);
    assert.equal((await shown(page)).rows[18], 'Fölveszem "Kiss Anna"-t');
    await page.keyboard.type('k Kiss Anna\r');
    await reachIn(page, 'lab', 37);
    screen = await shown(page);
    assert.deepEqual(screen.rows.slice(0, 10), [
      '                         Táblázat -- keresés táblában',
      '',
      '> k Kiss Anna',
      'Keresem a(z) "Kiss Anna", ami a(z)     2. indexü, ahol 1 elem van.',
      '  Mégpedig (a megtalálásig): Kiss Anna',
      ' Megvan; kulcshasonlítások száma:2',
      ' Eddig: 1 keresés, 1 sikeres, 2 kulcshasonlítás',
      '>',
      '',
      '',
    ]);
    assert.deepEqual(screen.cursor, [8, 3]);
    // Previous page takes back one key; Restart keeps to the lab.
    await page.keyboard.type('t');
    await reachIn(page, 'lab', 38);
    assert.equal((await shown(page)).rows[7], '> t');
    await page.click('#previous');
    await reachIn(page, 'lab', 37);
    assert.equal((await shown(page)).rows[7], '>');
    await page.keyboard.press('Alt+r');
    await reachIn(page, 'lab', 1);
    await page.keyboard.type('v\r');
    await reach(page, 'end');
    assert.equal(await status(page), 'A labor véget ért, kilépési kód: 0');
    // Ctrl-C ends the lab as it ends the run.
    await page.keyboard.press('Alt+r');
    await reachIn(page, 'lab', 1);
    await page.keyboard.type('g 3');
    await page.keyboard.press('Control+c');
    await reach(page, 'end');
    assert.equal((await shown(page)).rows[17], '> g 3^C');
    assert.equal(await status(page), 'A labor véget ért, kilépési kód: 255 (Ctrl-C)');
    // And the standard run comes back on its own control.
    await page.keyboard.press('Alt+u');
    await showsWait(page, 1, 'the standard run after the lab');
    assert.equal(await page.isDisabled('#transcript'), false);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('in the lab Next page only turns a page, and the status says whether the lab is at its prompt', async () => {
    for (const [language, atPrompt, atPage, sign] of [
      [
        'hu',
        'A labor a promptnál vár: írjon egy parancsot, majd Enter',
        'A labor egy billentyűre vár a lapozáshoz',
        '-- Tovább: egy billentyű --',
      ],
      [
        'en',
        'The lab is at its prompt: type a command, then Enter',
        'The lab is waiting for a key to turn the page',
        '-- More: any key --',
      ],
    ]) {
      const page = await openPage(`${session.url}#lab=&lang=${language}`);
      await reachIn(page, 'lab', 1);
      assert.equal(await status(page), atPrompt, language);
      // Off at the prompt, where a key would go into the command line; the
      // status line says why.
      assert.equal(await page.isDisabled('#next'), true, language);
      assert.equal(await page.getAttribute('#next', 'aria-describedby'), 'status');
      await page.keyboard.press('Alt+n');
      // `g 3` on the help page: its second trace waits for a page.
      await page.keyboard.type('g 3\r');
      await reachIn(page, 'lab', 5);
      assert.equal(await status(page), atPage, language);
      assert.equal((await shown(page)).rows[24], sign, language);
      await page.click('#next');
      await reachIn(page, 'lab', 6);
      assert.equal(await status(page), atPrompt, language);
      assert.equal(await focusedId(page), 'keys', `${language}: the screen has the keys back`);
      const screen = await shown(page);
      assert.equal(screen.rows[screen.cursor[0] - 1], '>', `${language}: the prompt with nothing typed`);
      assert.deepEqual((await page.evaluate(() => hashdemo.state())).keys, [...'g 3\r\r'].map((c) => c.charCodeAt(0)));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  });

  test('the wait is shown at the screen, and so is a screen that has lost the keys', async () => {
    // The size at which a status line under the controls was off screen.
    const page = await openPage(session.url, { viewport: { width: 1024, height: 700 } });
    await reach(page, 1);
    const screen = await box(page, '#screen');
    const bar = await box(page, '.wait-bar');
    assert.ok(Math.abs(bar.y - (screen.y + screen.height)) < 1, 'the wait bar sits under the screen');
    assert.ok(bar.y + bar.height <= 700, 'the wait bar is on screen');
    assert.equal(await page.locator('#status.waiting').textContent(), waitingText(1));
    assert.equal(await noticeShown(page), false);
    // Focus elsewhere: the notice says so; a key on a control, or a click on
    // the screen, brings the keys back.
    await page.click('h1');
    assert.equal(await noticeShown(page), true);
    assert.equal(
      await page.textContent('#focus-notice'),
      'A képernyő nem kapja a billentyűket: kattintson rá, vagy nyomjon meg egy billentyűt.',
    );
    await page.keyboard.press('x');
    await reach(page, 2);
    assert.equal(await focusedId(page), 'keys');
    assert.equal(await noticeShown(page), false);
    await page.click('#restart');
    await reach(page, 1);
    assert.equal(await noticeShown(page), true);
    await page.click('#screen');
    assert.equal(await noticeShown(page), false);
    await page.keyboard.press('x');
    await reach(page, 2);
    await page.context().close();
  });

  test('Tab and Shift-Tab move the focus as on any page, never the run; a control keeps the focus', async () => {
    const page = await openPage();
    await reach(page, 1);
    assert.equal(await focusedId(page), 'keys');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'next');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), 'keys');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), 'link');
    // Enter and Space are the control's.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await reach(page, 2);
    await page.keyboard.press(' ');
    await reach(page, 3);
    assert.equal(await focusedId(page), 'next');
    await page.click('#previous');
    await reach(page, 2);
    assert.equal(await focusedId(page), 'previous');
    assert.deepEqual((await page.evaluate(() => hashdemo.state())).keys, [32]);
    assert.match(await page.textContent('.help'), /a futásnak sosem kell Tab/);
    await page.context().close();
  });

  test('Ctrl-C copies the text selected on the screen, and the run goes on', async () => {
    const page = await openPage(session.url, { permissions: ['clipboard-read', 'clipboard-write'] });
    await reach(page, 1);
    // A drag across row 3, "Fölveszem "Nagy László"-t".
    const row = await box(page, '#rows > div:nth-child(3)');
    await page.mouse.move(row.x + 1, row.y + row.height / 2);
    await page.mouse.down();
    await page.mouse.move(row.x + row.height * 30, row.y + row.height / 2, { steps: 5 });
    await page.mouse.up();
    const selected = await page.evaluate(() => String(getSelection()));
    assert.ok(selected.startsWith('Fölveszem "Nagy'), selected);
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), selected);
    const state = await page.evaluate(() => hashdemo.state());
    assert.deepEqual([state.wait, state.exitCode], [1, null]);
    // With nothing selected it is the break.
    await page.click('#screen');
    await page.keyboard.press('Control+c');
    await reach(page, 'end');
    assert.equal((await page.evaluate(() => hashdemo.state())).exitCode, 255);
    await page.context().close();
  });

  test('fits a phone upright and sideways, and grows with a large window', async () => {
    const phone = { isMobile: true, hasTouch: true };
    const sizes = [];
    for (const [width, height, options] of [
      [390, 844, phone],
      [844, 390, phone],
      [667, 375, phone],
      [1366, 768, {}],
      [1920, 1080, {}],
    ]) {
      const label = `${width}x${height}`;
      const page = await openPage(session.url, { viewport: { width, height }, ...options });
      await reach(page, 1);
      const fit = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        innerWidth,
        innerHeight,
        screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
        lastRow: document.querySelector('#rows > div:last-child').getBoundingClientRect().toJSON(),
        next: document.getElementById('next').getBoundingClientRect().toJSON(),
        // The language control: on the window, and nothing over it.
        languages: ['lang-hu', 'lang-en'].map((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          const onTop = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
          const inside = box.width > 0 && box.top >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
          return inside && onTop?.closest('button')?.id === id;
        }),
      }));
      assert.ok(fit.scrollWidth <= fit.innerWidth, `${label}: no sideways scrolling (${fit.scrollWidth})`);
      assert.ok(fit.screen.left >= 0 && fit.screen.right <= fit.innerWidth, `${label}: all 80 columns in the width`);
      assert.ok(fit.lastRow.bottom <= fit.innerHeight, `${label}: all 25 rows in the height`);
      assert.ok(fit.next.bottom <= fit.innerHeight, `${label}: Next page in the height`);
      assert.deepEqual(fit.languages, [true, true], `${label}: the language control on the window`);
      sizes.push(fit.screen.width);
      if (options.hasTouch) {
        assert.ok(fit.next.height >= 44 && fit.next.width >= 120, `${label}: a large Next page`);
        // A tap ends a wait; the on-screen keyboard is for the lab.
        await page.tap('#next');
        await reach(page, 2);
        assert.equal(await page.getAttribute('#keys', 'inputmode'), 'none');
        await page.tap('#lab');
        await reachIn(page, 'lab', 1);
        assert.equal(await page.getAttribute('#keys', 'inputmode'), 'text');
      }
      await page.context().close();
    }
    assert.ok(sizes[4] > sizes[3] * 1.3, `the screen grows with the window: ${sizes}`);
  });

  test('the address holds the place: a wait, the end, a lab session, in either language; a reload keeps it', async () => {
    const lab = 'f Kiss Anna\rk Kiss Anna\r';
    for (const [address, check, kept = address] of [
      ['?lang=en#wait=40', (page) => showsWait(page, 40, 'English wait 40', 'en'), '#wait=40&lang=en'],
      ['#wait=40', (page) => showsWait(page, 40, '#wait=40')],
      [
        '#wait=end',
        async (page) => {
          await reach(page, 'end');
          await assertScreen(page, recordedEnd, '#wait=end');
        },
      ],
      [
        '#lab=' + encodeURIComponent(lab) + '&lang=hu',
        async (page) => {
          await reachIn(page, 'lab', lab.length + 1);
          assert.equal((await shown(page)).rows[3], 'Keresem a(z) "Kiss Anna", ami a(z)     2. indexü, ahol 1 elem van.');
        },
      ],
    ]) {
      const page = await openPage(session.url + address);
      await check(page);
      assert.equal(new URL(page.url()).hash, kept.replace(/'/g, '%27'));
      await page.reload();
      await check(page);
      assert.deepEqual(page.errors, [], address);
      await page.context().close();
    }
    // The place follows the run, and the link control gives it.
    const page = await openPage(session.url, { permissions: ['clipboard-read', 'clipboard-write'] });
    await typeAheadTo(page, 7);
    assert.equal(new URL(page.url()).hash, '#wait=7');
    await page.click('#link');
    const link = await page.inputValue('#link-text');
    assert.equal(link, page.url());
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    await page.reload();
    await showsWait(page, 7, 'wait 7 after a reload');
    await page.context().close();
  });

  test("an address loads the program's edition it needs; the lab opened loads the whole program, once", async () => {
    const loaded = (page) => page.requested.filter((name) => /^hashdemo/.test(name));
    const STANDARD = ['hashdemo-standard-wasm.js', 'hashdemo-standard.js'];
    const WHOLE = ['hashdemo-wasm.js', 'hashdemo.js'];
    for (const [address, program, edition] of [
      ['', 'standard', STANDARD],
      ['#wait=5&lang=en', 'standard', STANDARD],
      ['#wait=end', 'standard', STANDARD],
      ['#lab=', 'lab', WHOLE],
      ['#quiz=7', 'quiz', WHOLE],
      ['#fault=2', 'fault', WHOLE],
      ['#predict=', 'predict', WHOLE],
    ]) {
      const page = await openPage(session.url + address, { route: noteRequests });
      await page.waitForFunction(() => window.hashdemo && hashdemo.state().idle);
      assert.equal(await page.evaluate(() => hashdemo.state().program), program, address);
      assert.deepEqual(loaded(page).sort(), edition.slice().sort(), address);
      if (program === 'standard') {
        // While the whole program comes, the status says it is loading.
        let release;
        const held = new Promise((resolve) => (release = resolve));
        await page.route('**/hashdemo-wasm.js', async (route) => {
          await held;
          await route.continue();
        });
        await page.click('#lab');
        const loading = address.includes('lang=en') ? 'Loading the program…' : 'Betöltöm a programot…';
        await page.waitForFunction((text) => document.getElementById('status').textContent === text, loading);
        release();
        await reachIn(page, 'lab', 1);
        await page.click('#standard');
        await reachIn(page, 'standard', 1);
        await page.click('#lab');
        await reachIn(page, 'lab', 1);
        assert.deepEqual(loaded(page).sort(), [...STANDARD, ...WHOLE].sort(), `${address}, the lab opened twice`);
      }
      assert.deepEqual(page.errors, [], address);
      await page.context().close();
    }
  });

  test('without WebAssembly, or when the program cannot start, says so in both languages', async () => {
    const abort = (glob) => (page) => page.route(glob, (route) => route.abort());
    // The standard run's edition comes first; the whole program's when the
    // address or the learner opens the lab.
    for (const [label, options, address = '', opened = null] of [
      ['no WebAssembly', { init: () => delete window.WebAssembly }],
      ["the standard run's program that does not load", { route: abort('**/hashdemo-standard.js') }],
      ['the whole program that does not load, for a lab address', { route: abort('**/hashdemo.js') }, '#lab='],
      ['the whole program that does not load, the lab opened', { route: abort('**/hashdemo.js') }, '', '#lab'],
      [
        'a broken program',
        {
          route: (page) =>
            page.route('**/hashdemo-standard-wasm.js', (route) =>
              route.fulfill({
                contentType: 'text/javascript',
                body:
                  '(self.hashdemoWasm ??= {}).standard = WebAssembly.compile(new Uint8Array([0, 97, 115, 109]));' +
                  ' hashdemoWasm.standard.catch(() => {});',
              }),
            ),
        },
      ],
    ]) {
      const page = await openPage(session.url + address, options);
      if (opened) {
        await reach(page, 1);
        await page.click(opened);
      }
      await page.waitForSelector('#rows[role="alert"]');
      const said = await page.evaluate(() =>
        [...document.querySelectorAll('#rows p')].map((line) => [line.lang, line.textContent]),
      );
      assert.deepEqual(
        said.map(([language]) => language),
        ['hu', 'en'],
        label,
      );
      const expected = label === 'no WebAssembly' ? /WebAssembly/ : /could not start/;
      assert.match(said[1][1], expected, label);
      // Said once: the status line only says that it does not run.
      assert.equal(await status(page), 'A program nem fut. The program is not running. ', label);
      assert.equal(await page.isVisible('#focus-notice'), false, label);
      assert.equal(await page.isDisabled('#next'), true, label);
      // Keys go nowhere, and throw nothing.
      await page.click('#screen');
      await page.keyboard.type('x\r');
      assert.deepEqual(page.uncaught, [], label);
      await page.context().close();
    }
  });

  test('the page in Hungarian or English, chosen by its control or the address, remembered', async () => {
    const page = await openPage(session.url + '#wait=3');
    await reach(page, 3);
    assert.equal(await page.getAttribute('html', 'lang'), 'hu');
    assert.equal(await page.textContent('#restart span'), 'Újrakezdés');
    await page.click('#lang-en');
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.getAttribute('#lang-en', 'aria-pressed'), 'true');
    assert.equal(await page.textContent('#restart span'), 'Restart');
    assert.equal(await page.getAttribute('#keys', 'aria-label'), "The program's screen: type here, any key ends a wait");
    // The place is kept, and the program's screen is in English too.
    await showsWait(page, 3, 'wait 3 in English', 'en');
    assert.equal(await status(page), RUNS.en.waiting(3));
    assert.equal(new URL(page.url()).hash, '#wait=3&lang=en');
    assert.equal(await page.getAttribute('#rows', 'lang'), 'en');
    // Remembered for the next visit; the address has the last word.
    const again = await page.context().newPage();
    await again.goto(session.url);
    await reach(again, 1);
    assert.equal(await again.textContent('#restart span'), 'Restart');
    await again.goto(session.url + '#wait=2&lang=hu');
    await reach(again, 2);
    assert.equal(await again.textContent('#restart span'), 'Újrakezdés');
    await again.reload();
    await reach(again, 2);
    assert.equal(await again.textContent('#restart span'), 'Újrakezdés');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('on a slow link the page is in its language before the program arrives', async () => {
    // The page's own texts: every text and label index.html carries, the
    // title, the language and the status line.
    const texts = (page) =>
      page.evaluate(() => ({
        language: document.documentElement.lang,
        title: document.title,
        texts: [...document.querySelectorAll('[data-text]')].map((node) => node.textContent),
        labels: [...document.querySelectorAll('[data-label]')].map((node) => node.getAttribute('aria-label')),
        pressed: document.getElementById('lang-en').getAttribute('aria-pressed'),
      }));
    for (const [label, address, kept, language, loading] of [
      ['lang=en in the address', '#wait=2&lang=en', null, 'en', 'Loading the program…'],
      ['English remembered', '', 'en', 'en', 'Loading the program…'],
      ['Hungarian, the default', '', null, 'hu', 'Betöltöm a programot…'],
    ]) {
      const context = await session.browser.newContext();
      if (kept) await context.addInitScript((chosen) => localStorage.setItem('hashdemo-language', chosen), kept);
      const page = await context.newPage();
      // The program's script held back, as on a slow link: the page is
      // parsed and shown, and page.js waits for it to set the page up.
      let release;
      const held = new Promise((resolve) => (release = resolve));
      await page.route('**/hashdemo-standard-wasm.js', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(session.url + address, { waitUntil: 'commit' });
      await page.waitForFunction(() => document.readyState === 'interactive');
      assert.equal(await page.evaluate(() => typeof window.hashdemo), 'undefined', label);
      const first = await texts(page);
      assert.equal(first.language, language, label);
      assert.equal(await status(page), loading, label);
      // The controls off until the program takes keys, and the screen as
      // large as it will be, so that nothing moves when it comes.
      const controls = () =>
        page.evaluate(() =>
          ['standard', 'lab', 'quiz', 'restart', 'previous', 'transcript', 'link', 'next'].map(
            (id) => `${id}${document.getElementById(id).disabled ? ' off' : ''}`,
          ),
        );
      assert.deepEqual(await controls(), ['standard off', 'lab off', 'quiz off', 'restart off', 'previous off', 'transcript off', 'link off', 'next off'], label);
      const box = () => page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
      const before = await box();
      release();
      await reach(page, address ? 2 : 1);
      assert.deepEqual(first, await texts(page), `${label}: as the page shows them once it runs`);
      assert.deepEqual(await box(), before, `${label}: the screen's box`);
      assert.deepEqual(await controls(), ['standard', 'lab', 'quiz', 'restart', address ? 'previous' : 'previous off', 'transcript', 'link', 'next'], label);
      await context.close();
    }
  });

  test('in English: Previous page, the link to the screen, and the lab with its English commands', async () => {
    const page = await openPage(session.url + '#lang=en', { permissions: ['clipboard-read', 'clipboard-write'] });
    await typeAheadTo(page, 6);
    await page.click('#previous');
    await showsWait(page, 5, 'previous of English wait 5', 'en');
    await page.click('#link');
    const link = await page.inputValue('#link-text');
    assert.equal(new URL(link).hash, '#wait=5&lang=en');
    const other = await openPage(link);
    await showsWait(other, 5, 'the English link in a fresh browser', 'en');
    await other.context().close();
    await page.click('#lab');
    await reachIn(page, 'lab', 1);
    assert.equal((await shown(page)).rows[3], '   i NAME  insert NAME   insert the name into the table');
    assert.equal(await status(page), 'The lab is at its prompt: type a command, then Enter');
    await page.click('#screen');
    await page.keyboard.type('i Kiss Anna\rf Kiss Anna\r');
    await reachIn(page, 'lab', 25);
    assert.deepEqual((await shown(page)).rows.slice(0, 8), [
      '                             Hash table -- search',
      '',
      '> f Kiss Anna',
      'Searching for "Kiss Anna" in bucket 2, which holds 1 name.',
      '  Compared from the head on: Kiss Anna',
      ' Found; key comparisons: 2',
      ' So far: 1 search, 1 successful, 2 key comparisons',
      '>',
    ]);
    assert.equal(new URL(page.url()).hash, '#lab=' + encodeURIComponent('i Kiss Anna\rf Kiss Anna\r') + '&lang=en');
    // Its commands are English words: in Hungarian the lab starts anew, and
    // its address names its language, which the page then takes.
    await page.click('#lang-hu');
    await reachIn(page, 'lab', 1);
    assert.equal((await shown(page)).rows[3], '   f NÉV   fölvesz NÉV   a név fölvétele a táblába');
    assert.equal(await page.getAttribute('#rows', 'lang'), 'hu');
    await page.keyboard.type('f Ab\r');
    await reachIn(page, 'lab', 6);
    const hungarianLab = page.url();
    assert.equal(new URL(hungarianLab).hash, '#lab=f%20Ab%0D&lang=hu');
    await page.click('#lang-en');
    await reachIn(page, 'lab', 1);
    await page.goto(hungarianLab.replace('#', '?reload#'));
    await reachIn(page, 'lab', 6);
    assert.equal((await shown(page)).rows[18], 'Fölveszem "Ab"-t');
    assert.equal(await page.getAttribute('html', 'lang'), 'hu');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('works opened from disk (file://)', async () => {
    const page = await openPage(session.fileUrl);
    await showsWait(page, 1, 'wait 1 from disk');
    await page.keyboard.press('x');
    await showsWait(page, 2, 'wait 2 from disk');
    await page.click('#previous');
    await reach(page, 1);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#transcript')]);
    assert.ok(readFileSync(await download.path()).equals(readFileSync(TRANSCRIPT)), 'the transcript from disk');
    // The whole program comes from disk too when the lab is opened.
    await page.click('#lab');
    await reachIn(page, 'lab', 1);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
