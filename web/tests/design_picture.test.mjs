// The picture of a design the lab chose, in a real browser: a linear-probing
// table of seven slots against a plain model of it (homes, a tombstone, the
// probe that passes it, a growth), the same names chained, and a thousand
// slots on a laptop and a phone.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, startBrowser } from '../tools/browser.mjs';

const PAGE_WAIT_SIGNS = ['-- Tovább: egy billentyű --', '-- More: any key --'];
const SHOTS = process.env.HASHDEMO_SHOTS || path.join(ROOT, 'build-web/shots');

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function openLab(viewport, address = '') {
  const context = await session.browser.newContext(viewport ? { viewport } : {});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(session.url + address);
  await waitIn(page, 'standard', 1);
  await page.click('#lab');
  await waitIn(page, 'lab', 1);
  return page;
}

function waitIn(page, program, wait) {
  return page.waitForFunction(
    ([name, target]) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.program === name && state.idle && state.atWait && state.wait === target;
    },
    [program, wait],
    { timeout: 20000 },
  );
}

// Types a lab command line and Enter, and turns its answer's pages until the
// prompt is back.
async function labCommand(page, line) {
  const { wait } = await page.evaluate(() => hashdemo.state());
  await page.keyboard.type(line + '\r');
  let next = wait + [...line].length + 1;
  for (;;) {
    await waitIn(page, 'lab', next);
    const bottom = await page.evaluate(() => hashdemo.screen().rows[24]);
    if (!PAGE_WAIT_SIGNS.includes(bottom)) return;
    await page.keyboard.press(' ');
    next++;
  }
}

// The slots as drawn: "" empty, "†" a tombstone, else "name@home"; and the
// marks as "slot:mark:visits".
function slots(page) {
  return page.evaluate(() => {
    const items = [...document.querySelectorAll('#table > [data-slot]')];
    return {
      numbers: items.map((item) => Number(item.getAttribute('data-slot'))),
      cells: items.map((item) => {
        if (item.hasAttribute('data-tombstone')) return '†';
        const name = item.querySelector('[data-name]');
        return name ? `${name.textContent}@${item.getAttribute('data-home')}` : '';
      }),
      // In the order the probe visited them.
      marks: items
        .filter((item) => item.hasAttribute('data-mark'))
        .map((item) => [item.getAttribute('data-slot'), item.getAttribute('data-mark'), item.getAttribute('data-visit') ?? ''])
        .sort((a, b) => Number(a[2].split(' ')[0]) - Number(b[2].split(' ')[0]))
        .map((mark) => mark.join(':')),
      design: document.getElementById('design-line').textContent,
      summary: document.getElementById('table-summary').textContent,
      operations: document.getElementById('table-operations').textContent,
      hash: document.getElementById('hash').textContent,
    };
  });
}

// A plain model: the byte sum of the name's CP852 bytes, linear probing, a
// deletion leaving a tombstone, a growth reinserting the names in order.
const CP852 = { á: 0xa0, é: 0x82, ó: 0xa2 };
const sum = (name) => [...name].reduce((total, letter) => total + (CP852[letter] ?? letter.charCodeAt(0)), 0);
class LinearModel {
  constructor(size, names = []) {
    this.slots = Array(size).fill('');
    for (const name of names) this.insert(name);
  }
  home(name) {
    return sum(name) % this.slots.length;
  }
  probe(name) {
    const seen = [];
    for (let i = 0, slot = this.home(name); i < this.slots.length; i++, slot = (slot + 1) % this.slots.length) {
      seen.push(slot);
      if (this.slots[slot] === '' || this.slots[slot] === name) break;
    }
    return seen;
  }
  insert(name) {
    const m = this.slots.length;
    let slot = this.home(name);
    while (this.slots[slot] !== '' && this.slots[slot] !== '†') slot = (slot + 1) % m;
    this.slots[slot] = name;
  }
  delete(name) {
    this.slots[this.probe(name).at(-1)] = '†';
  }
  cells() {
    return this.slots.map((name) => (name === '' || name === '†' ? name : `${name}@${this.home(name)}`));
  }
}

describe('the picture of a design of the lab', () => {
  test('is the workbench\'s table: slots, tombstones, the last probe and a growth', async () => {
    const page = await openLab();
    const model = new LinearModel(7);
    // Kiss Anna, Kiss Nana and Siks Anna share their bytes, so their home.
    for (const line of ['e lineáris', 'c összeg', 'm 7']) await labCommand(page, line);
    let shown = await slots(page);
    assert.equal(shown.design, 'Terv: m = 7 hely, címfüggvény: bájtösszeg, lineáris próbálás; növekedés: nincs.');
    assert.deepEqual(shown.numbers, [0, 1, 2, 3, 4, 5, 6]);
    for (const name of ['Kiss Anna', 'Kiss Nana', 'Siks Anna', 'Nagy László']) {
      await labCommand(page, `f ${name}`);
      model.insert(name);
    }
    shown = await slots(page);
    assert.deepEqual(shown.cells, model.cells());
    const home = model.home('Kiss Anna');
    const at = (k) => (home + k) % 7;
    // Siks Anna, the third at the shared home, went two slots on.
    await labCommand(page, 'k Siks Anna');
    shown = await slots(page);
    assert.deepEqual(shown.marks, [`${at(0)}:home:1`, `${at(1)}:visited:2`, `${at(2)}:found:3`]);

    await labCommand(page, 't Kiss Nana');
    model.delete('Kiss Nana');
    shown = await slots(page);
    assert.deepEqual(shown.cells, model.cells());
    assert.equal(shown.cells[at(1)], '†');
    assert.deepEqual(shown.marks, [`${at(0)}:home:1`, `${at(1)}:deleted:2`]);
    assert.match(shown.summary, /^3 név 7 helyen: kitöltési tényező n\/m = 3\/7 = 0,43; törölt jel: 1; üres hely: 3\.$/);

    // The search passes the tombstone.
    await labCommand(page, 'k Siks Anna');
    shown = await slots(page);
    assert.deepEqual(shown.marks, [`${at(0)}:home:1`, `${at(1)}:visited:2`, `${at(2)}:found:3`]);
    assert.match(shown.operations, new RegExp(`"Siks Anna" keresése: kezdőhely ${at(0)}; próbált helyek: ` +
      `${at(0)} Kiss Anna, ${at(1)} törölt, ${at(2)} Siks Anna → megvan a\\(z\\) ${at(2)}\\. helyen, 3 összehasonlítás\\.`));
    assert.match(shown.hash, new RegExp(`H = ${sum('Siks Anna')}; ${sum('Siks Anna')} mod 7 = ${at(0)}\\.`));
    // A miss stops at the first empty slot.
    await labCommand(page, 'k Nincs Ilyen');
    shown = await slots(page);
    const probe = model.probe('Nincs Ilyen');
    assert.equal(shown.marks.find((mark) => mark.includes(':missed:')), `${probe.at(-1)}:missed:${probe.length}`);

    // A growth: four names in seven slots is past 0.5; the names go again,
    // in their order, into 14 slots, and the tombstone is gone.
    await labCommand(page, 'n dupla 0,5');
    await labCommand(page, 'f Tóth Gábor');
    const grown = new LinearModel(14, ['Kiss Anna', 'Siks Anna', 'Nagy László', 'Tóth Gábor']);
    shown = await slots(page);
    assert.equal(shown.numbers.length, 14);
    assert.deepEqual(shown.cells, grown.cells());
    assert.deepEqual(shown.marks, [`${grown.slots.indexOf('Tóth Gábor')}:inserted:`]);
    assert.match(shown.operations, new RegExp('a\\(z\\) (\\d)\\. helyre került\\. A tábla nőtt: 7 → 14 hely, a nevek újra ' +
      `beillesztve a régi sorrendben\\. Most a\\(z\\) ${grown.slots.indexOf('Tóth Gábor')}\\. helyen áll\\.`));
    assert.match(shown.design, /m = 14 hely.*növekedés: duplázás, ha \(nevek \+ törölt\) \/ m > 0,50\.$/);
    // Previous page takes back the Enter: the picture is the seven slots
    // the redesign left, without the tombstone; Enter grows them again.
    const { wait } = await page.evaluate(() => hashdemo.state());
    await page.keyboard.press('Alt+p');
    await waitIn(page, 'lab', wait - 1);
    shown = await slots(page);
    assert.deepEqual(shown.cells, new LinearModel(7, ['Kiss Anna', 'Siks Anna', 'Nagy László']).cells());
    await page.keyboard.press('Enter');
    await waitIn(page, 'lab', wait);
    assert.deepEqual((await slots(page)).cells, grown.cells());

    // The same names chained: bucket b holds the names whose sum is b mod 14.
    await labCommand(page, 'e lánc');
    const chains = await page.evaluate(() =>
      [...document.querySelectorAll('#table > [data-bucket]')].map((bucket) =>
        [...bucket.querySelectorAll('[data-name]')].map((name) => name.textContent)),
    );
    const expected = Array.from({ length: 14 }, () => []);
    for (const name of ['Kiss Anna', 'Siks Anna', 'Nagy László', 'Tóth Gábor']) expected[sum(name) % 14].push(name);
    assert.deepEqual(chains, expected);
    // A search marks the names it compared up to the one it found; an
    // insertion only the name it put at the end.
    const chainMarks = () => page.evaluate(() =>
      [...document.querySelectorAll('#table [data-mark]')].map((marked) =>
        marked.hasAttribute('data-bucket') ? `${marked.getAttribute('data-bucket')}:${marked.getAttribute('data-mark')}`
          : `${marked.textContent}:${marked.getAttribute('data-mark')}`));
    const bucket = sum('Kiss Anna') % 14;
    await labCommand(page, 'k Siks Anna');
    assert.deepEqual(await chainMarks(), [`${bucket}:search`, 'Kiss Anna:compared', 'Siks Anna:found']);
    await labCommand(page, 'f Kiss Nana');
    assert.deepEqual(await chainMarks(), [`${bucket}:insert`, 'Kiss Nana:inserted']);

    // Emptying leaves the design, with no names and no marks.
    await labCommand(page, 'u');
    const emptied = await page.evaluate(() => ({
      names: document.querySelectorAll('#table [data-name]').length,
      marks: document.querySelectorAll('#table [data-mark]').length,
      buckets: document.querySelectorAll('#table > [data-bucket]').length,
      said: document.getElementById('table-operations').textContent,
    }));
    assert.deepEqual(emptied, { names: 0, marks: 0, buckets: 14, said: 'A tábla kiürült: minden név kikerült belőle.' });

    // Ending the lab brings back the program's own sixteen buckets.
    await page.keyboard.type('v\r');
    await page.waitForFunction(() => hashdemo.state().exitCode !== null);
    assert.equal(await page.locator('#table > [data-bucket]').count(), 16);
    assert.equal(await page.locator('#design-line').isHidden(), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // Cuckoo hashing: each name stands in one of its two places, both drawn;
  // an insertion that evicts says so, and a deletion leaves no tombstone.
  for (const [label, viewport, address, lines, places, evicted] of [
    ['phone', { width: 390, height: 844 }, '', ['e kakukk', 'c összeg', 'm 7', 'f Kiss Anna', 'f Nagy László',
      'f Siks Anna', 'f Tóth Gábor', 't Nagy László'], /^helyei: \d+ és \d+$/, /kilakoltatás|kiürült, törölt jel nélkül/],
    ['laptop, in English', { width: 1366, height: 768 }, '#lang=en', ['c cuckoo', 'u sum', 's 7', 'i Kiss Anna',
      'i Nagy László', 'i Siks Anna', 'i Tóth Gábor', 'd Nagy László'], /^places \d+ and \d+$/, /eviction|emptied, no tombstone/],
  ]) {
    test(`draws a cuckoo design's two places a name on a ${label}`, async () => {
      const page = await openLab(viewport, address);
      for (const line of lines) await labCommand(page, line);
      const shown = await page.evaluate(() => [...document.querySelectorAll('#table > [data-slot]')]
        .filter((item) => item.querySelector('[data-name]'))
        .map((item) => ({
          slot: item.getAttribute('data-slot'), home: item.getAttribute('data-home'),
          other: item.getAttribute('data-other'), where: item.querySelector('.slot-home').textContent,
        })));
      assert.equal(shown.length, 3);
      for (const { slot, home, other, where } of shown) {
        assert.ok(slot === home || slot === other, `${slot} is neither ${home} nor ${other}`);
        assert.notEqual(home, other);
        assert.match(where, places);
      }
      assert.equal(await page.locator('#table [data-tombstone]').count(), 0);
      assert.match(await page.locator('#table-operations').textContent(), evicted);
      mkdirSync(SHOTS, { recursive: true });
      await page.locator('#picture').screenshot({ path: path.join(SHOTS, `design-cuckoo-${label.split(',')[0]}.png`) });
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  const SCREENS = [
    ['laptop', { width: 1366, height: 768 }, '', ['e lineáris', 'm 1000', 'g 40', 'k Kiss Anna'], /^.+ \(kezdőhelye \d+\)$/],
    ['phone, in English', { width: 390, height: 844 }, '#lang=en', ['c linear', 's 1000', 'g 40', 'f Kiss Anna'], /^.+ \(home \d+\)$/],
  ];
  for (const [label, viewport, address, lines, title] of SCREENS) {
    test(`keeps a thousand slots usable on a ${label}`, async () => {
      const page = await openLab(viewport, address);
      for (const line of lines) await labCommand(page, line);
      const shown = await page.evaluate(() => {
        const table = document.getElementById('table');
        const named = table.querySelector('[data-name]').closest('[data-slot]');
        return {
          count: table.querySelectorAll('[data-slot]').length,
          compact: table.classList.contains('compact'),
          title: named.title,
          said: named.textContent,
          scrolls: table.scrollHeight > table.clientHeight,
          fits: table.getBoundingClientRect().right <= document.documentElement.clientWidth,
        };
      });
      assert.equal(shown.count, 1000);
      assert.equal(shown.compact, true);
      assert.match(shown.title, title);
      assert.ok(shown.said.includes(shown.title.replace(/ \(.*/, '')), shown.said);
      assert.ok(shown.scrolls && shown.fits);
      // A tap says what a slot holds.
      await page.locator('#table [data-mark]').first().click();
      assert.match(await page.locator('#slot-detail').textContent(), /^(Slot )?34(\. hely)?: .+ \((kezdőhelye|home) 34\)$/);
      // The arrow keys walk the slots, and say each.
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('data-slot')), '35');
      assert.match(await page.locator('#slot-detail').textContent(), /^(Slot )?35(\. hely)?: (üres|empty)$/);
      await page.keyboard.press('End');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('data-slot')), '999');
      mkdirSync(SHOTS, { recursive: true });
      await page.locator('#picture').screenshot({ path: path.join(SHOTS, `design-1000-${label.split(',')[0]}.png`) });
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
