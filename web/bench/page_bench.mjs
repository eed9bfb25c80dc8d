// What the page costs, beside a page that loads xterm.js alone and writes the
// same screens: the bytes of its files, the time from navigation to the first
// screen (on this machine's loopback and on a slow link) and from a key press
// to the next screen, in headless Chromium; and the lab's heavy steps: the
// cost curve of 100,003 slots (every point and strategy, its chart drawn) and
// 1,000 names put through a design and its twin, step by step.
//   node page_bench.mjs [LOADS] [KEYS] [SLOW_LOADS]
// Both pages carry the same font, served by the same server; the screens of
// the plain page are those the page showed, recorded from it, each written
// to xterm.js whole.
import { mkdirSync, readFileSync, writeFileSync, cpSync, rmSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { ROOT, SITE, startBrowser } from '../tools/browser.mjs';

const LOADS = Number(process.argv[2] || 15);
const KEYS = Number(process.argv[3] || 30);
const SLOW_LOADS = Number(process.argv[4] || 5);
// The slow link: 1.6 Mbit/s each way, 150 ms latency, as Chromium's network
// emulation gives it.
const SLOW_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const WAITS = 65;
const PLAIN = path.join(ROOT, 'build-web/bench-plain');
const XTERM = path.join(ROOT, 'web/node_modules/@xterm/xterm');
// The page's own files: everything but the font.
const THIRD_PARTY = /^font\//;
// The scripts of the whole program's edition, which the standard run's page
// does not load.
const WHOLE_PROGRAM = ['hashdemo-wasm.js', 'hashdemo.js'];
// The plain page's view: 80 x 25 cells of the font, as the page's screen.
const VIEW_OPTIONS = {
  cols: 80,
  rows: 25,
  scrollback: 0,
  fontFamily: '"DejaVu Sans Mono", monospace',
  fontSize: 16,
  lineHeight: 1.2,
  cursorBlink: false,
  theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
};

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// When the next frame after `since` (ms from navigation) was painted, or
// with `mark` 'hashdemo-frame' taken in by the view (which paints it in the
// next animation frame).
function paintedAfter(page, since, mark = 'hashdemo-painted') {
  return page
    .waitForFunction(
      ([after, name]) => {
        const entry = performance.getEntriesByName(name).find((candidate) => candidate.startTime > after);
        return entry && entry.startTime;
      },
      [since, mark],
      { polling: 'raf', timeout: 10000 },
    )
    .then((handle) => handle.jsonValue());
}

// Presses a key when the page is ready for it; the time from the key's event
// to the next screen taken in (by the page's rows, or by xterm.js). Not to
// its paint: that waits for the next animation frame, up to 17 ms more on
// both pages alike, which would only add noise to the comparison.
async function keyToScreen(page, ready) {
  await page.waitForFunction(ready, null, { timeout: 10000 });
  await page.evaluate(() => {
    window.lastKeyDown = null;
    window.addEventListener('keydown', (event) => (window.lastKeyDown ??= event.timeStamp), { capture: true, once: true });
  });
  await page.keyboard.press('x');
  const down = await page.waitForFunction(() => window.lastKeyDown).then((handle) => handle.jsonValue());
  return (await paintedAfter(page, down, 'hashdemo-frame')) - down;
}

// The layout shift of a load on the slow link in a window of `viewport`:
// the sum of the shifts no input caused, up to 0.5 s after the first screen.
async function slowShift(browser, url, viewport) {
  const context = await browser.newContext(viewport);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.layoutShift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layoutShift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_LINK);
  await page.goto(url);
  await paintedAfter(page, 0);
  await page.waitForTimeout(500);
  const shift = await page.evaluate(() => window.layoutShift);
  await context.close();
  return shift;
}
const SHIFT_WINDOWS = {
  '1366x768': { viewport: { width: 1366, height: 768 } },
  '390x844': { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
};

// Loads each target's page in a fresh context LOADS times, then presses KEYS
// keys on each, taking the targets in turn so that a change in the machine's
// load falls on both alike.
async function measure(browser, targets) {
  for (const target of targets) {
    target.firstScreens = [];
    target.slowScreens = [];
    target.slowReady = [];
    target.slowLab = [];
    target.keys = [];
    target.loaded = new Set();
  }
  for (let i = 0; i < LOADS; i++) {
    for (const target of targets) {
      const context = await browser.newContext();
      const page = await context.newPage();
      page.on('request', (request) => target.loaded.add(request.url()));
      await page.goto(target.url);
      target.firstScreens.push(await paintedAfter(page, 0));
      await context.close();
    }
  }
  for (let i = 0; i < SLOW_LOADS; i++) {
    for (const target of targets) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', SLOW_LINK);
      let transferred = 0;
      cdp.on('Network.loadingFinished', (event) => (transferred += event.encodedDataLength));
      await page.goto(target.url);
      target.slowScreens.push(await paintedAfter(page, 0));
      if (target.takesKeys) {
        await page.waitForFunction(target.takesKeys, null, { polling: 'raf', timeout: 20000 });
        target.slowReady.push(await page.evaluate(() => performance.now()));
      }
      target.transferred = transferred;
      if (target.opensLab) {
        // The lab opened at once: the whole program comes over the same link.
        const clicked = await page.evaluate(() => {
          const now = performance.now();
          document.getElementById('lab').click();
          return now;
        });
        await page.waitForFunction(target.opensLab, null, { polling: 'raf', timeout: 30000 });
        target.slowLab.push((await page.evaluate(() => performance.now())) - clicked);
      }
      await context.close();
    }
  }
  for (const target of targets) {
    target.context = await browser.newContext();
    target.page = await target.context.newPage();
    await target.page.goto(target.url);
    await paintedAfter(target.page, 0);
  }
  for (let i = 0; i < KEYS; i++) {
    for (const target of targets) target.keys.push(await keyToScreen(target.page, target.ready));
  }
  for (const target of targets) {
    if (target.goBack) target.back = await target.goBack(target.page);
    await target.context.close();
    target.firstScreen = median(target.firstScreens);
    target.slowScreen = median(target.slowScreens);
    target.key = median(target.keys);
  }
}

// Previous page from the last wait: the run replayed from its start to the
// wait before it, until that screen is painted (median of a few).
async function previousFromLastWait(page) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    await page.evaluate((waits) => {
      const wait = hashdemo.state().wait;
      hashdemo.start('standard', Array(waits - 1).fill(120));
    }, WAITS);
    await page.waitForFunction((w) => hashdemo.state().idle && hashdemo.state().wait === w, WAITS);
    const clicked = await page.evaluate(() => {
      const now = performance.now();
      document.getElementById('previous').click();
      return now;
    });
    times.push((await paintedAfter(page, clicked)) - clicked);
  }
  return median(times);
}

// The screens the page shows: the first, and those after KEYS key presses,
// each as a frame that paints a terminal whole.
async function recordFrames(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  const frames = [];
  for (let wait = 1; wait <= KEYS + 1; wait++) {
    await page.waitForFunction((w) => window.hashdemo && hashdemo.state().idle && hashdemo.state().wait === w, wait);
    const { rows, cursor } = await page.evaluate(() => hashdemo.screen());
    frames.push('\x1b[?7l\x1b[H\x1b[2J' + rows.join('\r\n') + `\x1b[${cursor[0]};${cursor[1]}H`);
    await page.keyboard.press('x');
  }
  await page.close();
  return frames;
}

// The yardstick: xterm.js and the font, one frame written at load and the
// next one at each key press.
function writePlainPage(frames) {
  rmSync(PLAIN, { recursive: true, force: true });
  mkdirSync(path.join(PLAIN, 'xterm'), { recursive: true });
  cpSync(path.join(XTERM, 'lib/xterm.js'), path.join(PLAIN, 'xterm/xterm.js'));
  cpSync(path.join(XTERM, 'css/xterm.css'), path.join(PLAIN, 'xterm/xterm.css'));
  cpSync(path.join(SITE, 'font'), path.join(PLAIN, 'font'), { recursive: true });
  writeFileSync(
    path.join(PLAIN, 'index.html'),
    `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>xterm.js alone</title>
<link rel="stylesheet" href="xterm/xterm.css">
<link rel="stylesheet" href="font/dejavu-sans-mono.css">
</head><body><div id="screen"></div>
<script src="xterm/xterm.js"></script>
<script>
const frames = ${JSON.stringify(frames)};
const term = new Terminal(${JSON.stringify(VIEW_OPTIONS)});
let next = 0;
let pending = 0;
const show = () => {
  pending++;
  term.write(frames[next++], () => {
    pending--;
    performance.mark('hashdemo-frame');
    requestAnimationFrame(() => performance.mark('hashdemo-painted'));
  });
};
window.plainReady = () => pending === 0;
document.fonts.load('16px "DejaVu Sans Mono"').finally(() => {
  term.open(document.getElementById('screen'));
  show();
  term.focus();
  term.onData(show);
});
</script></body></html>
`,
  );
}

// Raw and gzipped bytes of the files under `root` that `urls` name.
function bytesOf(root, base, urls, filter) {
  let raw = 0;
  let gzip = 0;
  for (const url of urls) {
    if (!url.startsWith(base)) continue;
    let file = decodeURIComponent(url.slice(base.length).split(/[?#]/)[0]) || 'index.html';
    if (!filter(file)) continue;
    const data = readFileSync(path.join(root, file));
    raw += data.length;
    gzip += gzipSync(data, { level: 9 }).length;
  }
  return { raw, gzip };
}

// The lab's steps: from the key that ends a command line or turns a page to
// the next screen painted, the picture beside it drawn (it is drawn in the
// same task as the screen, before that frame).
async function labFigures(browser, url) {
  const page = await (await browser.newContext({ viewport: { width: 1366, height: 768 } })).newPage();
  await page.goto(url + '#lab=&lang=en');
  const idle = () => page.waitForFunction(() => window.hashdemo && hashdemo.state().idle && hashdemo.state().atWait, null, { timeout: 60000 });
  const step = async (key) => {
    await idle();
    const down = await page.evaluate(() => {
      window.lastKeyDown = null;
      window.addEventListener('keydown', (event) => (window.lastKeyDown ??= event.timeStamp), { capture: true, once: true });
      return performance.now();
    });
    await page.keyboard.press(key);
    const at = await page.waitForFunction(() => window.lastKeyDown).then((handle) => handle.jsonValue());
    const painted = await paintedAfter(page, Math.max(at, down));
    await idle();
    return painted - at;
  };
  const atPageWait = () => page.evaluate(() => hashdemo.screen().rows[24] === '-- More: any key --');
  // A command line: typed, then Enter timed, then its pages turned (each
  // turn timed too).
  const command = async (line) => {
    await idle();
    await page.keyboard.type(line);
    const times = [await step('Enter')];
    while (await atPageWait()) times.push(await step(' '));
    return times;
  };
  const sweeps = [];
  for (let i = 0; i < 3; i++) sweeps.push((await command('k 100003'))[0]);
  await command('s 1000');
  await command('t linear');
  const steps = [];
  for (let i = 0; i < 10; i++) steps.push(...(await command('g 100')));
  const names = await page.evaluate(() => document.querySelectorAll('#twin-table [data-name]').length);
  const single = [];
  for (const name of ['Kiss Anna', 'Kiss Nana', 'Siks Anna', 'Nagy Anna', 'Nagy Ilona']) single.push((await command(`i ${name}`))[0]);
  await page.context().close();
  return { sweep: median(sweeps), steps, names, single: median(single) };
}

const session = await startBrowser();
try {
  writePlainPage(await recordFrames(session.browser, session.url));
  const { serve } = await import('../tools/serve.mjs');
  const plainServer = await serve(PLAIN);
  const pageFigures = {
    url: session.url,
    ready: () => window.hashdemo.state().idle,
    takesKeys: () => window.hashdemo && window.hashdemo.state().idle,
    opensLab: () => hashdemo.state().program === 'lab' && hashdemo.state().idle,
    goBack: previousFromLastWait,
  };
  const plainFigures = { url: plainServer.url, ready: () => window.plainReady && window.plainReady() };
  await measure(session.browser, [pageFigures, plainFigures]);
  plainServer.server.close();
  const shifts = {};
  for (const [name, options] of Object.entries(SHIFT_WINDOWS)) {
    const values = [];
    for (let i = 0; i < SLOW_LOADS; i++) values.push(await slowShift(session.browser, session.url, options));
    shifts[name] = median(values);
  }

  const lab = await labFigures(session.browser, session.url);

  const own = bytesOf(SITE, session.url, pageFigures.loaded, (file) => !THIRD_PARTY.test(file));
  const all = bytesOf(SITE, session.url, pageFigures.loaded, () => true);
  const whole = bytesOf(SITE, session.url, WHOLE_PROGRAM.map((file) => session.url + file), () => true);
  const plainAll = bytesOf(PLAIN, plainServer.url, plainFigures.loaded, () => true);
  const kb = (n) => (n / 1000).toFixed(1) + ' KB';
  const ms = (n) => n.toFixed(1) + ' ms';
  const rows = [
    ['Figure', 'page', 'xterm.js alone', 'compared', 'goal'],
    ['own files, raw', kb(own.raw), '', '', ''],
    ['own files, gzipped', kb(own.gzip), '', '', '< 150 KB'],
    [
      '  then the whole program, when the lab, a quiz, finding the fault or predict mode is first opened, gzipped',
      kb(whole.gzip),
      '',
      '',
      '',
    ],
    ['everything loaded, raw', kb(all.raw), kb(plainAll.raw), '', ''],
    ['everything loaded, gzipped', kb(all.gzip), kb(plainAll.gzip), '', ''],
    [
      `navigation to first screen (median of ${LOADS})`,
      ms(pageFigures.firstScreen),
      ms(plainFigures.firstScreen),
      (pageFigures.firstScreen / plainFigures.firstScreen).toFixed(2) + 'x',
      '<= 1.3x',
    ],
    ['transferred on a first load (compressed)', kb(pageFigures.transferred), kb(plainFigures.transferred), '', ''],
    [
      `first screen on 1.6 Mbit/s, 150 ms (median of ${SLOW_LOADS})`,
      ms(pageFigures.slowScreen),
      ms(plainFigures.slowScreen),
      (pageFigures.slowScreen / plainFigures.slowScreen).toFixed(2) + 'x',
      '<= 600 ms',
    ],
    [
      `the program taking keys on that link (median of ${SLOW_LOADS})`,
      ms(median(pageFigures.slowReady)),
      '',
      '',
      '',
    ],
    [
      `the lab opened on that link, the whole program loaded: its button to the lab's first screen (median of ${SLOW_LOADS})`,
      ms(median(pageFigures.slowLab)),
      '',
      '',
      '',
    ],
    [
      `key press to next screen (median of ${KEYS})`,
      ms(pageFigures.key),
      ms(plainFigures.key),
      (pageFigures.key >= plainFigures.key ? '+' : '') + ms(pageFigures.key - plainFigures.key),
      '<= +2 ms',
    ],
    [`Previous page at wait ${WAITS} (median of 5)`, ms(pageFigures.back), '', '', ''],
    ...Object.entries(shifts).map(([name, value]) => [
      `layout shift on the slow link, ${name} (median of ${SLOW_LOADS})`,
      value.toFixed(3),
      '',
      '',
      '< 0.1',
    ]),
    ['the lab: k 100003, Enter to its first page painted, chart drawn (median of 3)', ms(lab.sweep), '', '', '< 1000 ms'],
    [
      `the lab: g 100 ten times with a twin (chaining in 1000 buckets beside linear probing in 1000 slots), ${lab.names} names, ` +
        `${lab.steps.length} steps (a page each): all their time, per name`,
      ms(lab.steps.reduce((sum, time) => sum + time, 0) / 1000),
      '',
      '',
      '',
    ],
    ['  median step', ms(median(lab.steps)), '', '', ''],
    ['  95th percentile step', ms(lab.steps.slice().sort((a, b) => a - b)[Math.floor(lab.steps.length * 0.95)]), '', '', '< 100 ms'],
    ['  the step that took longest', ms(Math.max(...lab.steps)), '', '', ''],
    ['the lab: i NAME with the twin at 1000 names, Enter to painted (median of 5)', ms(lab.single), '', '', '< 100 ms'],
  ];
  const widths = rows[0].map((_, column) => Math.max(...rows.map((row) => row[column].length)));
  for (const row of rows) console.log(row.map((cell, column) => (column ? cell.padStart(widths[column]) : cell.padEnd(widths[column]))).join('  '));
} finally {
  await session.close();
}
