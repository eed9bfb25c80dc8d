// The picture of the table beside the screen, in a real browser: held to the
// run's own table at every wait of the standard run (printed by the native
// helper tests/run/table_record, which reads the run's table), after Previous
// page, Restart and a reload; to a plain model of the table through a lab
// session; the marks and the hash panel against worked values; and the
// layout on a phone.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, startBrowser } from '../tools/browser.mjs';

const WAITS = 65;
const TABLE_RECORD = process.env.HASHDEMO_TABLE_RECORD || path.join(ROOT, 'build-gcc/tests/run/table_record');
// The run's table at waits 1 to 65 and at the end: 66 lists of 16 chains.
const runTables = execFileSync(TABLE_RECORD, { encoding: 'utf8' })
  .trim()
  .split('\n')
  .map((line) => JSON.parse(line));
const PAGE_WAIT_SIGN = '-- Tovább: egy billentyű --';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function openPage(viewport) {
  const context = await session.browser.newContext(viewport ? { viewport } : {});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.goto(session.url);
  page.errors = errors;
  return page;
}

async function reachIn(page, program, wait) {
  await page.waitForFunction(
    ([name, target]) => {
      const state = window.hashdemo && window.hashdemo.state();
      if (!state || state.program !== name || !state.idle) return false;
      return target === 'end' ? state.exitCode !== null : state.atWait && state.wait === target;
    },
    [program, wait],
    { timeout: 20000 },
  );
}
const reach = (page, wait) => reachIn(page, 'standard', wait);

// What the picture shows, read from its DOM as a test from outside reads it.
function picture(page) {
  return page.evaluate(() => {
    const buckets = [...document.querySelectorAll('#table > *')];
    return {
      numbers: buckets.map((bucket) => bucket.getAttribute('data-bucket')),
      chains: buckets.map((bucket) => [...bucket.querySelectorAll('[data-name]')].map((name) => name.textContent)),
      markedBuckets: buckets.filter((bucket) => bucket.hasAttribute('data-mark')).map((bucket) => [
        Number(bucket.getAttribute('data-bucket')),
        bucket.getAttribute('data-mark'),
      ]),
      markedNames: [...document.querySelectorAll('#table [data-name][data-mark]')].map((name) => [
        Number(name.closest('[data-bucket]').getAttribute('data-bucket')),
        name.textContent,
        name.getAttribute('data-mark'),
      ]),
      // Each chain as drawn, a deleted name as "-name".
      drawn: buckets.map((bucket) =>
        [...bucket.querySelectorAll('[data-name], [data-removed]')].map((name) =>
          name.hasAttribute('data-removed') ? '-' + name.textContent : name.textContent,
        ),
      ),
      summary: document.getElementById('table-summary').textContent,
    };
  });
}

const BUCKET_NUMBERS = Array.from({ length: 16 }, (_, b) => String(b));

// The page's own language is Hungarian.
function summaryOf(chains) {
  const names = chains.reduce((sum, chain) => sum + chain.length, 0);
  const empty = chains.filter((chain) => chain.length === 0).length;
  const longest = Math.max(...chains.map((chain) => chain.length));
  return `${names} név 16 vödörben: kitöltési tényező n/m = ${names}/16 = ` +
    `${(names / 16).toFixed(2)}; üres vödör: ${empty}; leghosszabb lánc: ${longest}.`;
}

async function assertTable(page, chains, label) {
  const shown = await picture(page);
  assert.deepEqual(shown.numbers, BUCKET_NUMBERS, `${label}: the buckets`);
  assert.deepEqual(shown.chains, chains, `${label}: the chains`);
  assert.equal(shown.summary, summaryOf(chains), `${label}: the summary`);
  return shown;
}

// The hash panel's rows: letter, byte hex, dec, bits, XOR so far hex, dec, bits.
function hashPanel(page) {
  return page.evaluate(() => ({
    title: document.querySelector('#hash h3').textContent,
    rows: [...document.querySelectorAll('#hash tbody tr')].map((row) =>
      [...row.cells].map((cell) => cell.textContent),
    ),
    result: document.querySelector('#hash .hash-result').textContent,
  }));
}

// A plain model of the lab's table: CP852 bytes (for the letters used here),
// their XOR modulo 16, names appended at the tail, the first match deleted.
const CP852 = { á: 0xa0, é: 0x82, ó: 0xa2, ö: 0x94, É: 0x90 };
const bucketOf = (name) => [...name].reduce((xor, letter) => xor ^ (CP852[letter] ?? letter.charCodeAt(0)), 0) % 16;
class TableModel {
  constructor(chains = Array.from({ length: 16 }, () => [])) {
    this.chains = chains.map((chain) => chain.slice());
  }
  insert(name) {
    this.chains[bucketOf(name)].push(name);
  }
  delete(name) {
    const chain = this.chains[bucketOf(name)];
    const at = chain.indexOf(name);
    if (at >= 0) chain.splice(at, 1);
  }
}

// Types a lab command line and Enter, and turns its answer's pages until the
// prompt is back.
async function labCommand(page, line) {
  const { wait } = await page.evaluate(() => hashdemo.state());
  await page.keyboard.type(line + '\r');
  let next = wait + [...line].length + 1;
  for (;;) {
    await reachIn(page, 'lab', next);
    const bottom = await page.evaluate(() => hashdemo.screen().rows[24]);
    if (bottom !== PAGE_WAIT_SIGN) return;
    await page.keyboard.press(' ');
    next++;
  }
}

describe('the picture of the table', () => {
  test('is the run\'s table at every wait of the standard run and at its end', async () => {
    const page = await openPage();
    for (let wait = 1; wait <= WAITS; wait++) {
      await reach(page, wait);
      await assertTable(page, runTables[wait - 1], `wait ${wait}`);
      await page.keyboard.press('x');
    }
    await reach(page, 'end');
    await assertTable(page, runTables[WAITS], 'end');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('marks what the operations since the last key did', async () => {
    const page = await openPage();
    await reach(page, 1);
    // The first page: six insertions, the last two names of bucket 15 both new.
    let shown = await picture(page);
    assert.deepEqual(shown.markedBuckets, [[2, 'insert'], [4, 'insert'], [8, 'insert'], [10, 'insert'], [15, 'insert']]);
    assert.deepEqual(shown.markedNames, [
      [2, 'Chák József', 'inserted'],
      [4, 'Boér Ferenc', 'inserted'],
      [8, 'Farkas Sándor', 'inserted'],
      [10, 'Nagy László', 'inserted'],
      [15, 'Czipot Sándor', 'inserted'],
      [15, 'Micu Andrea', 'inserted'],
    ]);
    // The first listing's pages change nothing.
    for (let wait = 1; wait < 20; wait++) await page.keyboard.press('x');
    await reach(page, 20);
    shown = await picture(page);
    assert.deepEqual([shown.markedBuckets, shown.markedNames], [[], []]);
    // The first page of deletions: "Gáspár Antal" left bucket 0 after two
    // names compared; "Borsos Erika" and then the first "Jaszovszky Sándor"
    // left bucket 4, each where it stood.
    for (let wait = 20; wait < 52; wait++) await page.keyboard.press('x');
    await reach(page, 52);
    shown = await picture(page);
    assert.deepEqual(shown.drawn[0], ['Várnai József', 'Egri Ferenc', '-Gáspár Antal', 'Kárpáti Sándor', 'Daku Lajos', 'Dadi Endre']);
    assert.deepEqual(shown.drawn[4], ['Boér Ferenc', '-Jaszovszky Sándor', 'Jaszovszky Kálmán', 'Sebestyén Éva', '-Borsos Erika', 'Farkas János']);
    assert.deepEqual(
      shown.markedNames.filter(([bucket]) => bucket === 0 || bucket === 4),
      [
        [0, 'Várnai József', 'compared'],
        [0, 'Egri Ferenc', 'compared'],
        [4, 'Boér Ferenc', 'compared'],
        [4, 'Jaszovszky Kálmán', 'compared'],
        [4, 'Sebestyén Éva', 'compared'],
      ],
    );
    assert.deepEqual(shown.markedBuckets.map(([bucket]) => bucket), [0, 1, 3, 4, 9, 13]);
    assert.ok(shown.markedBuckets.every(([, mark]) => mark === 'delete'));
    await page.context().close();
  });

  test('a search marks the names it compared up to the one it found', async () => {
    const page = await openPage();
    await reach(page, 1);
    for (let wait = 1; wait < 22; wait++) await page.keyboard.press('x');
    await reach(page, 22);
    const shown = await picture(page);
    // "Ivacs Júlia", the first search of the page, is bucket 3's ninth name.
    assert.deepEqual(
      shown.markedNames.filter(([bucket]) => bucket === 3).map(([, name, mark]) => `${name}:${mark}`),
      [
        'Fekete Kamilla:compared', 'Kormos Gáborné:compared', 'Szônyi Éva:compared', 'Nyoszoli Gábor:compared',
        'Altai József:compared', 'Flanek Gábor:compared', 'Avar Ödön:found', 'Malgot Nóra:compared', 'Ivacs Júlia:found',
      ],
    );
    const operations = await page.$$eval('#table-operations li', (items) => items.map((item) => item.textContent));
    assert.equal(operations[0], '"Ivacs Júlia" keresése a(z) 3. vödörben: megvan, 9 név összehasonlítva');
    // In English, the same picture in the page's other words.
    await page.click('#lang-en');
    await reach(page, 22);
    assert.equal(
      await page.textContent('#table-operations li'),
      '"Ivacs Júlia" searched in bucket 3: found, 9 names compared',
    );
    assert.equal(
      await page.textContent('#table-summary'),
      '100 names in 16 buckets: load factor n/m = 100/16 = 6.25; empty buckets: 0; longest chain: 10.',
    );
    await page.context().close();
  });

  test('shows the hash of the last name worked out', async () => {
    const page = await openPage();
    await reach(page, 1);
    // Farkas Sándor: F is 46 hex, á is A0; the XOR of all is E8 = 232, bucket 8.
    const panel = await hashPanel(page);
    assert.equal(panel.title, 'Az utolsó hasított név: "Farkas Sándor"');
    assert.equal(panel.rows.length, 13);
    assert.deepEqual(panel.rows[0], ['F', '46', '70', '0100 0110', '46', '70', '0100 0110']);
    assert.deepEqual(panel.rows[1], ['a', '61', '97', '0110 0001', '27', '39', '0010 0111']);
    assert.deepEqual(panel.rows[6], ['szóköz', '20', '32', '0010 0000', '0C', '12', '0000 1100']);
    assert.deepEqual(panel.rows[8], ['á', 'A0', '160', '1010 0000', 'FF', '255', '1111 1111']);
    assert.deepEqual(panel.rows[12], ['r', '72', '114', '0111 0010', 'E8', '232', '1110 1000']);
    assert.equal(panel.result, 'XOR = 232; 232 mod 16 = 8: a(z) 8. vödör.');
    await page.context().close();
  });

  test('follows Previous page, Restart and a reload', async () => {
    const page = await openPage();
    await reach(page, 1);
    for (let wait = 1; wait < 30; wait++) await page.keyboard.press('x');
    await reach(page, 30);
    await page.click('#previous');
    await reach(page, 29);
    await assertTable(page, runTables[28], 'previous of wait 30');
    await page.click('#restart');
    await reach(page, 1);
    await assertTable(page, runTables[0], 'after Restart');
    // A reload goes back to the wait the address names.
    for (let wait = 1; wait < 8; wait++) await page.keyboard.press('x');
    await reach(page, 8);
    await page.reload();
    await reach(page, 8);
    await assertTable(page, runTables[7], 'after a reload');
    await page.context().close();
  });

  test('follows a lab session after each command', async () => {
    const page = await openPage();
    await reach(page, 1);
    await page.click('#lab');
    await reachIn(page, 'lab', 1);
    await assertTable(page, new TableModel().chains, 'a new session');
    // g 100 makes the run's own names: the table of the run's first listing.
    const model = new TableModel(runTables[19]);
    const steps = [
      ['g 100', () => {}],
      ['f Kiss Anna', () => model.insert('Kiss Anna')],
      ['fölvesz Tóth Gábor', () => model.insert('Tóth Gábor')],
      ['k Tóth Gábor', () => {}],
      ['t Chák József', () => model.delete('Chák József')],
      ['t Nincs Ilyen', () => {}],
      ['l', () => {}],
      ['h Czipot Sándor', () => {}],
      ['f Czipot Sándor', () => model.insert('Czipot Sándor')],
      ['u', () => model.chains.forEach((chain) => chain.splice(0))],
      ['f Major Éva', () => model.insert('Major Éva')],
    ];
    for (const [line, apply] of steps) {
      await labCommand(page, line);
      apply();
      const shown = await assertTable(page, model.chains, `after "${line}"`);
      if (line === 'k Tóth Gábor') {
        // Bucket 2: Chák József, Jaszovszky Miklós, Chák Miklós, Szekeres
        // Jánosné, Kormos Attila, Apkó Enikô, Gáspár Sándor, Kiss Anna, then it.
        const marks = shown.markedNames.map(([bucket, name, mark]) => `${bucket} ${name}:${mark}`);
        assert.equal(marks.length, 9);
        assert.equal(marks.at(-1), '2 Tóth Gábor:found');
        assert.deepEqual(shown.markedBuckets, [[2, 'search']]);
      }
      if (line === 't Chák József') assert.deepEqual(shown.drawn[2].slice(0, 2), ['-Chák József', 'Jaszovszky Miklós']);
      if (line === 'h Czipot Sándor') assert.deepEqual(shown.markedBuckets, [[15, 'hash']]);
      if (line.endsWith('Czipot Sándor')) {
        const panel = await hashPanel(page);
        assert.equal(panel.rows.length, 13);
        assert.deepEqual(panel.rows[8], ['á', 'A0', '160', '1010 0000', 'E8', '232', '1110 1000']);
        assert.deepEqual(panel.rows[12], ['r', '72', '114', '0111 0010', 'FF', '255', '1111 1111']);
        assert.equal(panel.result, 'XOR = 255; 255 mod 16 = 15: a(z) 15. vödör.');
      }
    }
    // A key typed for the next command ends the marks' page.
    await page.keyboard.type('k');
    const shown = await picture(page);
    assert.deepEqual([shown.markedBuckets, shown.markedNames], [[], []]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('is text a screen reader reads and the keyboard reaches, under the screen on a phone', async () => {
    const page = await openPage({ width: 390, height: 844 });
    await reach(page, 1);
    const layout = await page.evaluate(() => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const picture = document.getElementById('picture').getBoundingClientRect();
      return { screenBottom: screen.bottom, top: picture.top, left: picture.left, right: picture.right, width: window.innerWidth };
    });
    assert.ok(layout.top >= layout.screenBottom, 'the picture comes under the screen');
    assert.ok(layout.left >= 0 && layout.right <= layout.width, 'the picture fits the phone\'s width');
    // The buckets are a list of lists, labelled, which Tab reaches.
    const tree = await page.locator('#table').ariaSnapshot();
    assert.match(tree, /list "A 16 vödör, mindegyik a láncával, az elejétől"/);
    assert.match(tree, /listitem: 0. vödör, 0 név\n/);
    assert.match(tree, /text: "15. vödör, 2 név, fölvétel ide:"\n *- list:\n *- listitem: Czipot Sándor új\n *- listitem: Micu Andrea új/);
    let tabs = 0;
    while ((await page.evaluate(() => document.activeElement.id)) !== 'table' && tabs < 20) {
      await page.keyboard.press('Tab');
      tabs++;
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'table');
    await page.context().close();
  });
});
