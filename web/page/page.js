// The page of the browser edition: the program's screen as text of the page,
// the wait under it, the controls, and the page's languages. The run's
// protocol is protocol.js, the address address.js, the keys keys.js, the
// texts texts/*.js; the picture beside the screen picture.js. The page is
// set up once the program's edition that the address asks for has come
// (editions.js loads it from the start): until then the first screen stays
// as texts.js showed it, and keeps the keys typed on it.
(function () {
  'use strict';

  hashdemoEditions.addressed.then(
    () => hashdemoSetUpPage(true),
    () => hashdemoSetUpPage(false),
  );
})();

// `loaded`: the edition's scripts have come.
function hashdemoSetUpPage(loaded) {
  'use strict';

  // What the page can run: the arguments given to the program's main and
  // how many key waits a whole run has (null when that is not known ahead).
  // Restart and Previous page keep to the program of the run shown. The lab
  // takes a key at every wait, so Previous page takes back one key there; so
  // does the quiz, whose round is its seed's (given with --seed), and the
  // standard run in predict mode, whose answers are lines typed at a prompt
  // (its plan given with --predict).
  const PROGRAMS = {
    standard: { arguments: [], waits: 65 },
    predict: { arguments: [], waits: null },
    lab: { arguments: ['--lab'], waits: null },
    quiz: { arguments: ['--quiz'], waits: null },
    // Finding the fault: its exercise given as --fault=N, its answers lines
    // typed at a prompt, as the quiz's.
    fault: { arguments: [], waits: null },
  };
  const TRANSCRIPT_ARGUMENTS = ['--transcript'];
  // The English one apart, for a teacher who lays the two side by side.
  const TRANSCRIPT_FILES = { hu: 'hashdemo-transcript.txt', en: 'hashdemo-transcript-en.txt' };
  const BREAK_EXIT_CODE = 255;
  const { LANGUAGES, addressParameters, remember: rememberLanguage } = hashdemoTexts;
  const { Run } = hashdemoProtocol;
  const runTexts = () => hashdemoTexts.of(language).run;

  const element = (id) => document.getElementById(id);
  const statusLine = element('status');
  const screenBox = element('screen');
  const rowsBox = element('rows');
  const cursorMark = element('cursor');
  const keysField = element('keys');
  const focusNotice = element('focus-notice');
  const announcer = element('announce');
  const buttons = {
    restart: element('restart'),
    previous: element('previous'),
    next: element('next'),
    transcript: element('transcript'),
    link: element('link'),
    standard: element('standard'),
    lab: element('lab'),
    quiz: element('quiz'),
    newRound: element('new-round'),
    predict: element('predict'),
  };
  const predictHow = element('predict-how');
  const summaryPanel = element('predict-summary');
  const quizRound = element('quiz-round');
  const addressNote = element('address-note');
  const labPanel = element('lab-controls');

  const picturePanel = element('picture');

  const rows = [];
  // The rows of the first screen texts.js showed, or 25 new ones.
  for (let i = 0; i < 25; i++) rows.push(rowsBox.children[i] || rowsBox.appendChild(document.createElement('div')));

  let language = hashdemoTexts.language;
  let current = null;
  // The seed of the quiz's round: the address's, else one drawn.
  let quizSeed = null;
  // The exercise of finding the fault: the address's, else one drawn.
  let faultExercise = null;
  const drawExercise = () => 1 + (crypto.getRandomValues(new Uint32Array(1))[0] % hashdemoAddress.FAULT_EXERCISES);
  // The standard run's predict plan, as the toggle or the address chose it:
  // null for none, 0 to ask until sure, N to ask every N-th operation.
  let predictPlan = null;
  const drawSeed = () => crypto.getRandomValues(new Uint32Array(1))[0];

  // A command typed by a control: what is on the line goes first (Esc, on
  // its own, so that the key decoder takes it as the lone key it is).
  const ESCAPE_ALONE_MS = 80;
  const labControls = hashdemoLabControls.attach({
    container: labPanel,
    texts: () => hashdemoTexts.of(language).labControls,
    typeCommand(line) {
      const run = current;
      if (!run || run.programName !== 'lab' || !run.atPrompt || run.asking) return;
      run.type('\x1b');
      setTimeout(() => run.type(line + '\r'), ESCAPE_ALONE_MS);
    },
  });
  // Step mode (steps.js), beside the page-by-page run.
  const steps = hashdemoSteps.attach({
    panel: element('steps'),
    toggle: element('step-mode'),
    texts: () => hashdemoTexts.of(language).steps,
    run: () => current,
    screen: {
      show(range) {
        stepRows = range;
        drawRows();
      },
    },
    picture: {
      show: (state) => hashdemoPicture.show(state),
      mark: (where) => hashdemoSteps.markCurrent(element('table'), where),
    },
    // A step said alone, or after what the page said of the wait.
    announce: (text, after) => (after ? announcer.append(' ', text) : announce('', text)),
    nextPage: () => nextPage(),
    previousPage: () => previousPage(),
    placeChanged: () => current && keepPlace(current),
    changed: () => current && changed(),
  });
  // The program speaks the page's language: the arguments that ask for it.
  function languageArguments() {
    return language === 'hu' ? [] : ['--lang', language];
  }

  // The screen: 25 rows of text, trailing blanks left off, and the cursor.
  // Only rows that changed are touched.
  const shownLines = rows.map((_, i) => (hashdemoTexts.firstShown() || [])[i] ?? '');
  // The screen of the wait, and in step mode the rows the running operation
  // wrote ([first, after]): those after them are not written yet.
  let screenLines = [];
  let stepRows = null;
  function showScreen(lines, row, column) {
    screenLines = lines;
    drawRows();
    cursorMark.style.setProperty('--row', row);
    cursorMark.style.setProperty('--column', column);
    cursorMark.hidden = false;
    screenBox.dataset.cursor = `${row + 1},${column + 1}`;
    markFrame();
  }
  function drawRows() {
    for (let i = 0; i < rows.length; i++) {
      const line = stepRows && i >= stepRows[1] ? '' : (screenLines[i] || '').trimEnd();
      if (shownLines[i] !== line) {
        shownLines[i] = line;
        rows[i].textContent = line;
      }
      const marked = Boolean(stepRows) && i >= stepRows[0] && i < stepRows[1];
      if (rows[i].classList.contains('step-line') !== marked) rows[i].classList.toggle('step-line', marked);
    }
    cursorMark.classList.toggle('step-hidden', Boolean(stepRows));
  }

  // What a wait says, once: in the quiz what the answer brought (the
  // feedback) and what it asks next (the question, the score, the round's
  // opening lines on its first page); in the lab a command's answer; and a
  // new page's title with the wait where neither is said. The program's trace
  // and the echo of a typed line are on the screen, to be read line by line;
  // a key typed into a line says nothing. The device marks the lines: the
  // page reads nothing off the screen.
  function announceWait(run) {
    const told = run.told;
    run.told = [];
    const newPage = run.clears !== run.announcedClears;
    run.announcedClears = run.clears;
    // A prediction's question and feedback come within a lab command's
    // answer, as a quiz's in the lab do.
    const kinds = { quiz: ['feedback', 'prompt'], fault: ['feedback', 'prompt'], predict: ['feedback', 'prompt'] }[
      run.programName
    ] || [
      'answer',
      'feedback',
      'prompt',
    ];
    const lines = told.filter((item) => kinds.includes(item.kind)).flatMap((item) => item.lines);
    if (run.programName === 'quiz' || run.programName === 'fault') {
      if (lines.length) announce('', lines.join(' '));
      return;
    }
    if (!newPage) {
      if (lines.length) announce('', lines.join(' '));
      return;
    }
    if (lines.length) announce(`${runTexts().newPage}: `, `${run.title}. ${lines.join(' ')}`);
    else announce(`${runTexts().newPage}: `, run.title, `. ${statusText(run)}`);
  }

  // Puts the parts in the live region; the middle one, the screen's, is in
  // the screen's language.
  function announce(before, screenText, after = '') {
    announcer.textContent = '';
    announcer.append(before);
    if (screenText) {
      const span = document.createElement('span');
      span.lang = rowsBox.lang;
      span.textContent = screenText;
      announcer.append(span);
    }
    announcer.append(after);
  }

  // For the benchmark: when the page took in a screen, and the animation
  // frame in which it paints it, once the font is there to paint it in.
  let fontReady = false;
  let unpainted = false;
  function markFrame() {
    performance.mark('hashdemo-frame');
    if (!fontReady) {
      unpainted = true;
      return;
    }
    requestAnimationFrame(() => performance.mark('hashdemo-painted'));
  }

  // What the page does with a run's calls.
  const VIEW = {
    show: showScreen,
    changed: () => changed(),
    waited(run) {
      changed();
      announceWait(run);
      steps.waited();
      keepPlace(run);
    },
    ended(run) {
      changed();
      // Predict mode's summary, which the run writes on its last page, said
      // and shown beside the screen.
      const summary = run.programName === 'predict' ? answerLines(run) : [];
      showSummary(summary);
      if (summary.length) announce('', summary.join(' '), ` ${statusText(run)}`);
      else announce(statusText(run));
      steps.waited();
      keepPlace(run);
    },
    beside: (state) => steps.beside(state),
    failed: () => cannotRun('failed'),
  };

  // The lines marked as an answer since the key before.
  function answerLines(run) {
    return run.told.filter((item) => item.kind === 'answer').flatMap((item) => item.lines);
  }

  // The summary's first line, the program's heading of it, heads the panel.
  function showSummary(lines) {
    summaryPanel.hidden = !lines.length;
    summaryPanel.lang = rowsBox.lang;
    element('predict-summary-title').textContent = (lines[0] || '').replace(/:$/, '');
    const list = element('predict-summary-lines');
    list.replaceChildren(...lines.slice(1).map((line) => Object.assign(document.createElement('li'), { textContent: line })));
  }

  function predictArguments(plan) {
    return [plan ? `--predict=${plan}` : '--predict'];
  }

  function start(programName, replayKeys) {
    if (current) current.drop();
    addressNote.hidden = true;
    rowsBox.lang = language;
    showSummary([]);
    const program = PROGRAMS[programName];
    const seed = programName === 'quiz' ? quizSeed : programName === 'fault' ? faultExercise : null;
    const plan = programName === 'predict' ? (predictPlan ?? 0) : null;
    current = new Run({
      programName,
      program,
      argumentsGiven: [
        ...languageArguments(),
        ...program.arguments,
        ...(seed === null ? [] : programName === 'fault' ? [`--fault=${seed}`] : ['--seed', String(seed)]),
        ...(plan === null ? [] : predictArguments(plan)),
      ],
      replayKeys,
      seed,
      plan,
      view: VIEW,
    });
    current.start();
    changed();
  }

  function statusText(run) {
    const texts = runTexts();
    if (run.exitCode !== null) return texts.ended(run.programName, run.exitCode, run.exitCode === BREAK_EXIT_CODE);
    // The whole program, first opened from the standard run, still coming.
    if (!hashdemoEditions.loaded(hashdemoEditions.editionOf(run.programName))) return hashdemoTexts.of(language).page.loading;
    if (!run.atWait) return texts.running[run.programName];
    return texts.waiting(run.programName, run.wait, run.program.waits, run.atPrompt, run.asking);
  }

  // The seed of the round shown: a further round (the learner's yes) says its
  // own at its top, as the option that gives it again; the address keeps the
  // first round's seed and every key since.
  function roundSeed(run) {
    return run.roundSeedShown ?? run.seed;
  }

  // The wait a step back goes to: the one before the wait shown, or the last
  // wait of a run that has ended; 0 when there is none.
  function previousWait(run) {
    return run.exitCode !== null ? run.wait : run.wait - 1;
  }

  function changed() {
    const run = current;
    const text = statusText(run);
    if (statusLine.textContent !== text) statusLine.textContent = text;
    statusLine.classList.toggle('waiting', run.atWait);
    // Off in index.html until a run can take keys.
    for (const name of ['restart', 'link', 'standard', 'lab', 'quiz', 'newRound']) buttons[name].disabled = false;
    showPredicting(run);
    buttons.previous.disabled = previousWait(run) < 1;
    // Next page turns a page, which the prompt of the lab or the quiz is
    // not: a key there would be typed into the command line or the answer.
    // Pressed at the last page wait before it, it hands the keys back to the
    // screen, for what is typed next.
    const nextFocused = document.activeElement === buttons.next;
    buttons.next.disabled = run.exitCode !== null || run.atPrompt;
    if (nextFocused && run.atPrompt) focusScreen();
    // The transcript is the standard run's; the lab's session has no lines to
    // give a script.
    buttons.transcript.disabled = run.programName !== 'standard';
    for (const name of ['standard', 'lab', 'quiz']) {
      const pressed = String(run.programName === name || (name === 'standard' && run.programName === 'predict'));
      if (buttons[name].getAttribute('aria-pressed') !== pressed) buttons[name].setAttribute('aria-pressed', pressed);
    }
    // The on-screen keyboard only where the learner types: in the lab and the quiz.
    keysField.inputMode = run.programName === 'standard' ? 'none' : 'text';
    labControls.setEnabled(run.programName === 'lab' && run.atPrompt && !run.asking && run.exitCode === null);
    quizRound.hidden = run.programName !== 'quiz';
    labPanel.hidden = run.programName !== 'lab';
    // The quiz's table is for the learner to work out (in step mode the steps
    // of its traces alone), and the faulty table's steps are the screen's: no
    // picture of either.
    picturePanel.hidden = (run.programName === 'quiz' && !steps.on()) || run.programName === 'fault';
    picturePanel.classList.toggle('steps-only', run.programName === 'quiz');
    if (run.seed !== null) element('seed').textContent = String(roundSeed(run));
  }

  // The toggle of predict mode: pressed when the run asks before it tells,
  // with how often beside it. In the standard run it starts the run anew in
  // the other mode; in the lab it types the lab's own command, so it goes in
  // at the lab's prompt only; the quiz asks anyway.
  function showPredicting(run) {
    const every = run.programName === 'predict' ? run.plan : run.programName === 'lab' ? run.predictEvery : -1;
    const on = every !== null && every >= 0;
    const button = buttons.predict;
    if (button.getAttribute('aria-pressed') !== String(on)) button.setAttribute('aria-pressed', String(on));
    button.disabled =
      run.programName === 'quiz' ||
      run.programName === 'fault' || (run.programName === 'lab' && (!run.atPrompt || run.asking || run.exitCode !== null));
    const how = on ? runTexts().predictHow(every) : '';
    if (predictHow.textContent !== how) predictHow.textContent = how;
    predictHow.hidden = !on;
  }

  function togglePredict() {
    const run = current;
    if (run.programName === 'lab') {
      labControls.typeLine(hashdemoTexts.of(language).labControls.commands.predict);
      return;
    }
    predictPlan = run.programName === 'predict' ? null : 0;
    startAnew(predictPlan === null ? 'standard' : 'predict');
  }

  function keepPlace(run) {
    let address = hashdemoAddress.addressOf(run, language);
    const step = steps.step();
    if (step !== null) address += `&step=${step}`;
    if (address !== location.href) history.replaceState(null, '', address);
  }

  function startAtAddress() {
    const step = addressParameters().get('step');
    if (/^\d{1,5}$/.test(step || '') && Number(step) >= 1) steps.startAt(Number(step));
    const place = hashdemoAddress.placeIn(addressParameters(), PROGRAMS.standard.waits);
    if (!place) {
      start('standard', []);
      return;
    }
    if (place.programName === 'quiz') quizSeed = place.seed ?? drawSeed();
    if (place.programName === 'fault') faultExercise = place.seed ?? drawExercise();
    if (place.programName === 'predict') predictPlan = place.plan;
    else if (place.programName === 'standard') predictPlan = null;
    start(place.programName, place.keys);
    if (place.ignored) {
      addressNote.textContent = runTexts().keysIgnored(place.ignored);
      addressNote.hidden = false;
    }
  }

  function showLink() {
    const address = hashdemoAddress.addressOf(current, language);
    const shown = element('link-shown');
    const field = element('link-text');
    field.value = address;
    shown.hidden = false;
    shown.scrollIntoView({ block: 'nearest' });
    element('link-note').textContent = runTexts().linkShown;
    const copied = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject();
    // Said once it is known whether the link went to the clipboard.
    copied.then(
      () => {
        element('link-note').textContent = runTexts().linkCopied;
        announce(runTexts().linkCopiedSaid);
      },
      () => announce(runTexts().linkShownSaid),
    );
  }

  // The transcript is what the program writes with --transcript, from a run
  // of its own.
  function downloadTranscript() {
    const file = TRANSCRIPT_FILES[language];
    hashdemoProtocol.transcriptOf([...languageArguments(), ...TRANSCRIPT_ARGUMENTS]).then(
      (pieces) => {
        const blob = new Blob(pieces, { type: 'text/plain;charset=utf-8' });
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = file;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      },
      () => {
        statusLine.textContent = runTexts().transcriptFailed;
      },
    );
  }

  // One key press that ends a page wait, never one typed at a prompt. In the
  // lab only at a page wait, and Enter, which there only turns the page,
  // where a blank would go on the next line after a letter kept from a wait.
  function nextPage() {
    if (current.exitCode !== null || current.atPrompt) return;
    if (current.programName !== 'lab') current.type(' ');
    else if (current.atWait) current.type('\r');
  }

  function previousPage() {
    const wait = previousWait(current);
    if (wait >= 1) start(current.programName, current.keys.slice(0, wait - 1));
  }

  // The page's texts and the program's screen in `chosen`. The standard run
  // is shown again at its place; the lab starts anew, as its commands are
  // words of the language they were typed in.
  function setLanguage(chosen) {
    if (chosen === language) return;
    language = chosen;
    rememberLanguage(chosen);
    showTexts();
    if (!current) return;
    if (current.programName === 'lab') {
      start('lab', []);
      return;
    }
    keepPlace(current);
    startAtAddress();
  }

  function showTexts() {
    hashdemoTexts.show(language);
    element('link-shown').hidden = true;
    hashdemoPicture.setLanguage(language);
    labControls.rebuild();
    steps.rebuild();
  }

  // The page cannot run the program: the reason in both languages on the
  // screen, said once (an alert), the status line saying only that, and the
  // controls off.
  function cannotRun(why) {
    rowsBox.textContent = '';
    rowsBox.className = 'failed';
    statusLine.textContent = '';
    for (const name of LANGUAGES) {
      const said = document.createElement('p');
      said.lang = name;
      said.textContent = hashdemoTexts.of(name).cannotRun[why];
      rowsBox.append(said);
      const status = document.createElement('span');
      status.lang = name;
      status.textContent = hashdemoTexts.of(name).cannotRun.status + ' ';
      statusLine.append(status);
    }
    rowsBox.setAttribute('role', 'alert');
    cursorMark.hidden = true;
    for (const button of Object.values(buttons)) button.disabled = true;
    keysField.disabled = true;
    showFocus();
  }

  function focusScreen() {
    keysField.focus({ preventScroll: true });
  }
  // Where the focus is, or is going to (a focusout's relatedTarget).
  function showFocus(going) {
    const focused = screenBox.contains(going instanceof Node ? going : document.activeElement);
    screenBox.classList.toggle('focused', focused);
    focusNotice.classList.toggle('off', focused || keysField.disabled);
  }
  document.addEventListener('focusin', () => showFocus());
  document.addEventListener('focusout', (event) => showFocus(event.relatedTarget || document.body));

  // A control keeps the focus after it is used, as on any page.
  buttons.restart.addEventListener('click', () => start(current.programName, []));
  buttons.previous.addEventListener('click', previousPage);
  buttons.next.addEventListener('click', nextPage);
  buttons.transcript.addEventListener('click', downloadTranscript);
  buttons.link.addEventListener('click', showLink);
  // A change of mode, or a new round, leaves the place it left in the
  // browser's history: Back returns to it (the address's change starts it
  // again), so no lab session or round is thrown away for good.
  function startAnew(programName) {
    history.pushState(null, '', location.href);
    start(programName, []);
  }
  // The standard run keeps the predict mode last chosen for it.
  buttons.standard.addEventListener('click', () => startAnew(predictPlan === null ? 'standard' : 'predict'));
  buttons.predict.addEventListener('click', togglePredict);
  buttons.lab.addEventListener('click', () => startAnew('lab'));
  // The quiz starts the round of the seed it last had (one drawn the first
  // time); New round draws another.
  buttons.quiz.addEventListener('click', () => {
    quizSeed ??= drawSeed();
    startAnew('quiz');
  });
  buttons.newRound.addEventListener('click', () => {
    quizSeed = drawSeed();
    startAnew('quiz');
  });
  for (const name of LANGUAGES) element('lang-' + name).addEventListener('click', () => setLanguage(name));
  // An address typed or followed in the page: its language, and its place.
  window.addEventListener('hashchange', () => {
    const asked = addressParameters().get('lang');
    if (!LANGUAGES.includes(asked) || asked === language) {
      startAtAddress();
      return;
    }
    language = asked;
    rememberLanguage(asked);
    showTexts();
    startAtAddress();
  });

  // The screen's height fits the window under what stands above it (the
  // wait bar's room under it is page.css's, as is the width): measured here,
  // as the controls above wrap to more lines on a narrower window.
  function fitScreen() {
    const above = Math.round(screenBox.getBoundingClientRect().top + scrollY);
    document.documentElement.style.setProperty('--above', `${above}px`);
  }
  new ResizeObserver(fitScreen).observe(document.body);

  hashdemoKeys.attach({
    screenBox,
    keysField,
    run: () => current,
    focusScreen,
    // The screen shows ? for it: the page says which letter it was.
    lacking: (letter) => announce(runTexts().lackingLetter(letter), ''),
    accessKeys: {
      KeyR: buttons.restart,
      KeyP: buttons.previous,
      KeyN: buttons.next,
      KeyT: buttons.transcript,
      KeyK: buttons.link,
      KeyU: buttons.standard,
      KeyL: buttons.lab,
      KeyZ: buttons.quiz,
      KeyJ: buttons.newRound,
      KeyA: buttons.predict,
      KeyS: element('step-mode'),
      ...steps.accessKeys,
    },
  });

  // For the browser tests and the benchmark: the run's state, and the screen
  // as the page shows it.
  window.hashdemo = {
    start,
    state() {
      const run = current;
      return {
        program: run.programName,
        wait: run.wait,
        atWait: run.atWait,
        atPrompt: run.atPrompt,
        exitCode: run.exitCode,
        // Waiting for a key, or ended, with its screen on the page.
        idle: (run.atWait && run.blocked) || run.exitCode !== null,
        keys: run.keys.slice(),
        seed: run.seed,
        predicting: run.predictEvery,
        asking: run.asking,
        language,
        stepping: steps.on(),
        step: steps.step(),
        stepCount: steps.count(),
        speed: steps.speed(),
      };
    },
    screen() {
      return {
        rows: rows.map((row) => row.textContent),
        cursor: (screenBox.dataset.cursor || '0,0').split(',').map(Number),
      };
    },
  };

  showTexts();
  if (typeof WebAssembly !== 'object') {
    cannotRun('noWebAssembly');
    return;
  }
  // A script of the program's that did not load.
  if (!loaded) {
    cannotRun('failed');
    return;
  }
  // The font loads meanwhile the run starts and goes to its first wait.
  document.fonts.load('16px "DejaVu Sans Mono"').finally(() => {
    fontReady = true;
    if (unpainted) requestAnimationFrame(() => performance.mark('hashdemo-painted'));
  });
  startAtAddress();
  // What was typed on the first screen before the program came.
  for (const event of hashdemoTexts.takeEarly()) {
    const bytes = hashdemoKeys.keyBytes(event);
    if (bytes !== null) current.type(bytes);
  }
  focusScreen();
  showFocus();
}
