// What the program and the page say to each other, in a real browser: the
// device's calls are the page's declared ones; the page reads nothing off the
// screen's rows (the quiz's seed, its feedback and questions, a lab command's
// answer come marked from the program); and the edges of the address.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, heard, listen, startBrowser } from '../tools/browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function openPage(address = '', { init } = {}) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(session.url + address);
  return page;
}

// The run `program` waits for a key with every key typed taken (`wait`: at
// that wait).
function idleIn(page, program, wait) {
  return page.waitForFunction(
    ([name, target]) => {
      const state = window.hashdemo && window.hashdemo.state();
      return state && state.program === name && state.idle && (target === undefined || state.wait === target);
    },
    [program, wait],
    { timeout: 20000 },
  );
}


// Counts the page's reads of the text of the screen's rows (the tests' own
// reads, through hashdemo.screen(), are left out).
function countRowReads() {
  const getter = Object.getOwnPropertyDescriptor(Node.prototype, 'textContent');
  window.rowReads = 0;
  let own = false;
  Object.defineProperty(Node.prototype, 'textContent', {
    get() {
      if (!own && this.parentNode && this.parentNode.id === 'rows') window.rowReads++;
      return getter.get.call(this);
    },
    set(value) {
      getter.set.call(this, value);
    },
    configurable: true,
  });
  window.readRows = () => {
    own = true;
    try {
      return [...document.querySelectorAll('#rows > div')].map((row) => row.textContent);
    } finally {
      own = false;
    }
  };
}

describe('the page and the program', () => {
  test("the device calls what the page declares, and the page's run answers every call", async () => {
    const device = ['terminal.cpp', 'standard_output.cpp']
      .map((file) => readFileSync(path.join(ROOT, 'src/platform/web', file), 'utf8'))
      .join('\n');
    const called = [...new Set([...device.matchAll(/Module\.hashdemoPage\.(\w+)/g)].map((match) => match[1]))].sort();
    const page = await openPage();
    await idleIn(page, 'standard', 1);
    const { declared, answered } = await page.evaluate(() => {
      const run = new hashdemoProtocol.Run({ programName: 'lab', program: {}, argumentsGiven: [], replayKeys: [], seed: null, view: {} });
      const declared = Object.keys(hashdemoProtocol.DEVICE_CALLS).sort();
      // The transcript's run answers "output" alone.
      return { declared, answered: declared.filter((name) => name === 'output' || name in run) };
    });
    assert.deepEqual(called, declared);
    assert.deepEqual(answered, declared);
    await page.context().close();
  });

  test('the quiz and the lab are said from what the program marks, never read off the screen', async () => {
    const page = await openPage('#quiz=162', { init: countRowReads });
    await idleIn(page, 'quiz');
    await listen(page);
    await page.click('#screen');
    // A wrong answer: its feedback, then the next question; never the trace.
    await page.keyboard.type('3\r');
    await idleIn(page, 'quiz', 3);
    const [said] = await heard(page);
    const rows = (await page.evaluate(() => window.readRows())).map((row) => row.trim());
    const echo = rows.indexOf('> 3');
    assert.ok(said.startsWith(rows[echo + 1]), `"${said}" starts with the feedback "${rows[echo + 1]}"`);
    assert.ok(!said.includes('> 3'), 'no echo');
    assert.ok(!said.includes(rows[echo + 3]), `no trace: "${rows[echo + 3]}"`);
    // The next question, at once or after the full page's key.
    if (!said.includes('2/10.')) {
      await page.keyboard.press(' ');
      await idleIn(page, 'quiz', 4);
      const [next] = await heard(page);
      assert.ok(next.includes('2/10.'), next);
    }
    // The round after the learner's yes has a seed of its own, which the
    // program tells the page.
    await page.evaluate(() => hashdemo.start('quiz', [...'1\r'].map((c) => c.charCodeAt(0))));
    await idleIn(page, 'quiz');
    assert.equal(await page.textContent('#seed'), '162');

    // The lab: each command's answer said once, politely, without its echo.
    await page.click('#lab');
    await idleIn(page, 'lab', 1);
    await page.click('#screen');
    await heard(page);
    await page.keyboard.type('f Kiss Anna\r');
    await idleIn(page, 'lab', 'f Kiss Anna\r'.length + 1);
    const labSaid = await heard(page);
    const screen = (await page.evaluate(() => window.readRows())).map((row) => row.trim());
    const answer = screen.slice(screen.indexOf('> f Kiss Anna') + 1, screen.lastIndexOf('>')).filter((row) => row);
    assert.deepEqual(labSaid, [answer.join(' ')]);
    assert.ok(answer.length >= 2, JSON.stringify(answer));
    // Searches until one starts a new page, which writes the command again
    // at its top: that echo is not said either.
    let typed = 'f Kiss Anna\r';
    for (let i = 0; i < 6; i++) {
      await page.keyboard.type('k Kiss Anna\r');
      typed += 'k Kiss Anna\r';
      await idleIn(page, 'lab', typed.length + 1);
      const said = await heard(page);
      assert.equal(said.length, 1, JSON.stringify(said));
      assert.ok(!said[0].includes('> k'), said[0]);
    }
    assert.ok((await page.evaluate(() => window.readRows()))[2].startsWith('> k Kiss Anna'), 'a page the answer started');
    await page.keyboard.type('x\r');
    await idleIn(page, 'lab', typed.length + 3);
    const unknown = await heard(page);
    assert.equal(unknown.length, 1);
    assert.ok(!unknown[0].startsWith('>'), unknown[0]);
    assert.equal(await page.evaluate(() => window.rowReads), 0, "the page read the screen's rows");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a link put on the clipboard is said, and so is one the clipboard refused', async () => {
    for (const [permissions, said] of [
      [['clipboard-read', 'clipboard-write'], 'The link to this screen is on the clipboard.'],
      [[], 'The link to this screen is in the field under the controls.'],
    ]) {
      const context = await session.browser.newContext({ permissions });
      const page = await context.newPage();
      // Without the permission, a clipboard that says no at once.
      if (!permissions.length) await page.addInitScript(() => (navigator.clipboard.writeText = () => Promise.reject()));
      await page.goto(session.url + '#wait=2&lang=en');
      await idleIn(page, 'standard', 2);
      await page.click('#link');
      await page.waitForFunction((text) => document.getElementById('announce').textContent === text, said);
      await context.close();
    }
  });
});

describe('the edges of the address', () => {
  // [address, what the page then runs]
  const CASES = [
    ['#wait=0', { program: 'standard', wait: 1 }],
    ['#wait=65', { program: 'standard', wait: 65 }],
    ['#wait=66', { program: 'standard', wait: 65 }],
    ['#quiz=4294967295', { program: 'quiz', seed: 4294967295 }],
    // One past the largest seed is no seed: a round of its own.
    ['#quiz=4294967296', { program: 'quiz', seed: 'drawn' }],
    ['#lang=xx', { program: 'standard', wait: 1, language: 'hu' }],
    ['#wait=3&lang=xx', { program: 'standard', wait: 3, language: 'hu' }],
    ['#lang=en&lang=xx', { program: 'standard', wait: 1, language: 'en' }],
    ['?lang=en#wait=2&lang=zz', { program: 'standard', wait: 2, language: 'en' }],
  ];
  for (const [address, expected] of CASES) {
    test(`${address} opens ${JSON.stringify(expected)}`, async () => {
      const page = await openPage(address);
      await idleIn(page, expected.program);
      const state = await page.evaluate(() => hashdemo.state());
      assert.equal(state.program, expected.program);
      if (expected.wait) assert.equal(state.wait, expected.wait);
      if (expected.language) assert.equal(state.language, expected.language);
      if (expected.seed === 'drawn') {
        assert.ok(Number.isInteger(state.seed) && state.seed >= 0 && state.seed < 2 ** 32, String(state.seed));
        assert.notEqual(state.seed, 4294967296);
      } else if (expected.seed !== undefined) {
        assert.equal(state.seed, expected.seed);
      }
      if (state.program === 'quiz') {
        const rows = await page.evaluate(() => hashdemo.screen().rows);
        assert.ok(rows[2].includes(`--seed ${state.seed}`), rows[2]);
        assert.equal(await page.textContent('#seed'), String(state.seed));
      }
      // The same address followed in the page.
      await page.evaluate(() => (location.hash = '#wait=4&lang=qq'));
      await idleIn(page, 'standard', 4);
      assert.equal((await page.evaluate(() => hashdemo.state())).language, state.language);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe("the design's sentence", () => {
  // Ab: XOR 35, home 35 mod 7 = 0, double hashing's step 1 + 35 mod 6 = 6.
  const LANGUAGES = [
    { language: 'hu', commands: ['m 7', 'e kettős', 'f Ab'], where: 'kezdőhely 0, lépésköz 6', hash: 'H = 35; 35 mod 7 = 0; lépésköz 6.' },
    { language: 'en', commands: ['s 7', 'c double', 'i Ab'], where: 'home slot 0, step 6', hash: 'H = 35; 35 mod 7 = 0; step 6.' },
  ];
  for (const { language, commands, where, hash } of LANGUAGES) {
    test(`of double hashing gives the step, not the home (${language})`, async () => {
      const page = await openPage(`#lab=${encodeURIComponent(commands.join('\r') + '\r')}&lang=${language}`);
      await idleIn(page, 'lab');
      assert.ok((await page.textContent('#table-operations')).includes(`"Ab" ${language === 'hu' ? 'fölvétele' : 'inserted'}: ${where};`));
      assert.ok((await page.textContent('#hash')).includes(hash), await page.textContent('#hash'));
      await page.context().close();
    });
  }
});

describe('links and places', () => {
  // € is no letter of code page 852: the keys cannot be typed.
  const CASES = [
    ['#lab=f%20%E2%82%AC%0D&lang=en', 'lab', null, /^#lab=&lang=en$/, 'The link\'s keys ("f €\r") hold a letter code page 852 lacks: started without them.'],
    ['#quiz=2027&keys=%E2%82%AC', 'quiz', 2027, /^#quiz=2027$/, 'A hivatkozás billentyűi („€”) olyan betűt tartalmaznak, amely a 852-es kódlapon nincs: nélkülük indult.'],
  ];
  for (const [address, program, seed, kept, note] of CASES) {
    test(`${address} keeps what it can and says what it left out`, async () => {
      const page = await openPage(address);
      await idleIn(page, program, 1);
      const state = await page.evaluate(() => hashdemo.state());
      if (seed !== null) assert.equal(state.seed, seed);
      assert.match(new URL(page.url()).hash, kept);
      assert.equal(await page.textContent('#address-note'), note);
      assert.equal(await page.getAttribute('#address-note', 'role'), 'status');
      // Gone once another run starts.
      await page.click('#standard');
      await idleIn(page, 'standard', 1);
      assert.equal(await page.isHidden('#address-note'), true);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('a change of mode leaves a place Back returns to; a key of another mode does nothing', async () => {
    const page = await openPage('#lab=' + encodeURIComponent('f Kiss Anna\r') + '&lang=hu');
    await idleIn(page, 'lab');
    const lab = new URL(page.url()).hash;
    await page.click('#standard');
    await idleIn(page, 'standard', 1);
    // New round belongs to the quiz: Alt+J does nothing here.
    await page.keyboard.press('Alt+j');
    await page.waitForTimeout(100);
    assert.equal((await page.evaluate(() => hashdemo.state())).program, 'standard');
    await page.click('#quiz');
    await idleIn(page, 'quiz', 1);
    await page.goBack();
    await idleIn(page, 'standard', 1);
    await page.goBack();
    await idleIn(page, 'lab');
    assert.equal(new URL(page.url()).hash, lab);
    const rows = await page.evaluate(() => hashdemo.screen().rows.join('\n'));
    assert.ok(rows.includes('Kiss Anna'), rows);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe("the page's help", () => {
  const NATIVE = process.env.HASHDEMO_NATIVE || path.join(ROOT, 'build/hashdemo');
  // The commands of the lab's help page and of the workbench's, as the
  // program writes them: "   z [N]   quiz [N] ..." gives "z [N]".
  const commands = (language, input) =>
    execFileSync(NATIVE, ['--lang', language, '--lab', '--transcript'], { input, encoding: 'utf8' })
      .split('\n')
      .map((line) => /^ {3}([a-z](?: \S+)*?) {2,}\S/.exec(line))
      .filter(Boolean)
      .map((match) => match[1]);
  for (const [language, workbench] of [
    ['hu', 'b\n'],
    ['en', 'w\n'],
  ]) {
    test(`names every command of the program's help pages (${language})`, async () => {
      // And the words a command takes after it that start another exercise:
      // "z fault [N]: find the fault" on the lab's z line.
      const further = execFileSync(NATIVE, ['--lang', language, '--lab', '--transcript'], { input: '', encoding: 'utf8' })
        .split('\n')
        .flatMap((line) => [...line.matchAll(/; ([a-z] [a-z]+ \[N\]): /g)].map((match) => match[1]));
      assert.equal(further.length, 1, 'the lab help names finding the fault');
      const names = [...new Set([...commands(language, ''), ...commands(language, workbench), ...further])];
      assert.ok(names.length >= 18, JSON.stringify(names));
      const page = await openPage(`#lang=${language}`);
      await idleIn(page, 'standard', 1);
      const help = await page.evaluate(() => document.querySelector('.help').innerText);
      const missing = names.filter((name) => !new RegExp(`(?:^|[:,(] )${name.replace(/[[\]]/g, '\\$&')}[ )]`).test(help));
      assert.deepEqual(missing, [], `commands the page's help lacks`);
      await page.context().close();
    });
  }
});

describe('small things a learner meets', () => {
  test('a letter code page 852 lacks is named, where the screen can only show ?', async () => {
    for (const [language, said] of [
      ['hu', 'A „ñ” betű nincs a 852-es kódlapon'],
      ['en', '“ñ” is not a letter of code page 852'],
    ]) {
      const page = await openPage(`#lab=&lang=${language}`);
      await idleIn(page, 'lab');
      await listen(page);
      await page.click('#screen');
      await page.keyboard.type('f Muñoz');
      await page.waitForFunction(() => window.announcements.length > 0);
      const [first] = await heard(page);
      assert.ok(first.includes(said), first);
      const rows = await page.evaluate(() => hashdemo.screen().rows);
      assert.ok(rows.some((row) => row.includes('> f Mu?oz')), rows.join('\n'));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  });

  test('a new design names its strategy and hash, and the picture says the screen calls a bucket a list', async () => {
    for (const [language, commands, said, word] of [
      ['hu', ['m 52', 'e lineáris'], 'Új terv: lineáris próbálás, címfüggvény: XOR, 52 → 52 hely,', 'listának hívja'],
      ['en', ['s 52', 'c linear'], 'New design: linear probing, hash XOR, 52 → 52 slots,', null],
    ]) {
      const page = await openPage(`#lab=${encodeURIComponent(commands.join('\r') + '\r')}&lang=${language}`);
      await idleIn(page, 'lab');
      const operations = await page.textContent('#table-operations');
      assert.ok(operations.startsWith(said), operations);
      await page.click('#standard');
      await idleIn(page, 'standard', 1);
      const note = page.locator('.bucket-word');
      if (word) assert.ok((await note.textContent()).includes(word));
      assert.equal(await note.isVisible(), word !== null, language);
      await page.context().close();
    }
  });

  test('without scripts the page says only that it needs them', async () => {
    const context = await session.browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(session.url);
    assert.equal(await page.textContent('#status'), '');
    assert.match(await page.textContent('noscript'), /JavaScript/);
    await context.close();
  });
});

describe('the slots of a design', () => {
  // 30 slots, linear probing; Kiss Anna, Kiss Nana and Siks Anna share
  // their bytes, so their home: the third goes two slots on.
  const address = '#lab=' + encodeURIComponent(['m 30', 'e lineáris', 'f Kiss Anna', 'f Kiss Nana', 'f Siks Anna'].map((line) => line + '\r').join('')) + '&lang=hu';
  for (const [viewport, compact] of [
    [{ width: 1920, height: 1080 }, false],
    [{ width: 390, height: 844 }, true],
  ]) {
    test(`drawn ${compact ? 'compact where whole slots do not fit' : 'whole where they fit'} (${viewport.width} wide), the probe's order shown`, async () => {
      const context = await session.browser.newContext({ viewport });
      const page = await context.newPage();
      await page.goto(session.url + address);
      await idleIn(page, 'lab');
      assert.equal(await page.evaluate(() => document.getElementById('table').classList.contains('compact')), compact);
      const marked = await page.evaluate(() =>
        [...document.querySelectorAll('#table [data-visit]')].map((slot) => ({
          visit: slot.getAttribute('data-visit'),
          shown: slot.innerText.replace(/\s+/g, ' '),
          // What is seen of the order in a compact slot.
          order: [...slot.querySelectorAll('.slot-order')]
            .filter((span) => parseFloat(getComputedStyle(span).fontSize) >= 8)
            .map((span) => span.textContent)
            .join(''),
        })),
      );
      assert.equal(marked.length, 3, JSON.stringify(marked));
      for (const { visit, shown, order } of marked) {
        if (compact) assert.equal(order, visit.split(' ').join(','), `slot of visit ${visit}`);
        else assert.ok(shown.includes(`${visit}. próba`), `slot of visit ${visit}: "${shown}"`);
      }
      await context.close();
    });
  }
});

describe("the lab's controls", () => {
  for (const { language, insert, strategy, measure, sign, twin, curve } of [
    { language: 'hu', insert: '> f Kiss Anna', strategy: ['lineáris', '> e lineáris'], measure: ['Adatok', '> a'], sign: '-- Tovább: egy billentyű --',
      twin: ['> p lineáris 16 xor', '> p'], curve: '> d' },
    { language: 'en', insert: '> i Kiss Anna', strategy: ['linear', '> c linear'], measure: ['Measure', '> m'], sign: '-- More: any key --',
      twin: ['> t linear 16 xor', '> t'], curve: '> k' },
  ]) {
    test(`type their commands into the program (${language})`, async () => {
      const page = await openPage(`#lab=&lang=${language}`);
      await idleIn(page, 'lab', 1);
      assert.equal(await page.isVisible('#lab-controls'), true);
      const rows = () => page.evaluate(() => hashdemo.screen().rows.map((row) => row.trimEnd()));
      const atPrompt = () => page.waitForFunction(() => hashdemo.state().atPrompt && hashdemo.state().idle && hashdemo.screen().rows.some((row) => row === '>'));
      // What was on the line goes first.
      await page.click('#screen');
      await page.keyboard.type('xyz');
      await page.fill('#lab-name', 'Kiss Anna');
      await page.press('#lab-name', 'Enter');
      await page.waitForFunction((echo) => hashdemo.screen().rows.some((row) => row.trimEnd() === echo), insert);
      await atPrompt();
      assert.ok((await page.textContent('#table')).includes('Kiss Anna'));
      await page.selectOption('#lab-strategy', strategy[0]);
      await page.click('#lab-set-strategy');
      await page.waitForFunction((echo) => hashdemo.screen().rows.some((row) => row.trimEnd() === echo), strategy[1]);
      await atPrompt();
      // The design in the fields as a twin beside, then none; the cost
      // curve, its pages turned.
      for (const [button, echo, shown] of [['#lab-twin', twin[0], true], ['#lab-no-twin', twin[1], false]]) {
        await page.click(button);
        await page.waitForFunction((line) => hashdemo.screen().rows.some((row) => row.trimEnd() === line), echo);
        await atPrompt();
        assert.equal(await page.isVisible('#twin'), shown, echo);
      }
      await page.click('#lab-curve');
      await page.waitForFunction((line) => hashdemo.screen().rows.some((row) => row.trimEnd() === line), curve);
      await page.waitForFunction(() => hashdemo.state().idle);
      assert.equal(await page.isVisible('#curve'), true);
      await page.click('#screen');
      while (await page.evaluate(() => !hashdemo.state().atPrompt)) {
        const { wait } = await page.evaluate(() => hashdemo.state());
        await page.keyboard.press(' ');
        await page.waitForFunction((w) => hashdemo.state().idle && hashdemo.state().wait > w, wait);
      }
      await atPrompt();
      assert.equal(await page.textContent('#lab-measure'), measure[0]);
      await page.click('#lab-measure');
      await page.waitForFunction((echo) => hashdemo.screen().rows.some((row) => row.trimEnd() === echo), measure[1]);
      // The keys are the learner's: the address holds them.
      assert.ok(decodeURIComponent(new URL(page.url()).hash).includes(insert.slice(2)));
      // Off while the lab waits for a key to turn a page.
      await page.click('#screen');
      await page.keyboard.type('g 60\r');
      await page.waitForFunction((wait) => hashdemo.state().idle && hashdemo.screen().rows[24] === wait, sign);
      assert.equal(await page.isDisabled('#lab-insert'), true);
      // Gone in another mode.
      await page.click('#standard');
      await idleIn(page, 'standard', 1);
      assert.equal(await page.isVisible('#lab-controls'), false);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe('the first screen before the program', () => {
  const record = (file) => {
    const lines = readFileSync(path.join(ROOT, 'tests/data', file), 'utf8').split('\n');
    const at = lines.findIndex((line) => line.startsWith('=== wait 1 '));
    return lines.slice(at + 1, at + 26);
  };
  // The wait each ends at: the third, after two keys typed on the first
  // screen, or the address's.
  for (const [address, file, wait] of [
    ['', 'standard_run.screens', 3],
    ['#lang=en', 'standard_run_en.screens', 3],
    ['#wait=5', null, 5],
    ['#fault=2', null, 1],
  ]) {
    test(`${address || 'no place'}: ${file ? 'shown from the first paint, keys typed meanwhile kept' : 'the screen waits for the program'}`, async () => {
      const context = await session.browser.newContext();
      const page = await context.newPage();
      let release;
      const held = new Promise((resolve) => (release = resolve));
      await page.route(/hashdemo(-standard)?-wasm\.js$/, async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(session.url + address, { waitUntil: 'commit' });
      await page.waitForFunction(() => document.readyState === 'interactive');
      const rows = await page.evaluate(() => [...document.querySelectorAll('#rows > div')].map((row) => row.textContent));
      assert.deepEqual(rows, file ? record(file) : []);
      if (file) {
        await page.keyboard.press(' ');
        await page.keyboard.press(' ');
      }
      release();
      await page.waitForFunction((w) => window.hashdemo && hashdemo.state().idle && hashdemo.state().wait === w, wait);
      await context.close();
    });
  }
});
