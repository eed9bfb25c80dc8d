// Predict mode in the page: its toggle starts the standard run asking before
// it tells; the answers typed at its prompt are graded as the native program
// grades the same answers, page for page; the address holds them, so that a
// link replays to the same place; the summary at the end is said and shown
// beside the screen; in the lab the toggle types the lab's own command and
// shows how predict mode is on, in both languages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, heard, idleIn, listen, openIdle, rowsOf, startBrowser, transcriptPages } from '../tools/browser.mjs';

const NATIVE = process.env.HASHDEMO_NATIVE || path.join(ROOT, 'build/hashdemo');
const data = (name) => path.join(ROOT, 'tests/data', name);

// What the native program writes for the run in predict mode (`option`:
// --predict or --predict=N) with `answers`, one a line; without a native
// build the checked-in copy, where there is one.
function transcriptOf(language, option, answers, file) {
  if (!existsSync(NATIVE)) return file ? readFileSync(data(file), 'utf8') : null;
  return execFileSync(NATIVE, ['--lang', language, option, '--transcript'], {
    input: answers,
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
  }).toString('utf8');
}

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const openPage = (hash = '', options = {}) => openIdle(session, hash, null, options);
// The run waits for a key (or has ended), every key typed taken.
const idle = idleIn;
const stateOf = (page) => page.evaluate(() => hashdemo.state());
const pagesOf = transcriptPages;

const FIRST = {
  hu: {
    question: ' Jósold meg: melyik listába kerül "Nagy László"?',
    how: 'amíg ötször egymás után jó, aztán tízből egyszer',
    asking: /a jóslására vár/,
    standard: /^Billentyűre vár: 1\. várakozás a 65-ből$/,
  },
  en: {
    question: ' Predict: which bucket will "Nagy László" go into?',
    how: 'until right five times in a row, then one in ten',
    asking: /waiting for your prediction/,
    standard: /^Waiting for a key: wait 1 of 65$/,
  },
};

// The answers a learner types in each language (yes is a word), one a line,
// asked at every 40th operation: right and wrong buckets, searches found and
// not, one of no form and its second try, two skipped, chains after a
// deletion; the run's record's answers, and the last question's.
const ANSWERS = {
  hu: [...readFileSync(data('predict_run.answers'), 'utf8').split('\n').slice(0, -1), ''],
  en: ['7', '12', '7 y', '1 y', '2 n', 'ten', '10 y', '', '1 2 3 4 5 6 7', 'balazs janos / dadi gyula', ''],
};
const lines = (answers) => answers.map((answer) => answer + '\n').join('');

describe('predict mode in the page', () => {
  for (const language of ['hu', 'en']) {
    const first = FIRST[language];
    test(`the toggle starts the run asking before it tells, and ends it (${language})`, async () => {
      const page = await openPage(language === 'en' ? '#lang=en' : '');
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'false');
      assert.match(await page.textContent('#status'), first.standard);
      await listen(page);
      await page.keyboard.press('Alt+a');
      await page.waitForFunction(() => hashdemo.state().program === 'predict');
      await idle(page, 'predict');
      const rows = await rowsOf(page);
      assert.equal(rows[2], first.question);
      assert.equal(rows[3], '>');
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'true');
      assert.equal(await page.getAttribute('#standard', 'aria-pressed'), 'true');
      assert.equal(await page.textContent('#predict-how'), first.how);
      assert.equal(await page.isVisible('#predict-how'), true);
      assert.match(await page.textContent('#status'), first.asking);
      assert.equal(await page.isDisabled('#next'), true, 'no Next page at the prompt');
      assert.equal(await page.isDisabled('#transcript'), true);
      assert.equal(await page.getAttribute('#keys', 'inputmode'), 'text');
      assert.ok((await heard(page)).at(-1).includes(first.question.trim()), 'the question said');
      assert.equal(new URL(page.url()).hash, language === 'en' ? '#predict=on&lang=en' : '#predict=on');
      // The first answer graded as the native program grades it.
      await page.keyboard.type('3\r');
      await idle(page, 'predict');
      const native = transcriptOf(language, '--predict', '3\n', null);
      if (native) {
        const expected = pagesOf(native)[0];
        const shown = await rowsOf(page);
        assert.deepEqual(shown.slice(0, 6), expected.slice(0, 6), 'the feedback as the native program has it');
      }
      // Off again: the standard run as it was, from its start.
      await page.keyboard.press('Alt+a');
      await page.waitForFunction(() => hashdemo.state().program === 'standard');
      await idle(page, 'standard');
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'false');
      assert.equal(await page.isHidden('#predict-how'), true);
      assert.match(await page.textContent('#status'), first.standard);
      assert.equal(new URL(page.url()).hash, language === 'en' ? '#wait=1&lang=en' : '#wait=1');
      assert.ok(!(await rowsOf(page)).some((row) => row.includes('"Nagy László"?')));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });

    test(`answers typed at the prompt graded page for page as the native program grades them, the summary beside (${language})`, async (t) => {
      const answers = ANSWERS[language];
      const transcript = transcriptOf(language, '--predict=40', lines(answers), null);
      if (!transcript) return t.skip('no native program');
      const pages = pagesOf(transcript);
      // Each answer's echo in the transcript; the feedback comes next.
      const written = transcript.replace(/\f/g, '\n').split('\n');
      const echoes = written.flatMap((line, index) => (line.startsWith('> ') || line === '>' ? [index] : []));
      const page = await openPage(`#predict=40${language === 'en' ? '&lang=en' : ''}`);
      await listen(page);
      let shown = 0;
      let given = 0;
      for (;;) {
        const state = await stateOf(page);
        if (state.exitCode !== null) break;
        if (state.atPrompt) {
          assert.ok(given < answers.length, `more questions than answers at wait ${state.wait}`);
          await heard(page);
          await page.keyboard.type(answers[given] + '\r');
          await idle(page);
          // The feedback (or the hint) said once, and nothing of the trace
          // after it, which starts flush left.
          const at = echoes[given++];
          const feedback = written[at + 1].trim();
          const trace = written.slice(at + 1).find((line) => /^\S/.test(line) && !line.startsWith('>'));
          const said = await heard(page);
          assert.equal(said.length, 1, JSON.stringify(said));
          assert.ok(said[0].includes(feedback), `"${said[0]}" says "${feedback}"`);
          assert.ok(!said[0].includes(trace.trim()), `no trace in "${said[0]}"`);
          continue;
        }
        // A page wait: the page as the transcript has it. A listing waits
        // at its end and again before the next page: one page, two waits.
        const rows = await rowsOf(page);
        if (!shown || JSON.stringify(rows) !== JSON.stringify(pages[shown - 1])) {
          assert.deepEqual(rows, pages[shown], `page ${shown + 1}`);
          shown++;
        }
        await page.keyboard.press(' ');
        await idle(page);
      }
      assert.equal(given, answers.length, 'every answer asked for');
      // The last page, with the summary, and the summary beside the screen.
      assert.deepEqual(await rowsOf(page), pages[shown], 'the last page');
      assert.equal(shown + 1, pages.length);
      const summary = pages[shown].filter((row) => row).slice(1).map((row) => row.trim());
      assert.equal(await page.isVisible('#predict-summary'), true);
      assert.equal(await page.textContent('#predict-summary-title'), summary[0].replace(/:$/, ''));
      assert.deepEqual(
        await page.$$eval('#predict-summary-lines li', (items) => items.map((item) => item.textContent)),
        summary.slice(1),
      );
      assert.ok((await page.textContent('#announce')).startsWith(summary.join(' ')), 'the summary said');
      assert.equal((await stateOf(page)).exitCode, 0);
      // Restart takes the summary away with the run.
      await page.keyboard.press('Alt+r');
      await page.waitForFunction(() => hashdemo.state().keys.length === 0 && hashdemo.state().idle);
      assert.equal(await page.isHidden('#predict-summary'), true);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('the address holds the answers and the keys that turned pages: a link replays to the same place', async () => {
    const page = await openPage();
    await page.keyboard.press('Alt+a');
    await page.waitForFunction(() => hashdemo.state().program === 'predict');
    await idle(page, 'predict');
    // Right, wrong, a word of no form, then page waits and more answers.
    for (const typed of ['10\r', '3\r', 'tíz\r', '15\r']) {
      await page.keyboard.type(typed);
      await idle(page, 'predict');
    }
    // Right answers until a page is full, then the key that turns it.
    while ((await stateOf(page)).atPrompt) {
      await page.keyboard.type('1\r');
      await idle(page, 'predict');
    }
    while (!(await stateOf(page)).atPrompt) {
      await page.keyboard.press(' ');
      await idle(page, 'predict');
    }
    await page.keyboard.type('8');
    await page.waitForFunction(() => location.hash.endsWith('8&lang=hu'));
    const { hash } = new URL(page.url());
    assert.match(hash, /^#predict=on&keys=10%0D3%0Dt%C3%ADz%0D15%0D(1%0D)*(%20)+8&lang=hu$/);
    const rows = await rowsOf(page);
    const { keys } = await stateOf(page);
    await page.reload();
    await idle(page, 'predict');
    assert.deepEqual(await rowsOf(page), rows);
    assert.deepEqual((await stateOf(page)).keys, keys);
    assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'true');
    // Previous page takes back one key, as in the lab.
    await page.keyboard.press('Alt+p');
    await page.waitForFunction((count) => hashdemo.state().keys.length === count - 1 && hashdemo.state().idle, keys.length);
    assert.ok(!(await rowsOf(page)).some((row) => row === '> 8'));
    // A link with every N-th operation asks at the operations it names.
    await page.goto(session.url + '#predict=100');
    await idle(page, 'predict');
    assert.equal(await page.textContent('#predict-how'), 'minden 100. műveletnél');
    assert.deepEqual((await stateOf(page)).predicting, 100);
    assert.equal((await stateOf(page)).atPrompt, false, 'no question before the 100th operation');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("in the lab the toggle types the lab's own command and says how predict mode is on", async () => {
    for (const [language, command, insert, how, off] of [
      ['hu', 'j', 'f Kiss Anna', 'minden 3. műveletnél', 'A jóslás ki van kapcsolva.'],
      ['en', 'a', 'i Kiss Anna', 'at every 3rd operation', 'Predicting is off.'],
    ]) {
      const page = await openPage(`#lab=&lang=${language}`);
      await listen(page);
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'false');
      await page.click('#predict');
      await page.waitForFunction(() => hashdemo.state().predicting === 0 && hashdemo.state().idle);
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'true');
      assert.equal(await page.textContent('#predict-how'), FIRST[language].how);
      assert.ok((await rowsOf(page)).includes(`> ${command}`), 'the command typed');
      // A question in the lab: said, and no control types a command into
      // its answer.
      await page.click('#screen');
      await heard(page);
      await page.keyboard.type(insert + '\r');
      await page.waitForFunction(() => hashdemo.state().asking && hashdemo.state().idle);
      assert.ok((await heard(page)).at(-1).includes('Kiss Anna'), 'the question said');
      assert.equal(await page.isDisabled('#predict'), true);
      assert.equal(await page.isDisabled('#lab-insert'), true);
      assert.match(await page.textContent('#status'), FIRST[language].asking);
      await page.keyboard.type('2\r');
      await page.waitForFunction(() => !hashdemo.state().asking && hashdemo.state().idle);
      const feedback = (await heard(page)).at(-1);
      assert.ok(/^(Jó|Right): 2\./.test(feedback), feedback);
      assert.equal(await page.isDisabled('#predict'), false);
      // Typed by the learner: the toggle follows what the program says.
      await page.keyboard.type(`${command} 3\r`);
      await page.waitForFunction(() => hashdemo.state().predicting === 3 && hashdemo.state().idle);
      assert.equal(await page.textContent('#predict-how'), how);
      await page.keyboard.press('Alt+a');
      await page.waitForFunction(() => hashdemo.state().predicting === -1 && hashdemo.state().idle);
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'false');
      assert.ok((await rowsOf(page)).some((row) => row.trim() === off), off);
      // The link replays the lab with predict mode as it was.
      await page.reload();
      await idle(page, 'lab');
      assert.equal(await page.getAttribute('#predict', 'aria-pressed'), 'false');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
    // The quiz asks anyway: no toggle there.
    const quiz = await openPage('#quiz=162');
    assert.equal(await quiz.isDisabled('#predict'), true);
    assert.equal(await quiz.getAttribute('#predict', 'aria-pressed'), 'false');
    await quiz.context().close();
  });
});
