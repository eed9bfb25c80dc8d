// The quiz in the page: a seeded round answered by keyboard alone, each page
// as the native program writes it with the same seed and answers, each answer
// said once to a screen reader; the address holding the round, a new round
// and its seed, in both languages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, atPageWait, heard, idleIn, listen, openIdle, rowsOf, startBrowser, transcriptPages } from '../tools/browser.mjs';

const NATIVE = process.env.HASHDEMO_NATIVE || path.join(ROOT, 'build/hashdemo');
const data = (name) => path.join(ROOT, 'tests/data', name);

// What the program writes for a round of `seed` with `answers` (one a line):
// the native program's own, or without a native build its checked-in copy.
function transcriptOf(language, seed, answers, file) {
  if (!existsSync(NATIVE)) return readFileSync(data(file), 'utf8');
  return execFileSync(NATIVE, ['--lang', language, '--quiz', '--seed', String(seed), '--transcript'], {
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

const openPage = (hash, options = {}) => openIdle(session, hash, 'quiz', options);
// The quiz waits for a key, every key typed taken.
const idle = (page) => idleIn(page, 'quiz');

// The live region as Chromium gives it to a screen reader.
async function liveRegionText(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const live = nodes.filter((node) => node.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
  const texts = (node) =>
    node.role?.value === 'StaticText' ? [node.name.value] : (node.childIds || []).flatMap((id) => texts(byId.get(id)));
  const roots = live.filter((node) => !live.some((other) => other.childIds?.includes(node.nodeId)));
  assert.equal(roots.length, 1, 'one live region');
  return texts(roots[0]).join('');
}

const ROUNDS = [
  {
    language: 'hu',
    hash: '#quiz=162',
    answers: 'quiz_right.answers',
    transcript: 'quiz_right.transcript',
    more: '-- Tovább: egy billentyű --',
    yes: 'igen',
  },
  {
    language: 'en',
    hash: '#quiz=162&lang=en',
    answers: 'quiz_wrong_en.answers',
    transcript: 'quiz_wrong_en.transcript',
    more: '-- More: any key --',
    yes: 'y',
  },
];

// A line longer than the screen's 80 columns goes on in the rows below it
// (a long probe in an open-addressing trace).

describe('the quiz in the page', () => {
  for (const round of ROUNDS) {
    test(`a round of seed 162 answered by keyboard alone, as the native program has it (${round.language})`, async () => {
      const given = readFileSync(data(round.answers), 'utf8');
      const answers = given.split('\n').filter((line) => line);
      const transcript = transcriptOf(round.language, 162, given, round.transcript);
      // The transcript's pages, a form feed before each; its lines
      // after each answer, the feedback (one blank before it) first.
      const pages = transcriptPages(transcript);
      const score = transcript.split('\n').find((line) => /^ (Eredmény|Score): /.test(line));
      const lines = transcript.replace(/\f/g, '\n').split('\n');
      const echoes = lines.flatMap((line, index) => (line.startsWith('> ') ? [index] : []));
      const page = await openPage(round.hash);
      await listen(page);
      assert.equal(await page.getAttribute('#quiz', 'aria-pressed'), 'true');
      assert.equal(await page.getAttribute('#keys', 'inputmode'), 'text');
      let shownPages = 0;
      let echo = 0;
      // The answers up to the round's score.
      for (const answer of answers) {
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
        await idle(page);
        // The feedback (or a hint, for an answer of the wrong kind) said once,
        // and nothing of the program's trace, which starts flush left.
        const at = echoes[echo++];
        const feedback = lines[at + 1].trim();
        const said = await heard(page);
        assert.equal(said.length, 1, `one announcement for "${lines[at]}": ${JSON.stringify(said)}`);
        assert.ok(said[0].startsWith(feedback), `"${said[0]}" starts with the feedback "${feedback}"`);
        const trace = lines.slice(at + 1).find((line) => /^\S/.test(line) && !line.startsWith('>'));
        assert.ok(!said[0].includes(trace), `no trace in "${said[0]}"`);
        if (echo === 2) assert.equal(await liveRegionText(page), said[0]);
        const rows = await rowsOf(page);
        if (rows[24] === round.more) {
          // A transcript waits for nothing: on the screen the page's rows go
          // on blank to the sign of the wait on the bottom row.
          assert.deepEqual(rows, atPageWait(pages[shownPages], round.more), `page ${shownPages + 1}`);
          assert.equal(await page.isDisabled('#next'), false);
          shownPages++;
          await page.keyboard.press(' ');
          await idle(page);
          const said = await heard(page);
          assert.equal(said.length, 1, JSON.stringify(said));
          // The question, after the line that says how its kind is answered
          // when it is the first of its kind.
          assert.match(said[0], /(^|\. )\S*\d+\/10\b|Question \d+\/10:/);
        } else {
          assert.equal(await page.isDisabled('#next'), true, 'no Next page at the prompt');
        }
        if (rows.includes(score)) break;
      }
      assert.ok(shownPages >= 3, `${shownPages} full pages`);
      // The score and the question of another round, said with it.
      const rows = await rowsOf(page);
      assert.ok(rows.includes(score), `the score "${score}" on the page`);
      // The last page up to the question of another round: the transcript
      // goes on with the answer the page has not been given yet.
      const again = pages[shownPages].findIndex((line) => /^ (Még egy kör|Another round)/.test(line));
      assert.deepEqual(rows.slice(0, again + 1), pages[shownPages].slice(0, again + 1), 'the last page');
      assert.ok((await page.textContent('#announce')).includes(score.trim()));
      assert.match(
        await page.textContent('#status'),
        round.language === 'hu' ? /a válaszára vár/ : /waiting for your answer/,
      );
      // Another round: its seed, as the screen says it, is the page's; the
      // address keeps the first round's and every key since.
      await page.keyboard.type(round.yes + '\r');
      await page.waitForFunction(() => /--seed \d+/.test(hashdemo.screen().rows[2]));
      await idle(page);
      const next = /--seed (\d+)/.exec((await rowsOf(page))[2])[1];
      assert.notEqual(next, '162');
      assert.equal(await page.textContent('#seed'), next);
      assert.match(new URL(page.url()).hash, /^#quiz=162&keys=/);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('the address holds the seed and the answers: a link reopens the same question, in either language', async () => {
    const hash = '#quiz=162&keys=6%0D%20';
    const page = await openPage(hash);
    let rows = await rowsOf(page);
    // The first search question comes after the line that says how a search
    // is counted.
    assert.equal(rows[2], ' Keresés: ha a lista k-adik nevénél áll meg, k + 1; üres listában 0.');
    assert.equal(rows[3], '2/10. kérdés: a(z) 8. lista: Gáspárné Timkó Gabriella/Chák Gábor');
    assert.equal(await page.textContent('#seed'), '162');
    assert.equal(
      await page.textContent('#announce'),
      'Keresés: ha a lista k-adik nevénél áll meg, k + 1; üres listában 0. 2/10. kérdés: a(z) 8. lista: ' +
        'Gáspárné Timkó Gabriella/Chák Gábor Hány kulcshasonlítást jelent a(z) "Kárpáti Pál" keresése?',
    );
    await page.keyboard.type('2');
    await page.waitForFunction(() => location.hash.includes('%202'));
    await page.reload();
    await idle(page);
    rows = await rowsOf(page);
    assert.equal(rows[5], '> 2');
    assert.equal(new URL(page.url()).hash, '#quiz=162&keys=6%0D%202&lang=hu');
    // English: the same question, the answer typed kept.
    await page.click('#lang-en');
    await page.waitForFunction(() => hashdemo.state().language === 'en' && document.getElementById('rows').lang === 'en');
    await idle(page);
    await page.waitForFunction(() => hashdemo.screen().rows[3].startsWith('Question'));
    rows = await rowsOf(page);
    assert.equal(rows[3], 'Question 2/10: bucket 8 holds Gáspárné Timkó Gabriella/Chák Gábor.');
    assert.equal(rows[5], '> 2');
    assert.equal(await page.textContent('#quiz span'), 'The quiz');
    assert.equal(await page.textContent('.seed'), 'Seed: 162');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('fits a phone upright and sideways with its seed and New round, the keyboard up for answers', async () => {
    for (const [width, height] of [
      [390, 844],
      [844, 390],
    ]) {
      const page = await openPage('#quiz=4294967295', { viewport: { width, height }, isMobile: true, hasTouch: true });
      const fit = await page.evaluate(() => {
        const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
        return {
          scrollWidth: document.documentElement.scrollWidth,
          lastRow: box('#rows > div:last-child'),
          newRound: box('#new-round'),
          next: box('#next'),
          inputMode: document.getElementById('keys').inputMode,
        };
      });
      const label = `${width}x${height}`;
      assert.ok(fit.scrollWidth <= width, `${label}: no sideways scrolling`);
      for (const name of ['lastRow', 'newRound', 'next']) assert.ok(fit[name].bottom <= height, `${label}: ${name} in the height`);
      assert.equal(fit.inputMode, 'text');
      assert.equal(await page.textContent('#seed'), '4294967295');
      await page.tap('#new-round');
      await page.waitForFunction(() => hashdemo.state().seed !== 4294967295);
      await page.context().close();
    }
  });

  test('the quiz by its access key; New round draws a seed that gives its round again, Restart keeps it', async () => {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    await page.goto(session.url);
    await page.waitForFunction(() => hashdemo.state().idle);
    assert.equal(await page.isHidden('#quiz-round'), true);
    await page.keyboard.press('Alt+z');
    await idle(page);
    const first = (await page.evaluate(() => hashdemo.state())).seed;
    assert.equal(await page.isHidden('#picture'), true, 'no picture of the table the learner works out');
    assert.equal(await page.isDisabled('#transcript'), true);
    await page.keyboard.press('Alt+j');
    await page.waitForFunction((seed) => hashdemo.state().seed !== seed, first);
    await idle(page);
    const { seed } = await page.evaluate(() => hashdemo.state());
    assert.ok(Number.isInteger(seed) && seed >= 0 && seed < 2 ** 32, String(seed));
    assert.equal(await page.textContent('#seed'), String(seed));
    assert.equal(new URL(page.url()).hash, `#quiz=${seed}`);
    const rows = await rowsOf(page);
    assert.equal(rows[2], ` Kezdőérték: ${seed} (a --seed ${seed} ugyanezeket a kérdéseket adja)`);
    if (existsSync(NATIVE)) {
      const native = transcriptOf('hu', seed, '', null).slice(1).split('\n');
      assert.deepEqual(rows.slice(0, 7), native.slice(0, 7), 'the native program has the same round');
    }
    await page.keyboard.type('3\r');
    await page.waitForFunction(() => hashdemo.state().keys.length === 2);
    await page.keyboard.press('Alt+r');
    await page.waitForFunction(() => hashdemo.state().keys.length === 0);
    await idle(page);
    assert.deepEqual(await rowsOf(page), rows);
    // A link whose seed is no seed gets a round of its own.
    await page.goto(session.url + '#quiz=12x');
    await page.waitForFunction(() => hashdemo.state().program === 'quiz' && hashdemo.state().idle);
    assert.match(new URL(page.url()).hash, /^#quiz=\d+$/);
    await context.close();
  });
});
