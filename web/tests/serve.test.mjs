// The page's server: what it sends is compressed as the browser accepts, and
// is the file's bytes once undone.
import assert from 'node:assert/strict';
import { get } from 'node:http';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { SITE } from '../tools/browser.mjs';
import { serve } from '../tools/serve.mjs';

function fetchRaw(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('sends brotli, gzip or the file as it is, as the browser accepts', async () => {
  const { server, url } = await serve(SITE);
  try {
    const file = readFileSync(path.join(SITE, 'page.js'));
    for (const [accepted, encoding, undo] of [
      ['gzip, deflate, br', 'br', brotliDecompressSync],
      ['gzip, deflate', 'gzip', gunzipSync],
      ['br;q=0, gzip', 'gzip', gunzipSync],
      [null, undefined, (body) => body],
      ['identity', undefined, (body) => body],
    ]) {
      const { headers, body } = await fetchRaw(url + 'page.js', accepted);
      assert.equal(headers['content-encoding'], encoding, String(accepted));
      assert.equal(Number(headers['content-length']), body.length, String(accepted));
      assert.ok(undo(body).equals(file), `${accepted}: the file's bytes`);
      if (encoding) assert.ok(body.length < file.length / 2, `${accepted}: compressed`);
    }
  } finally {
    server.close();
  }
});
