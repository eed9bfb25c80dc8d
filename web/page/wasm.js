// The WebAssembly of one of the program's editions (editions.js), held as
// text so that a page opened from disk loads it too: web/tools/wasm_text.mjs
// writes each byte as the character one above it. Compiled in the
// background from the moment this script runs, while the rest of the page
// loads; editions.js makes every run's instance from the compiled module.
// Null in a browser without WebAssembly, which page.js then says.
(self.hashdemoWasm ??= {})[
EDITION
] = (function (text) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') return null;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = (text.charCodeAt(i) + 255) & 0xff;
  const compiled = WebAssembly.compile(bytes);
  // Seen by page.js; marked as handled here, so a failure is never uncaught.
  compiled.catch(() => {});
  return compiled;
})(
WASM
);
