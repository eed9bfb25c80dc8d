// The standard run's first screen in each language, from its checked-in
// screen record (which the program's own record of its run is held to), as
// a script for the page: the page shows it from its first paint, before the
// program has come, where the address asks for the run's start.
//   node first_screens.mjs   prints the script
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const RECORDS = { hu: 'standard_run.screens', en: 'standard_run_en.screens' };

function firstScreen(file) {
  const lines = readFileSync(path.join(ROOT, 'tests/data', file), 'utf8').split('\n');
  const at = lines.findIndex((line) => line.startsWith('=== wait 1 cursor '));
  if (at < 0) throw new Error(`${file}: no wait 1`);
  const [row, column] = /cursor (\d+),(\d+)$/.exec(lines[at]).slice(1).map(Number);
  return { rows: lines.slice(at + 1, at + 26), row: row - 1, column: column - 1 };
}

const screens = Object.fromEntries(Object.entries(RECORDS).map(([language, file]) => [language, firstScreen(file)]));
process.stdout.write(`var hashdemoFirstScreens = ${JSON.stringify(screens)};\n`);
