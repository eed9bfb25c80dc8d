// The program's WebAssembly (hashdemo.wasm, held as base64 text so that a page
// opened from disk loads it too), compiled in the background from the moment
// this script runs, while the rest of the page loads; page.js makes every
// run's instance from the compiled module. Null in a browser without
// WebAssembly, which page.js then says.
var hashdemoWasm = (function (text) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') return null;
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  const compiled = WebAssembly.compile(bytes);
  // Seen by page.js; marked as handled here, so a failure is never uncaught.
  compiled.catch(() => {});
  return compiled;
})(
WASM
);
