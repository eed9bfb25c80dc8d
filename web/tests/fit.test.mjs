// The page at the browser's zoom and on small phones, in a real browser: the
// screen's text grows with the zoom and the page never scrolls sideways (the
// screen may scroll inside itself); a long name wraps in the picture; Next
// page and the wait's status stay in view on a phone held sideways, in every
// mode.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from '../tools/browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const PHONE = { isMobile: true, hasTouch: true };
const LONG_NAME = 'Nagyszentmiklósiné Kovács Anna';

async function openAt(viewport, address, options = {}) {
  const context = await session.browser.newContext({ viewport, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(session.url + address);
  await page.waitForFunction(() => window.hashdemo && hashdemo.state().idle, null, { timeout: 20000 });
  return page;
}

// What the page shows where: its width beside the window's, the screen's
// font in device pixels, and the boxes of Next page and the status.
function measure(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return {
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth,
      innerHeight,
      font: parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) * devicePixelRatio,
      next: box('next'),
      status: box('status'),
    };
  });
}
const inView = (box, fit) => box.top >= 0 && box.bottom <= fit.innerHeight && box.left >= 0 && box.right <= fit.innerWidth;

describe('the page zoomed and on small screens', () => {
  test('the screen grows with the zoom of a 1366x768 window, and the page reflows down to 320 px', async () => {
    const fonts = [];
    for (const zoom of [1, 2, 4]) {
      const page = await openAt({ width: Math.round(1366 / zoom), height: Math.round(768 / zoom) }, '#wait=30', { deviceScaleFactor: zoom });
      const fit = await measure(page);
      const label = `${zoom * 100} %`;
      assert.ok(fit.scrollWidth <= fit.innerWidth, `${label}: no sideways scrolling (${fit.scrollWidth} in ${fit.innerWidth})`);
      assert.ok(inView(fit.next, fit), `${label}: Next page in the window ${JSON.stringify(fit.next)}`);
      fonts.push(fit.font);
      await page.context().close();
    }
    assert.ok(fonts[1] >= fonts[0] * 1.5, `200 %: the text ${fonts[1] / fonts[0]} times as large`);
    assert.ok(fonts[2] >= fonts[1], `400 %: the text no smaller than at 200 % (${fonts})`);
    const page = await openAt({ width: 320, height: 568 }, '#wait=30');
    const fit = await measure(page);
    assert.ok(fit.scrollWidth <= 320, `320 px wide: no sideways scrolling (${fit.scrollWidth})`);
    await page.context().close();
  });

  test('a long name wraps in the picture instead of widening the page', async () => {
    for (const [viewport, options] of [
      [{ width: 390, height: 844 }, PHONE],
      [{ width: 320, height: 568 }, PHONE],
    ]) {
      const page = await openAt(viewport, `#lab=${encodeURIComponent(`f ${LONG_NAME}\r`)}&lang=hu`, options);
      assert.ok((await page.textContent('#table')).includes(LONG_NAME));
      const fit = await measure(page);
      assert.ok(fit.scrollWidth <= viewport.width, `${viewport.width}: no sideways scrolling (${fit.scrollWidth})`);
      await page.context().close();
    }
    // The standard run's own names at the narrowest phone.
    const page = await openAt({ width: 320, height: 568 }, '#wait=end', PHONE);
    const fit = await measure(page);
    assert.ok(fit.scrollWidth <= 320, `the standard run's end: no sideways scrolling (${fit.scrollWidth})`);
    await page.context().close();
  });

  test('Next page and the status in view on a phone held sideways, in every mode', async () => {
    for (const [width, height] of [
      [568, 320],
      [667, 375],
      [740, 360],
    ]) {
      for (const address of ['#wait=3', '#lab=&lang=hu', '#quiz=162', '#quiz=162&lang=en']) {
        const page = await openAt({ width, height }, address, PHONE);
        const fit = await measure(page);
        const label = `${width}x${height} ${address}`;
        assert.ok(inView(fit.next, fit), `${label}: Next page ${JSON.stringify(fit.next)}`);
        assert.ok(inView(fit.status, fit), `${label}: the status ${JSON.stringify(fit.status)}`);
        assert.ok(fit.scrollWidth <= width, `${label}: no sideways scrolling`);
        await page.context().close();
      }
    }
  });
});

describe('the picture in view', () => {
  test("on a phone the last operation stands beside the status, Next page staying put", async () => {
    const page = await openAt({ width: 390, height: 844 }, '#wait=21', PHONE);
    // The listing's last page marks nothing: the brief is empty, its room kept.
    const empty = await page.evaluate(() => ({
      text: document.getElementById('beside-brief').textContent,
      next: document.getElementById('next').getBoundingClientRect().top,
    }));
    assert.equal(empty.text, '');
    await page.tap('#next');
    await page.waitForFunction(() => hashdemo.state().idle && hashdemo.state().wait === 22);
    assert.equal(await page.evaluate(() => document.getElementById('next').getBoundingClientRect().top), empty.next, 'Next page stays put');
    await page.goto(page.url().replace(/#.*/, '#wait=40'));
    await page.waitForFunction(() => hashdemo.state().idle && hashdemo.state().wait === 40);
    const brief = () => page.evaluate(() => {
      const box = document.getElementById('beside-brief').getBoundingClientRect();
      return { text: document.getElementById('beside-brief').textContent, visible: box.height > 0 && box.bottom <= innerHeight, next: document.getElementById('next').getBoundingClientRect().top };
    });
    const first = await brief();
    const operations = await page.evaluate(() => [...document.querySelectorAll('#table-operations li')].map((li) => li.textContent));
    assert.equal(first.text, operations.at(-1));
    assert.ok(first.visible, 'in view');
    await page.tap('#next');
    await page.waitForFunction(() => hashdemo.state().idle && hashdemo.state().wait === 41);
    const second = await brief();
    assert.notEqual(second.text, first.text);
    assert.equal(second.next, first.next, 'Next page where it was');
    // The hash panel's steps fit the phone's width.
    const hash = await page.evaluate(() => {
      const steps = document.querySelector('.hash-scroll');
      return { scrollWidth: steps.scrollWidth, clientWidth: steps.clientWidth };
    });
    assert.ok(hash.scrollWidth <= hash.clientWidth, JSON.stringify(hash));
    await page.context().close();
  });

  test('beside the screen on a laptop the buckets scroll to the one marked', async () => {
    // 100 names, then Ao into bucket 14 (0x41 XOR 0x6F = 46): far down the list.
    const page = await openAt({ width: 1366, height: 768 }, '#lab=&lang=hu');
    await page.click('#screen');
    for (const line of ['g 100', 'f Ao']) {
      await page.keyboard.type(line + '\r');
      // Its pages turned until the prompt is back.
      for (;;) {
        await page.waitForFunction(() => hashdemo.state().idle && hashdemo.state().atWait);
        if (await page.evaluate(() => hashdemo.state().atPrompt)) break;
        const { wait } = await page.evaluate(() => hashdemo.state());
        await page.keyboard.press('Enter');
        await page.waitForFunction((before) => hashdemo.state().wait > before, wait);
      }
    }
    const seen = await page.evaluate(() => {
      const table = document.getElementById('table');
      const marked = table.querySelector(':scope > [data-mark]');
      const frame = table.getBoundingClientRect();
      const box = marked.getBoundingClientRect();
      return {
        bucket: marked.getAttribute('data-bucket'),
        inFrame: box.top >= frame.top - 1 && box.bottom <= frame.bottom + 1,
        frameInWindow: frame.bottom <= innerHeight + 1,
      };
    });
    assert.deepEqual(seen, { bucket: '14', inFrame: true, frameInWindow: true });
    await page.context().close();
  });
});
