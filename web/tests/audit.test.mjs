// The page audited by axe-core (pinned in package.json) at phone, laptop and
// desktop sizes, in both languages, in each of its modes: the standard run's
// first screen and a wait in the middle of it, the lab with a workbench design
// and the quiz. Every rule of WCAG 2.1 A and AA that axe checks, none broken.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from '../tools/browser.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const SIZES = [
  { width: 390, height: 844 },
  { width: 844, height: 390 },
  { width: 1366, height: 768 },
  { width: 1920, height: 1080 },
];
const lab = (commands) => '#lab=' + encodeURIComponent(commands.map((line) => line + '\r').join(''));
// [name, address without lang=, the program that then waits, the
// explanations opened]
const MODES = {
  hu: [
    ['the first screen', '#wait=1', 'standard'],
    ['a wait mid-run', '#wait=40', 'standard'],
    ['the lab with a design', lab(['f Kiss Anna', 'f Nagy Béla Ödön Kristóf', 'm 30', 'e lineáris', 'k Kiss Anna']), 'lab'],
    ['the quiz', '#quiz=162', 'quiz'],
    ['the explanations opened', '#wait=1', 'standard', true],
    ['step mode mid-run', '#wait=40&step=3', 'standard'],
    ['step mode in the lab with a design', lab(['e lineáris', 'c összeg', 'm 7', 'f Kiss Anna', 'f Kiss Nana']) + '&step=3', 'lab'],
    ['the lab with a twin and the cost curve', lab(['m 11', 'e lineáris', 'p kettős 13', 'f Kiss Anna', 'd 50']), 'lab'],
  ],
  en: [
    ['the first screen', '#wait=1', 'standard'],
    ['a wait mid-run', '#wait=40', 'standard'],
    ['the lab with a design', lab(['i Kiss Anna', 'i Nagy Béla Ödön Kristóf', 's 30', 'c linear', 'f Kiss Anna']), 'lab'],
    ['the quiz', '#quiz=162', 'quiz'],
    ['the explanations opened', '#wait=1', 'standard', true],
    ['step mode mid-run', '#wait=40&step=3', 'standard'],
    ['step mode in the lab with a design', lab(['c linear', 'u sum', 's 7', 'i Kiss Anna', 'i Kiss Nana']) + '&step=3', 'lab'],
    ['the lab with a twin and the cost curve', lab(['s 11', 'c linear', 't double 13', 'i Kiss Anna', 'k 50']), 'lab'],
  ],
};

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// axe's violations, each as "rule: the elements it found".
async function audit(page) {
  await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => {
    const result = await axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).slice(0, 5).join(', ')}`);
  });
  return violations;
}

describe('the page audited by axe-core', () => {
  const runs = [];
  for (const language of ['hu', 'en']) {
    for (const mode of MODES[language]) runs.push([language, 'light', ...mode]);
    // The dark scheme in the modes that draw most.
    for (const mode of [...MODES[language].slice(1, 4), ...MODES[language].slice(5)]) runs.push([language, 'dark', ...mode]);
  }
  for (const [language, colorScheme, name, address, program, explanations] of runs) {
    {
      test(`${name} (${language}, ${colorScheme}), at every size`, async () => {
        const context = await session.browser.newContext({ colorScheme });
        const page = await context.newPage();
        const found = [];
        for (const viewport of SIZES) {
          await page.setViewportSize(viewport);
          await page.goto('about:blank');
          await page.goto(`${session.url}${address}&lang=${language}`);
          await page.waitForFunction(
            (wanted) => {
              const state = window.hashdemo && window.hashdemo.state();
              return state && state.program === wanted && state.idle;
            },
            program,
            { timeout: 20000 },
          );
          if (explanations) {
            await page.click('#explanations summary');
            await page.waitForSelector('#explanations-text h3');
          }
          for (const violation of await audit(page)) found.push(`${viewport.width}x${viewport.height} ${violation}`);
        }
        assert.deepEqual(found, []);
        await context.close();
      });
    }
  }
});
