// The page's panel of explanations for learners: closed and not loaded at
// first, opened from the keyboard, in the page's language with its
// Hungarian words marked as such, and the keys that scroll it kept from the
// run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startBrowser } from '../tools/browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const state = (page) => page.evaluate(() => hashdemo.state());

for (const [language, address, other, said] of [
  ['hu', '', 'en', ['A hasítás kézzel: "Czipot Sándor"', 'a "Czipot Sándor" a 15. listába kerül']],
  ['en', '#lang=en', 'hu', ['The hash by hand: "Czipot Sándor"', '"Czipot Sándor" goes to bucket 15']],
]) {
  test(`the explanations in the page's language (${language}), opened from the keyboard`, async () => {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    const asked = [];
    page.on('request', (request) => /explanations-/.test(request.url()) && asked.push(request.url().split('/').pop()));
    await page.goto(session.url + address);
    await page.waitForFunction(() => window.hashdemo && hashdemo.state().idle);
    assert.equal(await page.getAttribute('#explanations', 'open'), null);
    assert.deepEqual(asked, [], 'nothing loaded before the panel is opened');

    // Tab from the screen reaches the panel's title; Enter opens it.
    for (let i = 0; i < 20 && (await page.evaluate(() => document.activeElement.tagName)) !== 'SUMMARY'; i++) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('Enter');
    await page.waitForSelector('#explanations-text h3');
    assert.deepEqual(asked, [`explanations-${language}.js`]);
    const panel = await page.evaluate(() => {
      const text = document.getElementById('explanations-text');
      const heading = [...text.querySelectorAll('h3')].find((node) => node.textContent.includes('Czipot'));
      const table = heading.nextElementSibling.nextElementSibling.querySelector('table');
      return {
        lang: text.lang,
        busy: text.getAttribute('aria-busy'),
        heading: heading.textContent,
        xor: [...table.rows[2].cells].map((cell) => cell.textContent),
        text: text.textContent,
        hungarian: [...text.querySelectorAll('[lang="hu"]')].map((node) => node.textContent),
      };
    });
    assert.equal(panel.lang, language);
    assert.equal(panel.busy, null);
    assert.equal(panel.heading, said[0]);
    assert.deepEqual(panel.xor.slice(-2), ['8D', 'FF']);
    assert.ok(panel.text.includes(said[1]), said[1]);
    if (language === 'en') {
      assert.ok(panel.hungarian.includes('Nagy László') && panel.hungarian.includes('Táblázat'), panel.hungarian.join('|'));
      assert.ok(!panel.hungarian.includes('bucket') && !panel.hungarian.includes('Hungarian'));
    } else {
      assert.deepEqual(panel.hungarian, []);
    }

    // Read with the keys that scroll: they stay with the page; a letter goes
    // to the run, as anywhere off the screen.
    await page.click('#explanations-text h3');
    for (const key of ['ArrowDown', 'PageDown', ' ', 'End']) await page.keyboard.press(key);
    assert.deepEqual((await state(page)).keys, []);
    await page.keyboard.press('x');
    await page.waitForFunction(() => hashdemo.state().idle && hashdemo.state().wait === 2);

    // The page's other language: the panel follows.
    await page.click(`#lang-${other}`);
    await page.waitForFunction((lang) => {
      const text = document.getElementById('explanations-text');
      return text.lang === lang && text.querySelector('h3');
    }, other);
    assert.equal(
      await page.textContent('#explanations-title'),
      other === 'en' ? 'Explanations for learners' : 'Magyarázatok tanulóknak',
    );
    await context.close();
  });
}

test('the explanations from disk (file://)', async () => {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(session.fileUrl);
  await page.click('#explanations summary');
  await page.waitForSelector('#explanations-text h3');
  assert.match(await page.textContent('#explanations-text'), /Czipot Sándor/);
  await context.close();
});

test('on a wide window the explanations stand under the screen, beside the picture, not under it', async () => {
  for (const [width, height] of [
    [1366, 768],
    [1920, 1080],
  ]) {
    const context = await session.browser.newContext({ viewport: { width, height } });
    const page = await context.newPage();
    await page.goto(session.url + '#wait=40');
    await page.waitForFunction(() => window.hashdemo && hashdemo.state().idle && hashdemo.state().wait === 40);
    const [summary, bar, picture] = await page.evaluate(() =>
      ['#explanations summary', '.wait-bar', '#picture'].map((selector) =>
        document.querySelector(selector).getBoundingClientRect().toJSON(),
      ),
    );
    const label = `${width}x${height}`;
    assert.ok(summary.top >= bar.bottom, `${label}: under the screen`);
    assert.ok(summary.right <= picture.left && summary.top < picture.bottom, `${label}: beside the picture`);
    await context.close();
  }
});

test('explanations that do not load say so, and load at the next opening', async () => {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.route('**/explanations-en.js', (route) => route.abort());
  await page.goto(session.url + '#lang=en');
  await page.click('#explanations summary');
  await page.waitForFunction(() => {
    const text = document.getElementById('explanations-text');
    return text.textContent === 'The explanations could not be loaded.' && !text.hasAttribute('aria-busy');
  });
  await page.unroute('**/explanations-en.js');
  await page.click('#explanations summary');
  await page.click('#explanations summary');
  await page.waitForSelector('#explanations-text h3');
  await context.close();
});
