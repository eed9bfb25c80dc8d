// Debian's Chromium, headless, driven by playwright-core (which never
// downloads a browser of its own), and the built page served on 127.0.0.1.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.HASHDEMO_SITE || path.join(ROOT, 'build-web/site');

// The browser named by CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to a Chromium binary)');
}

// Without the background services Chromium would try the network at start.
const FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-extensions',
];

export async function startBrowser() {
  // Chromium's sandbox cannot run as root; for anyone else it stays on.
  const chromiumSandbox = process.getuid?.() !== 0;
  const browser = await chromium.launch({ executablePath: findChromium(), args: FLAGS, chromiumSandbox });
  const { server, url } = await serve(SITE);
  return {
    browser,
    url,
    fileUrl: 'file://' + path.join(SITE, 'index.html'),
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// Every text the page's live region takes from now on (`listen`), and those
// taken since the last look (`heard`).
export function listen(page) {
  return page.evaluate(() => {
    window.announcements = [];
    new MutationObserver(() => {
      const text = document.getElementById('announce').textContent;
      if (text && text !== window.announcements.at(-1)) window.announcements.push(text);
    }).observe(document.getElementById('announce'), { childList: true, subtree: true, characterData: true });
  });
}
export const heard = (page) =>
  page.evaluate(() => {
    const said = window.announcements;
    window.announcements = [];
    return said;
  });
