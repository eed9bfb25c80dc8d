// Finding the fault in the page: the address #fault=N opens exercise N, each
// page as the native program writes it with the same answers, the answers
// typed by keyboard alone and their feedback said; the address holds the
// exercise and the keys, and one that names no exercise gets one drawn.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ROOT, atPageWait, heard, idleIn, listen, openIdle, rowsOf, startBrowser, transcriptPages } from '../tools/browser.mjs';

const data = (name) => path.join(ROOT, 'tests/data', name);

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const openPage = (hash) => openIdle(session, hash, 'fault');
const idle = (page) => idleIn(page, 'fault');

// The transcript's pages, each as the screen shows it at its wait.
const pagesOf = (transcript, more) => transcriptPages(transcript).map((rows) => atPageWait(rows.slice(0, 24), more));

const EXERCISES = [
  {
    language: 'en',
    hash: '#fault=3&lang=en',
    record: 'fault_3_en',
    more: '-- More: any key --',
    status: /Finding the fault is waiting for your answer/,
  },
  {
    language: 'hu',
    hash: '#fault=6',
    record: 'fault_6',
    more: '-- Tovább: egy billentyű --',
    status: /A hibakeresés a válaszára vár/,
  },
];

describe('finding the fault in the page', () => {
  for (const exercise of EXERCISES) {
    test(`${exercise.hash} is the exercise the native program gives, answered by keyboard (${exercise.language})`, async () => {
      const answers = readFileSync(data(`${exercise.record}.answers`), 'utf8').split('\n').filter(Boolean);
      const transcript = readFileSync(data(`${exercise.record}.transcript`), 'utf8');
      const pages = pagesOf(transcript, exercise.more);
      const page = await openPage(exercise.hash);
      await listen(page);
      // The steps' first page, said whole: the faulty table's narration is
      // what the learner reads.
      assert.deepEqual(await rowsOf(page), pages[0], 'the first page');
      assert.equal(await page.isVisible('#picture'), false, 'no picture beside the faulty table');
      let shown = 1;
      for (const answer of answers.slice(0, -1)) {
        // Turn the pages up to the question.
        while ((await rowsOf(page))[24] === exercise.more) {
          await page.keyboard.press(' ');
          await idle(page);
          const rows = await rowsOf(page);
          if (rows[24] === exercise.more) assert.deepEqual(rows, pages[shown], `page ${shown + 1}`);
          shown++;
        }
        assert.match(await page.textContent('#status'), exercise.status);
        await heard(page);
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
        await idle(page);
        const rows = await rowsOf(page);
        const echo = rows.lastIndexOf(`> ${answer}`);
        assert.ok(echo >= 0, rows.join('\n'));
        // The feedback (or the hint) is said, once.
        const said = await heard(page);
        assert.equal(said.length, 1, JSON.stringify(said));
        assert.ok(said[0].startsWith(rows[echo + 1].trim()), `"${said[0]}" after "${rows[echo + 1]}"`);
      }
      assert.equal(shown, pages.length, 'every page of the transcript shown');
      // The score on the screen as the native program has it, and the
      // question of another exercise waiting.
      const score = transcript.split('\n').find((line) => /^ (Eredmény|Score): /.test(line));
      assert.ok((await rowsOf(page)).includes(score), `the score "${score}"`);
      assert.match(new URL(page.url()).hash, new RegExp(`^${exercise.hash.split('&')[0]}&keys=`));
      // The address holds the answers: a reload is the same screen.
      const before = await rowsOf(page);
      await page.reload();
      await idle(page);
      assert.deepEqual(await rowsOf(page), before);
      assert.equal((await page.evaluate(() => hashdemo.state())).seed, Number(exercise.hash.match(/\d/)[0]));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('an address that names no exercise gets one drawn, 1 to 6, and shows it', async () => {
    const page = await openPage('#fault=9&lang=en');
    const { seed } = await page.evaluate(() => hashdemo.state());
    assert.ok(Number.isInteger(seed) && seed >= 1 && seed <= 6, String(seed));
    assert.equal((await rowsOf(page))[2], ` Exercise ${seed}/6 (--fault=${seed} gives it again)`);
    assert.equal(new URL(page.url()).hash, `#fault=${seed}&lang=en`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
