// The panel of explanations for learners, in the page's language: the
// section of doc/explanations.md in that language, made HTML at build time
// (explanations-hu.js, explanations-en.js). The panel is closed at first;
// its text is loaded when it is first opened in a language, so that it
// costs the first screen nothing.
(function () {
  'use strict';

  const TEXTS = Object.fromEntries(hashdemoTexts.LANGUAGES.map((name) => [name, hashdemoTexts.of(name).explanations]));
  const panel = document.getElementById('explanations');
  const text = document.getElementById('explanations-text');
  const loading = {};
  // The language whose text the panel holds, or is loading.
  let shown = null;

  // The script that holds a language's text, loaded once (a script, not a
  // fetch, so that the page works opened from disk too); the page made one
  // file has the texts inline already.
  function load(language) {
    if (window.hashdemoExplanations?.[language]) return Promise.resolve();
    loading[language] ??= hashdemoTexts
      .loadInTurn([`explanations-${language}.js`])
      .then(() => (window.hashdemoExplanations?.[language] ? undefined : Promise.reject()));
    return loading[language];
  }

  function pageLanguage() {
    const lang = document.documentElement.lang;
    return hashdemoTexts.LANGUAGES.includes(lang) ? lang : 'hu';
  }

  function show() {
    const language = pageLanguage();
    if (!panel.open || shown === language) return;
    shown = language;
    text.lang = language;
    text.setAttribute('aria-busy', 'true');
    text.textContent = TEXTS[language].loading;
    load(language).then(
      () => {
        if (shown !== language) return;
        text.innerHTML = window.hashdemoExplanations[language];
        text.removeAttribute('aria-busy');
        reachScrolling();
      },
      () => {
        // Tried again at the next opening.
        delete loading[language];
        if (shown !== language) return;
        shown = null;
        text.textContent = TEXTS[language].failed;
        text.removeAttribute('aria-busy');
      },
    );
  }

  // A code block or a table wider than the panel scrolls in its own box,
  // which the keyboard then reaches too.
  function reachScrolling() {
    for (const box of text.querySelectorAll('pre, .table')) {
      if (box.scrollWidth > box.clientWidth) box.setAttribute('tabindex', '0');
      else box.removeAttribute('tabindex');
    }
  }
  new ResizeObserver(reachScrolling).observe(text);

  panel.addEventListener('toggle', show);
  // The page's language is its html element's (texts.js sets it).
  new MutationObserver(show).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
  show();
})();
