// The README's two screenshots, made again:
//   node web/tools/screenshots.mjs
// doc/images/page.png: the built page (build-web/site/, scripts/web.sh) in
// headless Chromium, the English lab after a few commands, the table's
// picture beside the screen. doc/images/terminal.png: the English run on an
// 80x25 terminal (tmux, with build/hashdemo of scripts/run.sh) at a wait of
// its searches, the terminal's text as tmux captures it, drawn in the page's
// font. Both made small: a palette of few colours (pngquant, when there).
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { ROOT, SITE, startBrowser } from './browser.mjs';

const IMAGES = path.join(ROOT, 'doc/images');
const SEARCH_WAIT = 24;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The English run in tmux, turned to the wait given; its screen as text.
async function terminalText() {
  const socket = `hashdemo-shots-${process.pid}`;
  const tmux = (...args) => execFileSync('tmux', ['-L', socket, ...args], { encoding: 'utf8' });
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'hashdemo-shots-'));
  try {
    tmux('new-session', '-d', '-s', 'run', '-x', '80', '-y', '25', '-c', scratch,
      `LC_ALL=C.UTF-8 ${path.join(ROOT, 'build/hashdemo')} --lang en`);
    await sleep(500);
    for (let wait = 1; wait < SEARCH_WAIT; wait++) {
      tmux('send-keys', '-t', 'run', 'Space');
      await sleep(100);
    }
    await sleep(500);
    return tmux('capture-pane', '-p', '-t', 'run');
  } finally {
    spawnSync('tmux', ['-L', socket, 'kill-server']);
    rmSync(scratch, { recursive: true, force: true });
  }
}

function small(file) {
  const quantized = spawnSync('pngquant', ['--force', '--skip-if-larger', '--output', file, '16', '--', file]);
  if (quantized.error) console.error('pngquant is not there: the images stay full colour');
}

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

mkdirSync(IMAGES, { recursive: true });
const session = await startBrowser();
try {
  const page = await session.browser.newPage({ viewport: { width: 1180, height: 640 } });
  const lab = ['g 20', 'i Kiss Anna', 'f Nagy László'].map((line) => line + '\r').join('');
  await page.goto(`${session.url}#lab=${encodeURIComponent(lab)}&lang=en`);
  await page.waitForFunction(() => window.hashdemo?.state()?.idle && window.hashdemo.state().atWait);
  await page.screenshot({ path: path.join(IMAGES, 'page.png') });
  small(path.join(IMAGES, 'page.png'));

  const font = readFileSync(path.join(SITE, 'font/dejavu-sans-mono.css'), 'utf8');
  const rows = (await terminalText()).split('\n').slice(0, 25);
  const html = `<!DOCTYPE html><meta charset="utf-8"><style>${font}
    body { margin: 0; background: #1e1e1e; }
    pre { margin: 0; padding: 8px 10px; color: #e0e0e0; font: 14px/1.25 "DejaVu Sans Mono"; width: 80ch; }
    </style><pre>${escape(rows.join('\n'))}</pre>`;
  const terminal = await session.browser.newPage({ viewport: { width: 800, height: 200 } });
  await terminal.setContent(html);
  await terminal.evaluate(() => document.fonts.ready);
  await terminal.locator('pre').screenshot({ path: path.join(IMAGES, 'terminal.png') });
  small(path.join(IMAGES, 'terminal.png'));
} finally {
  await session.close();
}
console.log(`made ${path.join(IMAGES, 'page.png')} and terminal.png`);
