// The program's WebAssembly (hashdemo.wasm, held as base64 text so that a page
// opened from disk loads it too), compiled in the background from the moment
// the page starts loading, while the rest of it loads; page.js makes every
// run's instance from the compiled module.
var hashdemoWasm = (function (text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return WebAssembly.compile(bytes);
})(
WASM
);
