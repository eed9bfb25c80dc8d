// Step mode in a real browser: every step of the whole standard run, and of
// one workbench session per strategy, held to a plain model of the algorithm
// (written here, apart from the program): the lit line, the values beside it,
// the picture's table and its marks, the screen's rows; then stepped back
// through, each step the same screen, picture and panel as on the way
// forward. And the controls: the speed's bounds, play and its pause, the
// address that holds the step, the keys, the live region; and screenshots.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { heard, listen, ROOT, startBrowser } from '../tools/browser.mjs';

const SHOTS = process.env.HASHDEMO_SHOTS || path.join(ROOT, 'build-web/shots');
const PAGE_WAIT_SIGNS = ['-- Tovább: egy billentyű --', '-- More: any key --'];

// The letters code page 852 has from 0x80 up, as the page's address keeps
// them: a name's bytes for the model's hashes.
const CP852_HIGH = /const CP852_HIGH =\s*'([^']*)' \+\s*'([^']*)';/.exec(readFileSync(path.join(ROOT, 'web/page/address.js'), 'utf8'));
const HIGH = CP852_HIGH[1] + CP852_HIGH[2].replace('\\u00ad', '\u00ad').replace('\\u00a0', '\u00a0');
const bytesOf = (name) => [...name].map((c) => (c.charCodeAt(0) < 0x80 ? c.charCodeAt(0) : 0x80 + HIGH.indexOf(c)));
const xor = (name) => bytesOf(name).reduce((h, b) => h ^ b, 0);
const byteSum = (name) => bytesOf(name).reduce((h, b) => h + b, 0);
const NONE = '–';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function open(address, viewport) {
  const context = await session.browser.newContext(viewport ? { viewport } : {});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(session.url + address);
  await idle(page);
  return page;
}

const idle = (page, wait) =>
  page.waitForFunction(
    (target) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.idle && (target === undefined || state.wait === target);
    },
    wait,
    { timeout: 20000 },
  );

// What the page shows at the step it stands on.
function snapshot(page) {
  return page.evaluate(() => window.stepSnapshot());
}
// Installed once per page: read within one evaluate per wait.
function installSnapshot(page) {
  return page.evaluate(() => {
    // An element as drawn: its attributes in order of name (the order they
    // were set in, and a class emptied, show nothing), then its children.
    const drawn = (node) => {
      if (node.nodeType === Node.TEXT_NODE) return JSON.stringify(node.textContent);
      const attributes = [...node.attributes].filter((a) => !(a.name === 'class' && a.value === ''))
        .map((a) => `${a.name}=${JSON.stringify(a.value)}`).sort();
      return `<${node.localName} ${attributes.join(' ')}>${[...node.childNodes].map(drawn).join('')}</>`;
    };
    window.stepSnapshot = () => {
      const panel = document.getElementById('steps');
      const lit = panel.querySelector('[data-lit]');
      const vars = Object.fromEntries([...panel.querySelectorAll('[data-var]')].map((dd) => [dd.dataset.var, dd.textContent]));
      const table = document.getElementById('table');
      const current = table.querySelector(':scope > [data-step="current"]');
      const currentName = current && current.querySelector('[data-name][data-step="current"]');
      const rowsBox = document.getElementById('rows');
      return {
        op: Number(panel.dataset.op || 0),
        step: Number(panel.dataset.step || 0),
        kind: panel.querySelector('.step-title').dataset.kind || null,
        line: lit ? Number(lit.dataset.line) : null,
        litCount: panel.querySelectorAll('[data-lit]').length,
        vars,
        rows: hashdemo.screen().rows,
        marked: [...rowsBox.children].flatMap((row, i) => (row.classList.contains('step-line') ? [i] : [])),
        picture: drawn(table) + drawn(document.getElementById('table-operations')) + drawn(document.getElementById('hash')),
        panel: drawn(panel),
        current: current && {
          at: Number(current.getAttribute('data-bucket') ?? current.getAttribute('data-slot')),
          index: currentName ? [...current.querySelectorAll('[data-name]')].indexOf(currentName) : null,
        },
        // Each bucket's names (chaining) or each slot ('' empty, '†', a name).
        cells: [...table.children].map((item) =>
          item.hasAttribute('data-slot')
            ? item.hasAttribute('data-tombstone') ? '†' : (item.querySelector('[data-name]')?.textContent ?? '')
            : [...item.querySelectorAll('[data-name]')].map((name) => name.textContent)),
      };
    };
  });
}

const click = (page, control) => page.click(`[data-step-control="${control}"]`);

// Every step of the wait shown, forward from its first, then back to it;
// each step's snapshot on the way back must be the one on the way forward.
async function walkWait(page) {
  const shots = await page.evaluate(() => {
    const taken = [];
    const forward = document.querySelector('[data-step-control="forward"]');
    const back = document.querySelector('[data-step-control="back"]');
    const count = hashdemo.state().stepCount;
    taken.push(window.stepSnapshot());
    for (let k = 1; k < count; k++) {
      forward.click();
      taken.push(window.stepSnapshot());
    }
    const backAgain = [];
    for (let k = 1; k < count; k++) {
      back.click();
      backAgain.unshift(window.stepSnapshot());
    }
    backAgain.push(taken.at(-1));
    // Left where it ended.
    document.querySelector('[data-step-control="end"]').click();
    while (hashdemo.state().step < count) forward.click();
    return { taken, backAgain };
  });
  assert.equal(shots.backAgain.length, shots.taken.length);
  shots.backAgain.forEach((shot, k) => {
    for (const part of ['rows', 'marked', 'picture', 'panel']) {
      assert.deepEqual(shot[part], shots.taken[k][part], `step ${k + 1} back: its ${part}`);
    }
  });
  return shots.taken;
}

// The steps grouped by operation, as the panel numbers them.
function byOperation(shots) {
  const operations = [];
  for (const shot of shots) {
    if (!shot.op) continue;
    if (shot.step === 1) operations.push([]);
    operations.at(-1).push(shot);
  }
  return operations;
}

// --- The plain models: the steps an operation takes, and the table after ---

// Separate chaining: insertion walks the chain to its tail; a search or a
// deletion compares name by name; a hit at the k-th name costs k + 1, a miss
// after k names k + 1 (none when the chain is empty).
function chainSteps(chains, kind, name, hash) {
  const b = hash % chains.length;
  const chain = chains[b];
  const head = { name, H: String(hash), bucket: String(b) };
  const probing = kind !== 'insert';
  const tally = (compared, cost) => (probing ? { compared: compared.length ? compared.join(', ') : NONE, comparisons: String(cost) } : {});
  const steps = [{ line: 1, vars: { ...head, ...tally([], 0) } }];
  if (!probing) {
    for (const met of chain) steps.push({ line: 2, vars: { ...head, met }, at: b, index: steps.length - 1 });
    steps.push({ line: 3, vars: { ...head } });
    chain.push(name);
    return steps;
  }
  const compared = [];
  for (let k = 0; k < chain.length; k++) {
    compared.push(chain[k]);
    steps.push({ line: 2, vars: { ...head, met: chain[k], ...tally(compared, k + 1) }, at: b, index: k });
    if (chain[k] === name) {
      steps.push({ line: 3, vars: { ...head, ...tally(compared, k + 2) } });
      if (kind === 'delete') {
        steps.push({ line: 5, vars: { ...head, ...tally(compared, k + 2) } });
        chain.splice(k, 1);
      }
      return steps;
    }
  }
  steps.push({ line: 4, vars: { ...head, ...tally(compared, compared.length ? compared.length + 1 : 0) } });
  return steps;
}

// Open addressing with a probe offset: insertion takes the first slot that
// holds no name; a search stops at an empty slot or the key, passing
// tombstones; a deletion leaves one.
const STATE_WORDS = { '': 'üres', '†': 'törölt jel' };
function slotSteps(slots, kind, name, hash, offset) {
  const m = slots.length;
  const home = hash % m;
  const head = { name, H: String(hash), home: String(home) };
  const probing = kind !== 'insert';
  const steps = [{ line: 1, vars: { ...head, i: NONE, slot: NONE, ...(probing ? { compared: NONE, comparisons: '0' } : {}) } }];
  const compared = [];
  // The cost so far: the names compared, until a line that settles it.
  let cost = 0;
  const tally = (cost) => (probing ? { compared: compared.length ? compared.join(', ') : NONE, comparisons: String(cost) } : {});
  for (let i = 0; i < m; i++) {
    const slot = (home + offset(i, hash, m)) % m;
    const held = slots[slot];
    const at = { i: String(i), slot: String(slot), met: STATE_WORDS[held] ?? held };
    if (!probing) {
      steps.push({ line: 2, vars: { ...head, ...at }, at: slot });
      if (held === '' || held === '†') {
        steps.push({ line: 4, vars: { ...head, ...at }, at: slot });
        slots[slot] = name;
        return steps;
      }
      steps.push({ line: 3, vars: { ...head, ...at }, at: slot });
      continue;
    }
    steps.push({ line: 2, vars: { ...head, ...at, ...tally(cost) }, at: slot });
    if (held === '') {
      steps.push({ line: 3, vars: { ...head, ...at, ...tally(compared.length ? compared.length + 1 : 0) }, at: slot });
      return steps;
    }
    if (held !== '†') {
      compared.push(held);
      cost = compared.length;
    }
    if (held === name) {
      steps.push({ line: 4, vars: { ...head, ...at, ...tally(compared.length + 1) }, at: slot });
      if (kind === 'delete') {
        steps.push({ line: 6, vars: { ...head, ...at, ...tally(compared.length + 1) }, at: slot });
        slots[slot] = '†';
      }
      return steps;
    }
    steps.push({ line: 5, vars: { ...head, ...at, ...tally(cost) }, at: slot });
  }
  throw new Error('the model probed every slot');
}

// Robin Hood hashing: linear probing in which the name carried, once farther
// from its home than a slot's name from its own, takes that slot and carries
// that name on; a search stops at a name nearer its home than the probe has
// come (not compared); a deletion shifts the names after the key back, up to
// an empty slot or a name at its home.
const distanceAt = (slots, slot, hash) => (slot - (hash(slots[slot]) % slots.length) + slots.length) % slots.length;
function robinSteps(slots, kind, name, h, hash) {
  const m = slots.length;
  const home = h % m;
  const head = { name, H: String(h), home: String(home) };
  const shown = (value) => (value === undefined ? NONE : String(value));
  const probing = kind !== 'insert';
  const compared = [];
  const tally = (cost) => (probing ? { compared: compared.length ? compared.join(', ') : NONE, comparisons: String(cost) } : {});
  const steps = [{ line: 1, vars: { ...head, i: NONE, slot: NONE, ...tally(0), ...(probing ? {} : { distance: '0', carried: name }) } }];
  let carried = name;
  let from;
  let d = 0;
  for (let i = 0; i < m; i++) {
    const slot = (home + i) % m;
    const held = slots[slot];
    const theirs = held === '' ? {} : { theirs: String(distanceAt(slots, slot, hash)) };
    const at = { i: String(i), slot: String(slot), met: held || 'üres', ...theirs };
    if (!probing) {
      const step = (line, extra) => steps.push({ line, vars: { ...head, ...at, distance: String(d), carried, ...extra }, at: slot });
      step(2);
      const moved = (line) => {
        const { carried: _, ...rest } = steps.at(-1).vars;
        steps.push({ line, vars: { ...rest, moved: `${carried}: ${shown(from)} → ${slot}` }, at: slot });
      };
      if (held === '') {
        moved(3);
        slots[slot] = carried;
        return steps;
      }
      if (distanceAt(slots, slot, hash) < d) {
        moved(4);
        d = distanceAt(slots, slot, hash);
        [carried, slots[slot]] = [held, carried];
        from = slot;
      }
      d++;
      step(5);
      continue;
    }
    const step = (line, cost) => steps.push({ line, vars: { ...head, ...at, distance: String(i), ...tally(cost) }, at: slot });
    step(2, compared.length);
    if (held === '') return step(3, compared.length ? compared.length + 1 : 0), steps;
    if (distanceAt(slots, slot, hash) < i) return step(4, compared.length + 1), steps;
    compared.push(held);
    if (held !== name) {
      step(6, compared.length);
      continue;
    }
    step(5, compared.length + 1);
    if (kind !== 'delete') return steps;
    // The backward shift.
    let hole = slot;
    const cost = tally(compared.length + 1);
    for (let next = (hole + 1) % m; slots[next] !== '' && distanceAt(slots, next, hash) > 0; next = (next + 1) % m) {
      steps.push({ line: 7, vars: { ...head, i: NONE, slot: String(next), ...cost, moved: `${slots[next]}: ${next} → ${hole}` }, at: next });
      slots[hole] = slots[next];
      hole = next;
    }
    steps.push({ line: 8, vars: { ...head, i: NONE, slot: String((hole + 1) % m), ...cost }, at: (hole + 1) % m });
    slots[hole] = '';
    return steps;
  }
  throw new Error('the model probed every slot');
}

// Cuckoo hashing: two places, p1 = H mod m and p2 = p1 + 1 + (G mod (m - 1)),
// G seeded FNV-1a of the name's bytes; an insertion takes p1 or p2 if empty,
// else takes p1 and evicts its name to that name's other place, and so on.
// After 4 + 2 * bit_width(m) evictions with a name still in hand the table
// is rebuilt with G's next seed: the names in the order of their slots, the
// one in hand last. A search looks at p1 and p2; a deletion empties the slot.
const fnv1a = (name, k) => bytesOf(name).reduce((h, b) => Math.imul(h ^ b, 16777619) >>> 0, (2166136261 ^ Math.imul(k + 1, 0x9e3779b9)) >>> 0);
function cuckooSteps(slots, kind, name, h, hash, seed) {
  const m = slots.length;
  const bound = 4 + 2 * Math.floor(Math.log2(m) + 1);
  const places = (x, k = seed.k) => [hash(x) % m, (hash(x) % m + 1 + (fnv1a(x, k) % (m - 1))) % m];
  // The chain from `hand` taking `at`: the name left in hand, or null once placed.
  const chain = (table, hand, at, k, each = () => {}) => {
    for (let evictions = 0; table[at] !== ''; evictions++) {
      if (evictions === bound) return hand;
      each(hand, at, evictions + 1);
      [hand, table[at]] = [table[at], hand];
      const [q1, q2] = places(hand, k);
      at = at === q1 ? q2 : q1;
    }
    each(hand, at, null);
    table[at] = hand;
    return null;
  };
  const [p1, p2] = places(name);
  const head = { name, H: String(h), home: String(p1), other: String(p2) };
  const probing = kind !== 'insert';
  const compared = [];
  const tally = (cost) => (probing ? { compared: compared.length ? compared.join(', ') : NONE, comparisons: String(cost) } : {});
  const steps = [{ line: 1, vars: { ...head, slot: NONE, ...tally(0) } }];
  const step = (line, slot, extra) => steps.push({ line, vars: { ...head, slot: String(slot), met: slots[slot] || 'üres', ...extra }, at: slot });
  if (probing) {
    for (const [k, slot] of [p1, p2].entries()) {
      if (slots[slot] !== '') compared.push(slots[slot]);
      const found = slots[slot] === name;
      step(2 + k, slot, tally(found ? compared.length + 1 : compared.length));
      if (found && kind === 'delete') step(5, slot, tally(compared.length + 1));
      if (found) {
        if (kind === 'delete') slots[slot] = '';
        return steps;
      }
    }
    steps.push({ line: 4, vars: { ...head, slot: NONE, ...tally(compared.length ? compared.length + 1 : 0) } });
    return steps;
  }
  for (const [k, slot] of [p1, p2].entries()) {
    const empty = slots[slot] === '';
    step(2 + k, slot, empty ? { moved: `${name}: – → ${slot}` } : {});
    if (empty) return (slots[slot] = name), steps;
  }
  step(4, p1, { carried: name, evictions: '0' });
  let [from, made] = ['–', 0];
  const hand = chain(slots, name, p1, seed.k, (moved, at, evictions) => {
    step(evictions ? 7 : 5, at, { moved: `${moved}: ${from} → ${at}`, evictions: String(evictions ?? made) });
    [from, made] = [at, evictions];
  });
  if (hand === null) return steps;
  const all = [...slots.filter((held) => held !== ''), hand];
  for (let tries = 1; tries <= 8; tries++) {
    const rebuilt = Array(m).fill('');
    const placed = all.every((x) => {
      const [q1, q2] = places(x, seed.k + tries);
      for (const q of [q1, q2]) if (rebuilt[q] === '') return (rebuilt[q] = x), true;
      return chain(rebuilt, x, q1, seed.k + tries) === null;
    });
    if (!placed) continue;
    seed.k += tries;
    slots.splice(0, m, ...rebuilt);
    const at = slots.indexOf(name);
    steps.push({ line: 6, vars: { ...head, slot: String(at), evictions: String(bound), rebuilds: String(tries) }, at });
    return steps;
  }
  throw new Error('the model found no seed');
}

// A model of a design: its table, its operations' steps, and its growth
// (doubling when (names + tombstones) / m passes the limit after an
// insertion: the names again, in the order they went in).
function designModel({ chained, offset, steps: stepsOf, deletedAt }, size, hash) {
  // A row's own model of its steps (a strategy with an algorithm of its own):
  // stepsOf(state) for a session, state its own ({k: 0}, cuckoo's seed), gives
  // a function (table, kind, name, H) that gives the steps and changes the
  // table; deletedAt, the line a deletion ends at.
  const stepsOfRow = stepsOf?.({ k: 0 }) ?? ((table, kind, name, h) => (chained ? chainSteps(table, kind, name, h) : slotSteps(table, kind, name, h, offset)));
  const model = {
    order: [],
    limit: null,
    table: chained ? Array.from({ length: size }, () => []) : Array(size).fill(''),
    steps(kind, name) {
      const steps = stepsOfRow(model.table, kind, name, hash(name));
      if (kind === 'insert') model.order.push(name);
      if (kind === 'delete' && steps.some((s) => s.line === (deletedAt ?? (chained ? 5 : 6)))) model.order.splice(model.order.indexOf(name), 1);
      if (kind === 'insert' && model.limit !== null && model.load() > model.limit) steps.push(...model.grow());
      return steps;
    },
    load() {
      const used = chained ? model.order.length : model.table.filter((held) => held !== '').length;
      return used / model.table.length;
    },
    where(name, table = model.table) {
      return chained ? table.findIndex((chain) => chain.includes(name)) : table.indexOf(name);
    },
    rebuild(m) {
      const old = model.table;
      model.table = chained ? Array.from({ length: m }, () => []) : Array(m).fill('');
      const order = model.order;
      model.order = [];
      for (const name of order) model.steps('insert', name);
      return old;
    },
    grow() {
      const saved = model.limit;
      model.limit = null;
      const old = model.rebuild(model.table.length * 2);
      model.limit = saved;
      return model.order.map((name) => ({
        line: 2, vars: { name, from: String(model.where(name, old)), to: String(model.where(name)) }, growth: true,
      }));
    },
  };
  return model;
}

function compareOperation(observed, expected, what) {
  assert.deepEqual(observed.map((shot) => shot.line), expected.map((step) => step.line), `${what}: the lit lines`);
  observed.forEach((shot, k) => {
    assert.equal(shot.litCount, 1, `${what}, step ${k + 1}: one line lit`);
    assert.deepEqual(shot.vars, expected[k].vars, `${what}, step ${k + 1}: the values`);
    if (expected[k].at !== undefined) {
      assert.equal(shot.current?.at, expected[k].at, `${what}, step ${k + 1}: the bucket or slot marked`);
      if (expected[k].index !== undefined) assert.equal(shot.current?.index, expected[k].index, `${what}, step ${k + 1}: the name marked`);
    }
  });
}

describe('step mode', () => {
  test('the whole standard run, step by step, forward and back, is the plain model of chaining', async () => {
    const page = await open('');
    await installSnapshot(page);
    await page.keyboard.press('Alt+s');
    const chains = Array.from({ length: 16 }, () => []);
    let operations = 0;
    for (;;) {
      const state = await page.evaluate(() => hashdemo.state());
      const shots = await walkWait(page);
      for (const [k, steps] of byOperation(shots).entries()) {
        const { name } = steps[0].vars;
        const kind = steps[0].kind;
        const before = chains.map((chain) => chain.slice());
        const expected = chainSteps(chains, kind, name, xor(name));
        compareOperation(steps, expected, `wait ${state.wait}, operation ${k + 1} (${kind} ${name})`);
        // The picture: the table as it stood before the operation, until its
        // last step.
        assert.deepEqual(steps[0].cells, before, `wait ${state.wait}, operation ${k + 1}: the table before it`);
        // The screen: what was written up to the running operation, its
        // rows marked, nothing below them.
        const shot = steps[0];
        if (shot !== shots.at(-1)) {
          assert.ok(shot.marked.length > 0, `wait ${state.wait}, operation ${k + 1}: its rows marked`);
          const below = shot.marked.at(-1) + 1;
          assert.ok(shot.rows.slice(below).every((row) => row === ''), `wait ${state.wait}: nothing below the running operation`);
        }
        operations++;
      }
      // The last step of a wait shows the screen page mode shows: the place.
      if (shots.length) assert.deepEqual(shots.at(-1).marked, []);
      if (state.exitCode !== null || state.wait >= 65) break;
      await click(page, 'forward');
      await idle(page, state.wait + 1);
    }
    // 100 insertions, then searches and deletions.
    assert.ok(operations >= 150, `${operations} operations stepped`);
    assert.deepEqual(page.errors, []);
  });

  // One session per strategy, each row its model: a strategy added (another
  // branch's) is one more row here: its word in the lab, and its probe offset
  // (open addressing as the others), `chained`, or `steps`, a model of its
  // own algorithm's steps (see designModel).
  const STRATEGIES = [
    { word: 'lánc', chained: true },
    { word: 'lineáris', offset: (i) => i },
    { word: 'négyzetes', offset: (i) => i * i },
    { word: 'háromszög', offset: (i) => (i * (i + 1)) / 2 },
    { word: 'kettős', offset: (i, h, m) => i * (1 + (h % (m - 1))) },
    // A displacement that carries a name on, a search stopped early, a
    // backward shift of four names, a hit and a miss after it; a growth
    // after an insertion that displaces.
    { word: 'robin', deletedAt: 8, steps: () => (slots, kind, name, h) => robinSteps(slots, kind, name, h, byteSum), session: [
      ['f', 'Kiss Anna'], ['f', 'Kiss Nana'], ['f', 'Siks Anna'], ['f', 'Lukács Bea'], ['f', 'Lukács Eba'],
      ['k', 'Siks Anna'], ['k', 'Lukács Abe'], ['k', 'Tóth Gábor'], ['t', 'Lukács Bea'], ['k', 'Kiss Anna'], ['k', 'Varga Péter'],
      ['t', 'Kiss Nana'], ['n', 'dupla 0,5'], ['f', 'Lukács Bea'],
    ] },
    // A chain of three evictions; hits in the first and the second place, a
    // miss, a deletion and a search past its empty slot; then a third name of
    // the same two places: a cycle, and a rebuild.
    { word: 'kakukk', deletedAt: 5, rebuilds: true, steps: (seed) => (slots, kind, name, h) => cuckooSteps(slots, kind, name, h, byteSum, seed), session: [
      ['f', 'Kiss Anna'], ['f', 'Kovács Béla'], ['f', 'Tóth Gábor'], ['f', 'Nincs Ilyen'], ['k', 'Kiss Anna'],
      ['k', 'Tóth Gábor'], ['k', 'Nagy László'], ['t', 'Nincs Ilyen'], ['k', 'Nincs Ilyen'], ['f', 'Siks Anna'],
      ['f', 'Kiss Nana'], ['f', 'Juhász Lili'], ['k', 'Kiss Anna'], ['k', 'Juhász Lili'], ['t', 'Kovács Béla'],
    ] },
  ];
  // Three names of one byte sum, so of one home; a deletion, a search past
  // its tombstone, a miss, and a growth.
  const SESSION = [
    ['f', 'Kiss Anna'], ['f', 'Kiss Nana'], ['f', 'Siks Anna'], ['f', 'Nagy László'], ['k', 'Siks Anna'],
    ['t', 'Kiss Nana'], ['k', 'Siks Anna'], ['k', 'Nincs Ilyen'], ['n', 'dupla 0,5'], ['f', 'Tóth Gábor'],
    ['k', 'Tóth Gábor'], ['g', '2'],
  ];
  const KINDS = { f: 'insert', k: 'search', t: 'delete' };
  for (const row of STRATEGIES) {
    test(`a workbench session, ${row.word}: every operation's steps are its plain model, forward and back`, async () => {
      const page = await open('#lab=&lang=hu');
      await installSnapshot(page);
      for (const line of [`e ${row.word}`, 'c összeg', 'm 7']) await labCommand(page, line);
      await page.keyboard.press('Alt+s');
      const model = designModel(row, 7, byteSum);
      let rebuilt = false;
      for (const [command, argument] of row.session ?? SESSION) {
        await labCommand(page, `${command} ${argument}`);
        if (command === 'n') {
          model.rebuild(model.table.length);
          model.limit = 0.5;
          continue;
        }
        const shots = await walkWait(page);
        let expected = [];
        // Generated names go in one wait, one operation each.
        for (const steps of byOperation(shots)) {
          const what = `${row.word}: ${command} ${argument}, ${steps[0].vars.name}`;
          const before = JSON.parse(JSON.stringify(model.table));
          expected = model.steps(KINDS[command] ?? 'insert', steps[0].vars.name);
          compareOperation(steps, expected, what);
          // The picture: the table as it stood before the operation.
          assert.deepEqual(steps[0].cells, before, `${what}: the table before it`);
        }
        // Open addressing names its probe offset beside the lines.
        assert.equal(await page.isVisible('.step-offset'), Boolean(row.offset) && !expected.at(-1).growth);
        // The cells at the end of the operation are the model's table.
        assert.deepEqual(shots.at(-1).cells, model.table, `${row.word}: ${command} ${argument}: the table after it`);
        if (expected.some((step) => step.growth)) assert.equal(shots.at(-1).kind, 'growth');
        rebuilt ||= expected.some((step) => step.vars.rebuilds);
      }
      assert.equal(rebuilt, Boolean(row.rebuilds), `${row.word}: a rebuild`);
      assert.deepEqual(page.errors, []);
    });
  }

  test('the controls: the operation\'s start and end, the operations, the speed\'s bounds, play and its pause', async () => {
    const page = await open('#wait=3');
    await installSnapshot(page);
    await page.keyboard.press('Alt+s');
    assert.equal((await page.evaluate(() => hashdemo.state())).step, 1);
    await page.keyboard.press('Alt+]');
    let shot = await snapshot(page);
    assert.deepEqual([shot.op, shot.step], [2, 1]);
    await page.keyboard.press('Alt+o');
    shot = await snapshot(page);
    assert.equal(shot.op, 2);
    assert.ok(shot.step > 1);
    await page.keyboard.press('Alt+i');
    assert.equal((await snapshot(page)).step, 1);
    await page.keyboard.press('Alt+[');
    assert.equal((await snapshot(page)).op, 1);
    for (let k = 0; k < 30; k++) await page.keyboard.press('Alt+=');
    assert.equal((await page.evaluate(() => hashdemo.state())).speed, 10);
    for (let k = 0; k < 30; k++) await page.keyboard.press('Alt+-');
    assert.equal((await page.evaluate(() => hashdemo.state())).speed, 0.5);
    for (let k = 0; k < 19; k++) await page.keyboard.press('Alt+=');
    assert.equal((await page.evaluate(() => hashdemo.state())).speed, 10);
    // Playing goes on by itself, and a page that loses the focus pauses it.
    const from = (await page.evaluate(() => hashdemo.state())).step;
    await page.keyboard.press('Alt+g');
    await page.waitForFunction((start) => hashdemo.state().step >= start + 3, from);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const paused = (await page.evaluate(() => hashdemo.state())).step;
    await page.waitForTimeout(400);
    assert.equal((await page.evaluate(() => hashdemo.state())).step, paused);
    assert.equal(await page.getAttribute('[data-step-control="play"]', 'aria-pressed'), 'false');
    // Played from the wait's last step, the run turns its page and goes on.
    await page.evaluate(() => {
      while (hashdemo.state().step < hashdemo.state().stepCount) document.querySelector('[data-step-control="forward"]').click();
    });
    await page.keyboard.press('Alt+g');
    await page.waitForFunction(() => hashdemo.state().wait === 4 && hashdemo.state().step >= 3);
    await page.keyboard.press('Alt+g');
    assert.equal(await page.getAttribute('[data-step-control="play"]', 'aria-pressed'), 'false');
    assert.deepEqual(page.errors, []);
  });

  test('the address holds the step, and opening it replays to it; page mode and back keep the place', async () => {
    const page = await open('#wait=4');
    await installSnapshot(page);
    await page.keyboard.press('Alt+s');
    for (let k = 0; k < 6; k++) await page.keyboard.press('Alt+.');
    const shot = await snapshot(page);
    const address = page.url();
    assert.match(address, /#wait=4&step=7$/);
    const again = await open(address.slice(session.url.length));
    await installSnapshot(again);
    const replayed = await snapshot(again);
    for (const part of ['rows', 'marked', 'picture', 'panel']) assert.deepEqual(replayed[part], shot[part], part);
    // Off: page mode at the same wait; on again: its first step.
    await page.keyboard.press('Alt+s');
    assert.match(page.url(), /#wait=4$/);
    assert.deepEqual((await page.evaluate(() => hashdemo.state())).wait, 4);
    assert.deepEqual(await snapshot(page).then((s) => s.marked), []);
    // Back from the first step of a wait: the last step of the wait before.
    await page.keyboard.press('Alt+s');
    await page.keyboard.press('Alt+,');
    await idle(page, 3);
    const state = await page.evaluate(() => hashdemo.state());
    assert.equal(state.step, state.stepCount);
    // An address typed while stepping is the place to go to.
    await page.evaluate(() => {
      location.hash = '#wait=6&lang=en';
    });
    await idle(page, 6);
    assert.match(page.url(), /#wait=6&lang=en&step=1$/);
    assert.equal((await page.evaluate(() => hashdemo.state())).language, 'en');
    assert.deepEqual(page.errors, []);
  });

  test('the quiz\'s trace after an answer, step by step, the panel alone beside the screen', async () => {
    const page = await open('#quiz=162&keys=6%0D');
    await installSnapshot(page);
    assert.equal(await page.isHidden('#picture'), true);
    await page.keyboard.press('Alt+s');
    assert.equal(await page.isVisible('#steps'), true);
    assert.equal(await page.isHidden('#table'), true);
    const shots = await walkWait(page);
    const [steps] = byOperation(shots);
    assert.ok(steps.length >= 2, `${steps.length} steps`);
    assert.equal(steps[0].line, 1);
    assert.ok(steps.every((shot) => shot.litCount === 1));
    assert.match(page.url(), /#quiz=162&keys=6%0D&lang=hu&step=\d+$/);
    assert.deepEqual(page.errors, []);
  });

  test('each step is said once in the live region, in the learner\'s language', async () => {
    const page = await open('#wait=40&lang=en');
    await listen(page);
    await page.keyboard.press('Alt+s');
    for (let k = 0; k < 3; k++) await page.keyboard.press('Alt+.');
    const said = await heard(page);
    assert.equal(said.length, 4, said.join(' | '));
    assert.match(said[0], /^Line 1: H = \d+, bucket \d+$/);
    assert.ok(said.slice(1).some((text) => /compared with .*: (not )?equal/.test(text)), said.join(' | '));
    // Over a page's turn: the new page, then its first step.
    await page.evaluate(() => {
      while (hashdemo.state().step < hashdemo.state().stepCount) document.querySelector('[data-step-control="forward"]').click();
    });
    await heard(page);
    await page.keyboard.press('Alt+.');
    await idle(page, 41);
    const turned = await heard(page);
    assert.match(turned.at(-1), /^New page: .* Line 1: H = \d+, bucket \d+$/);
  });

  test('screenshots: a phone and a laptop, in both languages, the standard run and the lab\'s open addressing', async () => {
    mkdirSync(SHOTS, { recursive: true });
    for (const [width, height] of [[390, 844], [1366, 768]]) {
      for (const language of ['hu', 'en']) {
        const page = await open(`#wait=40&step=3${language === 'en' ? '&lang=en' : ''}`, { width, height });
        await page.screenshot({ path: path.join(SHOTS, `steps-run-${language}-${width}.png`), fullPage: true });
        // The panel fits a phone: nothing wider than the window.
        const wide = await page.evaluate(() => document.getElementById('steps').scrollWidth - document.documentElement.clientWidth);
        assert.ok(wide <= 0, `${width} ${language}: the panel is ${wide} px too wide`);
        assert.deepEqual(page.errors, []);
      }
    }
    const lab = await open('#lab=&lang=hu', { width: 390, height: 844 });
    for (const line of ['e kettős', 'c összeg', 'm 7', 'f Kiss Anna', 'f Kiss Nana', 'f Siks Anna']) await labCommand(lab, line);
    await lab.keyboard.press('Alt+s');
    for (let k = 0; k < 4; k++) await lab.keyboard.press('Alt+.');
    await lab.screenshot({ path: path.join(SHOTS, 'steps-lab-hu-390.png'), fullPage: true });
  });
});

// Types a lab command line and Enter, and turns its answer's pages until the
// prompt is back.
async function labCommand(page, line) {
  const { wait } = await page.evaluate(() => hashdemo.state());
  await page.evaluate(() => document.getElementById('keys').focus());
  await page.keyboard.type(line + '\r');
  let next = wait + [...line].length + 1;
  for (;;) {
    await idle(page, next);
    const bottom = await page.evaluate(() => hashdemo.screen().rows[24]);
    if (!PAGE_WAIT_SIGNS.includes(bottom)) return;
    await page.keyboard.press(' ');
    next++;
  }
}
