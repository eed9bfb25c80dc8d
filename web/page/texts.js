// The page's own texts that index.html shows before any program runs, in
// its two languages, and the language the page is in: the address's (lang=),
// else the one last chosen, else Hungarian. Loaded first in the page's body,
// before any of it is shown, and shown where index.html ends, so that the
// page is in its language from its first paint; page.js shows them again
// when the language changes. Hungarian is also index.html's own, for a browser without
// scripts.
var hashdemoTexts = (function () {
  'use strict';

  const LANGUAGES = ['hu', 'en'];
  const LANGUAGE_KEY = 'hashdemo-language';
  const TEXTS = {
    hu: {
      title: 'hashdemo: hasítótábla láncolással',
      subtitle: 'hasítótábla láncolással: 100 név 16 vödörben',
      controls: 'Vezérlők',
      programs: 'Mi fut',
      standard: 'A bemutató',
      lab: 'A labor: saját nevek',
      quiz: 'A kvíz',
      newRound: 'Új kör',
      seed: 'Kezdőérték:',
      restart: 'Újrakezdés',
      previous: 'Előző lap',
      next: 'Következő lap',
      transcript: 'Jegyzőkönyv letöltése',
      link: 'Hivatkozás erre a képernyőre',
      screen: 'A program képernyője',
      keys: 'A program képernyője: itt gépeljen, bármely billentyű véget vet egy várakozásnak',
      help: 'Súgó',
      help1:
        'Bármely billentyű véget vet egy várakozásnak, mint egy terminálban; a Ctrl-C kijelölt szöveget másol, ' +
        'kijelölés nélkül megszakítja a futást. A Tab és a Shift-Tab a képernyő és a vezérlők között lép, ' +
        'mint bármely oldalon: a futásnak sosem kell Tab.',
      help2:
        'A laborban írjon egy parancsot a promptnál, majd Enter: f NÉV fölvesz egy nevet, k NÉV megkeresi, ' +
        't NÉV törli, l kiírja a táblát, g N N generált nevet vesz föl, u üríti a táblát, h NÉV lépésenként ' +
        'megmutatja a név hasítását, r lerajzolja a táblát, s a parancsokat mutatja, v véget vet. ' +
        'A jegyzőkönyv a bemutatóé.',
      help3:
        'A kvízben írja be a választ, majd Enter. A kezdőérték az egész kör: ugyanaz a kezdőérték ugyanazokat ' +
        'a kérdéseket adja, a hivatkozás megőrzi, a --seed ugyanazt adja a terminálban is. Az Új kör új ' +
        'kezdőértéket sorsol.',
      turnHint: 'Elfordított telefonon nagyobb a képernyő.',
      focusNotice: 'A képernyő nem kapja a billentyűket: kattintson rá, vagy nyomjon meg egy billentyűt.',
      loading: 'Betöltöm a programot…',
      pictureTitle: 'A tábla most',
      operationsTitle: 'Az utolsó billentyű óta',
      buckets: 'A 16 vödör, mindegyik a láncával, az elejétől',
      hashLabel: 'Az utolsó név hasítása lépésenként',
      explanationsTitle: 'Magyarázatok tanulóknak',
    },
    en: {
      title: 'hashdemo: a hash table with separate chaining',
      subtitle: 'a hash table with separate chaining, 100 names in 16 buckets',
      controls: 'Controls',
      programs: 'What runs',
      standard: 'The standard run',
      lab: 'The lab: your own names',
      quiz: 'The quiz',
      newRound: 'New round',
      seed: 'Seed:',
      restart: 'Restart',
      previous: 'Previous page',
      next: 'Next page',
      transcript: 'Download transcript',
      link: 'Link to this screen',
      screen: "The program's screen",
      keys: "The program's screen: type here, any key ends a wait",
      help: 'Help',
      help1:
        'Any key ends a wait, as in a terminal; Ctrl-C copies selected text, and without a selection ' +
        'it ends the run. Tab and Shift-Tab move between the screen and the controls, as on any page: ' +
        'the run never needs Tab.',
      help2:
        'In the lab, type a command at the prompt and Enter: i NAME inserts a name, f NAME finds it, ' +
        'd NAME deletes it, l lists the table, g N inserts N generated names, e empties the table, ' +
        'b NAME works out a name’s hash, p draws the table, h shows the commands, q ends. ' +
        'The transcript is the standard run’s.',
      help3:
        'In the quiz, type each answer and Enter. The seed is the whole round: the same seed gives the same ' +
        'questions, the link keeps it, and --seed gives it in a terminal too. New round draws a new seed.',
      turnHint: 'Turn the phone sideways for a larger screen.',
      focusNotice: 'The screen is not taking keys: click it, or press a key.',
      loading: 'Loading the program…',
      pictureTitle: 'The table now',
      operationsTitle: 'Since the last key',
      buckets: 'The 16 buckets, each with its chain, head first',
      hashLabel: 'The hash of the last name, worked out',
      explanationsTitle: 'Explanations for learners',
    },
  };

  // The address's parameters: from its query and its fragment, the
  // fragment's taking precedence.
  function addressParameters() {
    const parameters = new URLSearchParams(location.search);
    for (const [name, value] of new URLSearchParams(location.hash.slice(1))) parameters.set(name, value);
    return parameters;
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
  // that the program is loading.
  function showFirst() {
    show(language);
    document.getElementById('status').textContent = TEXTS[language].loading;
  }

  const language = choose();
  // At once, before anything of the page is shown.
  document.documentElement.lang = language;
  return { TEXTS, LANGUAGES, language, addressParameters, remember, show, showFirst };
})();
