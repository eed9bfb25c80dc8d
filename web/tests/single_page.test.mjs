// The page as one file: a script's text goes in as it is, whatever it holds
// (the WebAssembly's text holds any character, "$&" and "$'" among them).
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { singlePage } from '../tools/single_page.mjs';

test("a script's $ patterns reach the page as they are", () => {
  const site = mkdtempSync(path.join(tmpdir(), 'hashdemo-single-'));
  try {
    const text = "var s = 'a$&b$'c$`d$1e$$f';";
    writeFileSync(path.join(site, 'index.html'),
      '<!DOCTYPE html>\n<html>\n<head>\n</head>\n<body>\n' +
      '<script>shown(); hashdemoTexts.loadInTurn(["one.js"]);</script>\n</body>\n</html>\n');
    writeFileSync(path.join(site, 'one.js'), text + '\n');
    const html = singlePage(site, 'version $& 1', []);
    assert.ok(html.includes(`<script>\n${text}\n</script>`), html);
    assert.ok(html.includes('version $& 1'), html);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});
