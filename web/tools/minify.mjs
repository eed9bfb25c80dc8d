// The page's scripts as they are sent: each file of the built site named on
// the command line rewritten in place without its comments and blanks, its
// local names shortened (names at the top of a file stay, as the scripts of
// the page share them). The sources in web/page/ stay as they are written.
//   node minify.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import { minify } from 'terser';

const files = process.argv.slice(2);
if (!files.length) {
  console.error('usage: node minify.mjs FILE...');
  process.exit(2);
}
for (const file of files) {
  const { code } = await minify(readFileSync(file, 'utf8'), {
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  writeFileSync(file, code + '\n');
}
