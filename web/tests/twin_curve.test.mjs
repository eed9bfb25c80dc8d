// The lab's twin and its cost curve in a real browser: the two pictures held
// to two independent runs of the same operations (each design the session's
// own), side by side on a laptop and one above the other on a phone; and the
// curve's charts and tables held to the CSV the native program writes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, startBrowser } from '../tools/browser.mjs';

const PAGE_WAIT_SIGNS = ['-- Tovább: egy billentyű --', '-- More: any key --'];
const SHOTS = process.env.HASHDEMO_SHOTS || path.join(ROOT, 'build-web/shots');
const NATIVE = process.env.HASHDEMO_NATIVE || path.join(ROOT, 'build/hashdemo');
const LAPTOP = { viewport: { width: 1366, height: 768 } };
const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function openLab(language, options = LAPTOP) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(`${session.url}#lab=&lang=${language}`);
  await waitAt(page, 1);
  return page;
}

function waitAt(page, wait) {
  return page.waitForFunction(
    (target) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.program === 'lab' && state.idle && state.atWait && state.wait === target;
    },
    wait,
    { timeout: 30000 },
  );
}

// Types a command line and Enter; turns its answer's pages until the prompt
// is back, or stays at its first page (`stay`).
async function labCommand(page, line, stay = false) {
  const { wait } = await page.evaluate(() => hashdemo.state());
  await page.keyboard.type(line + '\r');
  let next = wait + [...line].length + 1;
  for (;;) {
    await waitAt(page, next);
    const bottom = await page.evaluate(() => hashdemo.screen().rows[24]);
    if (stay || !PAGE_WAIT_SIGNS.includes(bottom)) return;
    await page.keyboard.press(' ');
    next++;
  }
}

// A design's picture as drawn in the list `table`: each slot ("" empty,
// "†" a tombstone, else "name@home") or bucket (its chain), the marks, the
// design's line, its summary and what happened since the key.
function picture(page, ids) {
  return page.evaluate(([table, line, summary, operations]) => {
    const items = [...document.getElementById(table).children];
    return {
      cells: items.map((item) => {
        if (item.hasAttribute('data-tombstone')) return '†';
        const names = [...item.querySelectorAll('[data-name]')].map((name) => name.textContent);
        return item.hasAttribute('data-slot') ? (names.length ? `${names[0]}@${item.getAttribute('data-home')}` : '') : names.join('/');
      }),
      marks: [...document.getElementById(table).querySelectorAll('[data-mark]')].map((marked) =>
        `${marked.getAttribute('data-slot') ?? marked.getAttribute('data-bucket') ?? marked.textContent}:` +
        `${marked.getAttribute('data-mark')}:${marked.getAttribute('data-visit') ?? ''}`),
      line: document.getElementById(line).textContent,
      summary: document.getElementById(summary).textContent,
      operations: document.getElementById(operations).textContent,
    };
  }, ids);
}
const SESSION = ['table', 'design-line', 'table-summary', 'table-operations'];
const TWIN = ['twin-table', 'twin-design-line', 'twin-summary', 'twin-operations'];

describe("the lab's twin in the page", () => {
  // Linear probing in 7 slots beside double hashing in 5 that grows to the
  // next prime; the byte sum gives Kiss Anna, Kiss Nana and Siks Anna one
  // home. The same operations, then, in a lab with each design its own.
  const OPERATIONS = ['i Kiss Anna', 'i Kiss Nana', 'i Siks Anna', 'i Nagy László', 'f Siks Anna', 'd Kiss Nana',
    'f Siks Anna', 'f Nincs Ilyen', 'i Tóth Gábor'];
  const HERE = ['u sum', 'c linear', 's 7'];
  const THERE = ['u sum', 'c double', 's 5', 'r prime'];

  async function pictures(setUp, which) {
    const page = await openLab('en');
    for (const line of setUp) await labCommand(page, line);
    const seen = [];
    for (const line of OPERATIONS) {
      await labCommand(page, line);
      seen.push(await Promise.all(which.map((ids) => picture(page, ids))));
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
    return seen;
  }

  test('draws both designs as two runs of their own draw them, operation by operation', async () => {
    const [both, here, there] = await Promise.all([
      pictures([...HERE, 't double 5 prime sum'], [SESSION, TWIN]),
      pictures(HERE, [SESSION]),
      pictures(THERE, [SESSION]),
    ]);
    OPERATIONS.forEach((line, i) => {
      assert.deepEqual(both[i][0], here[i][0], `the session's picture after ${line}`);
      assert.deepEqual(both[i][1], there[i][0], `the twin's picture after ${line}`);
    });
    // The twin grew on the fourth name: its picture is not the session's.
    assert.notDeepEqual(both.at(-1)[1].cells.length, both.at(-1)[0].cells.length);
  });

  test('in step mode the twin is stepped with the design: its table before the operation, then after it', async () => {
    const page = await openLab('en');
    for (const line of [...HERE, 't double 5 prime sum', ...OPERATIONS.slice(0, 3)]) await labCommand(page, line);
    const before = await picture(page, TWIN);
    await labCommand(page, 'i Nagy László');
    const after = await picture(page, TWIN);
    await page.keyboard.press('Alt+s');
    await page.waitForFunction(() => !document.getElementById('twin').hidden);
    await page.keyboard.press('Alt+i');
    const first = await picture(page, TWIN);
    assert.deepEqual(first.cells, before.cells, "the twin's table before the insertion");
    await page.keyboard.press('Alt+o');
    const last = await picture(page, TWIN);
    // The twin grew on this name: by the operation's end it stands as after.
    assert.deepEqual(last.cells, after.cells, "the twin's table after the insertion");
    assert.notDeepEqual(first.cells, last.cells);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  for (const [label, options, language, lines] of [
    ['side by side on a laptop', LAPTOP, 'en', ['c linear', 's 11', 't double 13', 'i Kiss Anna', 'i Siks Anna', 'f Siks Anna']],
    ['side by side on a laptop', LAPTOP, 'hu', ['e lineáris', 'm 11', 'p kettős 13', 'f Kiss Anna', 'f Siks Anna', 'k Siks Anna']],
    ['one above the other on a phone', PHONE, 'en', ['c linear', 's 11', 't double 13', 'i Kiss Anna', 'i Siks Anna', 'f Siks Anna']],
    ['one above the other on a phone', PHONE, 'hu', ['e lineáris', 'm 11', 'p kettős 13', 'f Kiss Anna', 'f Siks Anna', 'k Siks Anna']],
  ]) {
    const phone = options === PHONE;
    test(`stands ${label} (${language}), both marked by the same search; t alone takes it away`, async () => {
      const page = await openLab(language, options);
      for (const line of lines) await labCommand(page, line);
      const boxes = await page.evaluate(() =>
        ['table', 'twin-table'].map((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
        }));
      const [own, twin] = boxes;
      if (phone) assert.ok(twin.top >= own.bottom && Math.abs(twin.left - own.left) < 30, JSON.stringify(boxes));
      else assert.ok(twin.left >= own.right && Math.abs(twin.top - own.top) < 60, JSON.stringify(boxes));
      assert.ok(twin.right <= (await page.evaluate(() => document.documentElement.clientWidth)), JSON.stringify(boxes));
      // The search found Siks Anna in both.
      const found = await page.evaluate(() => ['table', 'twin-table'].map((id) =>
        document.querySelector(`#${id} [data-mark="found"] [data-name]`)?.textContent));
      assert.deepEqual(found, ['Siks Anna', 'Siks Anna']);
      mkdirSync(SHOTS, { recursive: true });
      await page.screenshot({ path: path.join(SHOTS, `twin-${phone ? 'phone' : 'laptop'}-${language}.png`), fullPage: true });
      await labCommand(page, language === 'en' ? 't' : 'p');
      assert.equal(await page.isHidden('#twin'), true);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

// The native program's CSV of the same session's `k N csv`: its header and
// rows, without the page titles the transcript writes between them.
function nativeCsv(language, lines) {
  const transcript = execFileSync(NATIVE, ['--lang', language, '--lab', '--transcript'], { input: lines.join('\n') + '\n', encoding: 'utf8' });
  const all = transcript.split('\n');
  const start = all.findIndex((line) => line.startsWith('strategy,size,alpha,'));
  return [all[start], ...all.slice(start + 1).filter((line) => /^[a-z]+,\d+,\d+\.\d\d,/.test(line))];
}

// The figure of a decimal text to two decimals, halves away from zero.
function rounded(text) {
  if (!text) return '–';
  const [whole, fraction] = text.split('.');
  const hundredths = Math.floor((Number(whole) * 10000 + Number(fraction.padEnd(4, '0')) + 50) / 100);
  return `${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, '0')}`;
}

describe('the cost curve in the page', () => {
  for (const { language, setUp, curve, file, options } of [
    { language: 'en', setUp: ['s 40', 'c linear', 'g 12'], curve: 'k 200', file: 'hashdemo-cost-curve-m200-xor.csv', options: LAPTOP },
    { language: 'hu', setUp: ['m 40', 'c fnv', 'g 30'], curve: 'd 160', file: 'hashdemo-koltseggorbe-m160-fnv1a.csv', options: PHONE },
  ]) {
    test(`charts and tables the CSV the program writes (${language}), and offers it as ${file}`, async () => {
      const csv = nativeCsv(language, [...setUp, `${curve} csv`]);
      const header = csv[0].split(',');
      const rows = csv.slice(1).map((line) => Object.fromEntries(line.split(',').map((cell, i) => [header[i], cell])));
      const strategies = [...new Set(rows.map((row) => row.strategy))];
      const page = await openLab(language, options);
      for (const line of setUp) await labCommand(page, line);
      assert.equal(await page.isHidden('#curve'), true);
      // On the plot's first page the chart is there already.
      await labCommand(page, curve, true);
      assert.equal(await page.isVisible('#curve svg[data-measure="hits"]'), true);

      // The file is the program's CSV.
      const link = page.locator('#curve-download');
      assert.equal(await link.getAttribute('download'), file);
      const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
      assert.equal(download.suggestedFilename(), file);
      assert.equal(readFileSync(await download.path(), 'utf8'), csv.join('\n') + '\n');

      const legend = await page.$$eval('#curve .curve-legend [data-strategy]', (items) => items.map((item) => item.getAttribute('data-strategy')));
      assert.deepEqual(legend, strategies);
      for (const [measure, key] of [['hits', 'hit'], ['misses', 'miss']]) {
        const drawn = await page.evaluate((which) => {
          const svg = document.querySelector(`#curve svg[data-measure="${which}"]`);
          const middle = (element) => {
            const box = element.getBBox();
            return [box.x + box.width / 2, box.y + box.height / 2];
          };
          return {
            ticksY: [...svg.querySelectorAll('[data-tick-y]')].map((tick) => [Number(tick.getAttribute('data-tick-y')), Number(tick.getAttribute('y')) - 3.5]),
            ticksX: [...svg.querySelectorAll('[data-tick-x]')].map((tick) => [Number(tick.getAttribute('data-tick-x')), Number(tick.getAttribute('x'))]),
            points: [...svg.querySelectorAll('[data-point]')].map((point) => ({
              strategy: point.getAttribute('data-strategy'), alpha: point.getAttribute('data-alpha'),
              beyond: point.hasAttribute('data-beyond'), at: middle(point),
            })),
            lines: [...svg.querySelectorAll('polyline[data-strategy]')].map((line) => ({
              strategy: line.getAttribute('data-strategy'),
              at: [...line.points].map((point) => [point.x, point.y]),
            })),
            load: [Number(svg.querySelector('[data-load]').getAttribute('data-load')), Number(svg.querySelector('[data-load]').getAttribute('x1'))],
          };
        }, measure);
        // The axes' labels stand where their values fall: one straight scale
        // each, from 0.
        const scale = (ticks) => {
          const [[v0, p0], [v1, p1]] = [ticks[0], ticks.at(-1)];
          const per = (p1 - p0) / (v1 - v0);
          for (const [value, at] of ticks) assert.ok(Math.abs(p0 + (value - v0) * per - at) < 0.01, `${measure}: tick ${value}`);
          return { value: (at) => v0 + (at - p0) / per, top: v1 };
        };
        assert.equal(drawn.ticksY[0][0], 0);
        assert.deepEqual(drawn.ticksX.map(([value]) => value), [0, 0.2, 0.4, 0.6, 0.8, 1]);
        const y = scale(drawn.ticksY);
        const x = scale(drawn.ticksX);
        const near = (a, b, what) => assert.ok(Math.abs(a - b) <= y.top / 100, `${measure}, ${what}: ${a} drawn, ${b} written`);
        const shown = rows.filter((row) => Number(row.alpha) <= 1);
        const measured = shown.filter((row) => row[`${key}_measured`]);
        assert.deepEqual(drawn.points.map((point) => `${point.strategy} ${point.alpha}`), measured.map((row) => `${row.strategy} ${row.alpha}`));
        drawn.points.forEach((point, i) => {
          const value = Number(measured[i][`${key}_measured`]);
          assert.equal(point.beyond, value > y.top, `${point.strategy} ${point.alpha} beyond`);
          assert.ok(Math.abs(x.value(point.at[0]) - Number(point.alpha)) < 0.005, `${point.strategy} ${point.alpha}: its load`);
          near(y.value(point.at[1]), Math.min(value, y.top), `${point.strategy} ${point.alpha}`);
        });
        for (const line of drawn.lines) {
          const predicted = shown.filter((row) => row.strategy === line.strategy && row[`${key}_predicted`]);
          assert.equal(line.at.length, predicted.length, line.strategy);
          line.at.forEach(([px, py], i) => {
            assert.ok(Math.abs(x.value(px) - Number(predicted[i].alpha)) < 0.005);
            near(y.value(py), Number(predicted[i][`${key}_predicted`]), `${line.strategy}'s prediction at ${predicted[i].alpha}`);
          });
        }
        assert.deepEqual(drawn.lines.map((line) => line.strategy), strategies);
        // The session's table now: 12 names in 40, 30 in 40.
        const load = Number(setUp.at(-1).split(' ')[1]) / 40;
        assert.equal(drawn.load[0], Number(load.toFixed(2)));
        assert.ok(Math.abs(x.value(drawn.load[1]) - load) < 0.005);

        // The table: a row a load, a measured and a predicted cell for each
        // strategy in turn, to two decimals.
        const table = await page.$$eval(`#curve table[data-measure="${measure}"] tbody tr`, (trs) =>
          trs.map((tr) => [...tr.children].map((cell) => cell.textContent)));
        const loads = [...new Set(rows.map((row) => row.alpha))];
        assert.deepEqual(table.map((cells) => cells[0]), loads);
        table.forEach((cells, i) => {
          const expected = [loads[i]];
          for (const strategy of strategies) {
            const row = rows.find((r) => r.strategy === strategy && r.alpha === loads[i]);
            expected.push(...(row ? [rounded(row[`${key}_measured`]), rounded(row[`${key}_predicted`])] : ['', '']));
          }
          assert.deepEqual(cells, expected, `${measure} at ${loads[i]}`);
        });
      }
      mkdirSync(SHOTS, { recursive: true });
      await page.locator('#curve').screenshot({ path: path.join(SHOTS, `curve-${language}.png`) });
      // It stays beside the later pages and the prompt; another mode drops it.
      await page.keyboard.press(' ');
      await waitAt(page, (await page.evaluate(() => hashdemo.state().wait)));
      assert.equal(await page.isVisible('#curve'), true);
      await page.click('#standard');
      await page.waitForFunction(() => hashdemo.state().program === 'standard' && hashdemo.state().idle);
      assert.equal(await page.isHidden('#curve'), true);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
