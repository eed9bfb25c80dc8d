// The program's WebAssembly as the text of one JavaScript string, for
// hashdemo-wasm.js: byte b is the character b + 1 (255 the character 0), so
// that most of the file is one byte a character and a gzip of it is nearly
// as small as one of the binary (base64 would be a third larger). The few
// characters a string or an inline script cannot hold as they are (NUL, the
// line ends, the quote, the backslash, "<") are escapes.
//   node wasm_text.mjs WASM   writes the string, quotes included, to standard output
import { readFileSync } from 'node:fs';

const ESCAPED = new Set([0x00, 0x0a, 0x0d, 0x27, 0x5c, 0x3c]);

export function wasmText(bytes) {
  let text = "'";
  for (const byte of bytes) {
    const code = (byte + 1) & 0xff;
    text += ESCAPED.has(code) ? `\\x${code.toString(16).padStart(2, '0')}` : String.fromCharCode(code);
  }
  return text + "'";
}

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: node wasm_text.mjs WASM');
  process.exit(2);
}
process.stdout.write(wasmText(readFileSync(file)));
