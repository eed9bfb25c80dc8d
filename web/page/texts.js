// The page's languages, the texts that index.html shows before any program
// runs, and the language the page is in: the address's (lang=),
// else the one last chosen, else Hungarian. Loaded first in the page's body,
// before any of it is shown, and shown where index.html ends, so that the
// page is in its language from its first paint; page.js shows them again
// when the language changes. Hungarian is also index.html's own, for a browser without
// scripts.
var hashdemoTexts = (function () {
  'use strict';

  const LANGUAGE_KEY = 'hashdemo-language';
  // The languages in the order their buttons stand, each one file of texts
  // (texts/hu.js, texts/en.js), which come before this one.
  const LANGUAGES = Object.keys(hashdemoLanguages);
  const TEXTS = Object.fromEntries(LANGUAGES.map((name) => [name, hashdemoLanguages[name].page]));

  // The address's parameters: from its query and its fragment, the
  // fragment's taking precedence. A lang= that names no language of the
  // page is left out, as if it were not there.
  function addressParameters() {
    const parameters = new URLSearchParams();
    const given = [...new URLSearchParams(location.search), ...new URLSearchParams(location.hash.slice(1))];
    for (const [name, value] of given) {
      if (name !== 'lang' || LANGUAGES.includes(value)) parameters.set(name, value);
    }
    return parameters;
  }

  // Whether the address starts a run beside the standard run (the lab, a
  // quiz, finding the fault, predict mode), as address.js reads it: no first
  // screen of the standard run then, and the whole program to load.
  function startsBesideTheRun(parameters) {
    return ['quiz', 'fault', 'predict', 'lab'].some((name) => parameters.has(name));
  }

  // Kept for the next visit, where the browser keeps anything.
  function remember(chosen) {
    try {
      localStorage.setItem(LANGUAGE_KEY, chosen);
    } catch {}
  }

  function choose() {
    const asked = addressParameters().get('lang');
    if (LANGUAGES.includes(asked)) {
      remember(asked);
      return asked;
    }
    try {
      const kept = localStorage.getItem(LANGUAGE_KEY);
      if (LANGUAGES.includes(kept)) return kept;
    } catch {}
    return 'hu';
  }

  // The texts in `language`: each element's with a data-text (its text) or a
  // data-label (its aria-label), the title, and which language button is
  // pressed.
  function show(language) {
    const texts = TEXTS[language];
    document.documentElement.lang = language;
    document.title = texts.title;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = texts[node.dataset.text];
    for (const node of document.querySelectorAll('[data-label]')) node.setAttribute('aria-label', texts[node.dataset.label]);
    for (const name of LANGUAGES) {
      document.getElementById('lang-' + name).setAttribute('aria-pressed', String(name === language));
    }
  }

  // The page as it is first shown: until page.js runs, the status line says
  // that the program is loading. Where the address asks for the standard
  // run's start, its first screen is shown at once (the run is the same every
  // time: the screen the program will show, from its record), and the keys
  // typed before the program has come are kept for it (`early`).
  const early = [];
  // The rows of the first screen shown, or null.
  let firstShown = null;
  function showFirst() {
    show(language);
    document.getElementById('status').textContent = TEXTS[language].loading;
    const parameters = addressParameters();
    const start = !startsBesideTheRun(parameters) && [null, '1'].includes(parameters.get('wait'));
    const first = typeof hashdemoFirstScreens === 'object' && hashdemoFirstScreens[language];
    if (!start || !first) return;
    const rows = document.getElementById('rows');
    for (const line of first.rows) rows.appendChild(document.createElement('div')).textContent = line;
    firstShown = first.rows.slice();
    const cursor = document.getElementById('cursor');
    cursor.style.setProperty('--row', first.row);
    cursor.style.setProperty('--column', first.column);
    cursor.hidden = false;
    // For the benchmark: the first screen painted, once its font is there.
    performance.mark('hashdemo-frame');
    document.fonts.load('16px "DejaVu Sans Mono"').finally(() =>
      requestAnimationFrame(() => performance.mark('hashdemo-painted')),
    );
    window.addEventListener('keydown', keepEarly, true);
  }
  // Scripts fetched from now on and run in the order given, each as soon as
  // it has come (scripts, not fetches, so that the page works opened from disk
  // too); resolves once all have run, rejects when one did not load. The
  // page's own scripts are loaded so once the first screen is shown: fetched
  // from the start, as deferred scripts are, they would share a slow link
  // with what that screen needs. The page made one file has them inline.
  function loadInTurn(sources) {
    return Promise.all(
      sources.map(
        (source) =>
          new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = source;
            script.async = false;
            script.onload = resolve;
            script.onerror = reject;
            document.head.append(script);
          }),
      ),
    );
  }
  function keepEarly(event) {
    if (event.altKey || event.metaKey || event.isComposing) return;
    const { key, code, ctrlKey, shiftKey } = event;
    early.push({ key, code, ctrlKey, shiftKey, altKey: false, metaKey: false, isComposing: false });
  }
  // The keys kept before the program came; from here on page.js takes them.
  function takeEarly() {
    window.removeEventListener('keydown', keepEarly, true);
    return early.splice(0);
  }

  const language = choose();
  // At once, before anything of the page is shown.
  document.documentElement.lang = language;
  // Every text of the page in `language`, by part (page, run, picture, ...).
  const of = (name) => hashdemoLanguages[name];
  return {
    TEXTS, LANGUAGES, language, addressParameters, startsBesideTheRun, remember, show, showFirst, loadInTurn, of,
    takeEarly,
    firstShown: () => firstShown,
  };
})();
