// The program comes as two editions: the standard run alone, which the page
// loads for the run, and the whole program (the lab, the quiz, finding the
// fault and predict mode besides), loaded when a run of one of those is
// first started. A learner who came for the run waits for the run's code
// only. An edition is two scripts: its WebAssembly as text, compiled in the
// background from the moment the script runs (wasm.js), and Emscripten's
// factory of its instances. Scripts, not fetches, so that the page works
// opened from disk too; the page made one file has both editions inline.
var hashdemoEditions = (function () {
  'use strict';

  const EDITIONS = {
    standard: { scripts: ['hashdemo-standard-wasm.js', 'hashdemo-standard.js'], factory: 'createHashdemoStandard' },
    whole: { scripts: ['hashdemo-wasm.js', 'hashdemo.js'], factory: 'createHashdemo' },
  };
  const loading = {};

  function editionOf(programName) {
    return programName === 'standard' ? 'standard' : 'whole';
  }

  // { module: the promise of the compiled module (null without WebAssembly),
  // factory }, or null while its scripts have not both run.
  function present(edition) {
    const module = window.hashdemoWasm?.[edition];
    const factory = window[EDITIONS[edition].factory];
    return module !== undefined && typeof factory === 'function' ? { module, factory } : null;
  }

  // The edition of a program, loaded once; rejected when a script of it did
  // not load, and then tried again at the next call.
  function load(edition) {
    loading[edition] ??= (present(edition) ? Promise.resolve() : hashdemoTexts.loadInTurn(EDITIONS[edition].scripts))
      .then(() => present(edition) ?? Promise.reject(new Error(`the ${edition} edition did not load`)))
      .catch((error) => {
        delete loading[edition];
        throw error;
      });
    return loading[edition];
  }

  // Whether the edition's scripts have both come and run.
  function loaded(edition) {
    return present(edition) !== null;
  }

  // The edition the address asks for, loaded from now on, while the page is
  // parsed and shown; page.js sets the page up once it has come.
  const addressed = load(hashdemoTexts.startsBesideTheRun(hashdemoTexts.addressParameters()) ? 'whole' : 'standard');
  addressed.catch(() => {});

  return { editionOf, load, loaded, addressed };
})();
