// The page of the browser edition: the program's screen as text of the page,
// the runs of the program behind it, the wait under it, the controls, the
// page's two languages and the address that holds the place.
//
// Every run is a fresh instance of the WebAssembly program (createHashdemo,
// from hashdemo.js). The program is deterministic, so a run is told apart by
// its program and the keys taken at its waits: going back a page, or opening
// an address that names a place, starts a new instance that is handed the
// keys of the first waits at once, without showing anything, and first shows
// the screen of the wait it stops at.
(function () {
  'use strict';

  // What the page says of its runs, by language (texts.js has the texts
  // index.html shows); the screen is always the program's.
  const TEXTS = {
    hu: {
      running: { standard: 'Fut a bemutató…', lab: 'Fut a labor…', quiz: 'Fut a kvíz…' },
      // The lab's and the quiz's keys are no count of waits: they wait at
      // their prompt, or at a full page.
      waiting: (program, wait, waits, atPrompt) =>
        program === 'quiz'
          ? atPrompt
            ? 'A kvíz a válaszára vár: írja be, majd Enter'
            : 'A kvíz billentyűre vár'
          : program === 'lab'
            ? atPrompt
              ? 'A labor a promptnál vár: írjon egy parancsot, majd Enter'
              : 'A labor egy billentyűre vár a lapozáshoz'
            : `Billentyűre vár: ${wait}. várakozás a ${waits}-ből`,
      ended: (program, code) =>
        `${{ standard: 'A bemutató', lab: 'A labor', quiz: 'A kvíz' }[program]} véget ért, kilépési kód: ${code}` +
        (code === BREAK_EXIT_CODE ? ' (Ctrl-C)' : ''),
      newPage: 'Új lap',
      transcriptFailed: 'A jegyzőkönyvet nem sikerült elkészíteni',
      linkCopied: 'A hivatkozás a vágólapon:',
      linkShown: 'Hivatkozás erre a képernyőre:',
    },
    en: {
      running: { standard: 'The run is running…', lab: 'The lab is running…', quiz: 'The quiz is running…' },
      waiting: (program, wait, waits, atPrompt) =>
        program === 'quiz'
          ? atPrompt
            ? 'The quiz is waiting for your answer: type it and Enter'
            : 'The quiz is waiting for a key'
          : program === 'lab'
            ? atPrompt
              ? 'The lab is at its prompt: type a command, then Enter'
              : 'The lab is waiting for a key to turn the page'
            : `Waiting for a key: wait ${wait} of ${waits}`,
      ended: (program, code) =>
        `${{ standard: 'The run', lab: 'The lab', quiz: 'The quiz' }[program]} ended with exit code ${code}` +
        (code === BREAK_EXIT_CODE ? ' (Ctrl-C)' : ''),
      newPage: 'New page',
      transcriptFailed: 'The transcript could not be made',
      linkCopied: 'The link is on the clipboard:',
      linkShown: 'Link to this screen:',
    },
  };
  // Said in both languages at once: the page cannot tell which is wanted
  // before it can run at all.
  const CANNOT_RUN = {
    noWebAssembly: {
      hu: 'Ez a böngésző nem futtat WebAssemblyt, így a program nem indulhat el. Próbálja egy frissebb böngészőben, vagy kapcsolja be a WebAssemblyt.',
      en: 'This browser does not run WebAssembly, so the program cannot start. Try a newer browser, or turn WebAssembly on.',
    },
    failed: {
      hu: 'A program nem indult el. Töltse be újra az oldalt; ha ez sem segít, próbálja egy másik böngészőben.',
      en: 'The program could not start. Reload the page; if that does not help, try another browser.',
    },
  };

  // What the page can run: the arguments given to the program's main and
  // how many key waits a whole run has (null when that is not known ahead).
  // Restart and Previous page keep to the program of the run shown. The lab
  // takes a key at every wait, so Previous page takes back one key there; so
  // does the quiz, whose round is its seed's (given with --seed).
  const PROGRAMS = {
    standard: { arguments: [], waits: 65 },
    lab: { arguments: ['--lab'], waits: null },
    quiz: { arguments: ['--quiz'], waits: null },
  };
  const ENTER = 13;
  const SEED_LIMIT = 2 ** 32;
  const TRANSCRIPT_ARGUMENTS = ['--transcript'];
  // The English one apart, for a teacher who lays the two side by side.
  const TRANSCRIPT_FILES = { hu: 'hashdemo-transcript.txt', en: 'hashdemo-transcript-en.txt' };
  const BREAK_EXIT_CODE = 255;
  // The key replayed at the standard run's waits when an address names one:
  // the run takes any key alike.
  const SPACE = 32;
  const { LANGUAGES, addressParameters, remember: rememberLanguage } = hashdemoTexts;
  // Code page 852 from 0x80 up, for the lab's keys in an address, which are
  // written as the characters they type.
  const CP852_HIGH =
    'ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×čáíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐' +
    '└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00ad˝˛ˇ˘§÷¸°¨˙űŘř■\u00a0';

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
  };
  const quizRound = element('quiz-round');
  const picturePanel = element('picture');
  const encoder = new TextEncoder();

  const rows = [];
  for (let i = 0; i < 25; i++) rows.push(rowsBox.appendChild(document.createElement('div')));

  let language = hashdemoTexts.language;
  let current = null;
  // The seed of the quiz's round: the address's, else one drawn.
  let quizSeed = null;
  const drawSeed = () => crypto.getRandomValues(new Uint32Array(1))[0];

  // The program speaks the page's language: the arguments that ask for it.
  function languageArguments() {
    return language === 'hu' ? [] : ['--lang', language];
  }

  // A fresh instance of the program, from the module hashdemo-wasm.js
  // compiles (hashdemoWasm); its main runs within the call, to its first wait
  // or, with nothing to wait for, to its end.
  function makeInstance(options) {
    return hashdemoWasm.then((module) =>
      createHashdemo({
        ...options,
        instantiateWasm(imports, receiveInstance) {
          const instance = new WebAssembly.Instance(module, imports);
          receiveInstance(instance, module);
          return instance.exports;
        },
      }),
    );
  }

  // One run of the program: the page side of the console device in
  // src/platform/web/terminal.cpp, which reaches it as Module.hashdemoPage.
  class Run {
    constructor(programName, replayKeys) {
      this.programName = programName;
      this.program = PROGRAMS[programName];
      this.replayKeys = replayKeys;
      // The key taken at each wait, from wait 1 on.
      this.keys = replayKeys.slice();
      this.queue = [];
      this.breakNoted = false;
      this.wait = 0;
      this.atWait = false;
      // The wait is for a key of a line typed at the lab's prompt, not for
      // one that turns a page.
      this.atPrompt = false;
      this.blocked = false;
      this.exitCode = null;
      this.live = true;
      this.wake = null;
      this.timer = null;
      // The page the screen was on when last announced.
      this.clears = null;
      this.announcedClears = null;
      this.seed = programName === 'quiz' ? quizSeed : null;
      // The cursor's row, at the wait before.
      this.row = null;
      this.cursorRow = 0;
    }

    start() {
      makeInstance({
        arguments: [
          ...languageArguments(),
          ...this.program.arguments,
          ...(this.seed === null ? [] : ['--seed', String(this.seed)]),
        ],
        hashdemoPage: this,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      }).catch((error) => {
        console.warn(error);
        if (this.live) cannotRun(CANNOT_RUN.failed);
      });
    }

    // Stops listening to this run: it is left waiting for good.
    drop() {
      this.live = false;
      this.wake = null;
      clearTimeout(this.timer);
    }

    // Bytes for the run, as a terminal would send them. Ctrl-C is the
    // break, as a terminal's interrupt character is: noted, never a key.
    type(text) {
      if (!this.live || this.exitCode !== null) return;
      let rest = '';
      for (const character of text) {
        if (character === '\x03') this.breakNoted = true;
        else rest += character;
      }
      if (rest) this.queue.push(encoder.encode(rest));
      this.resume();
    }

    resume() {
      const wake = this.wake;
      this.wake = null;
      clearTimeout(this.timer);
      this.blocked = false;
      if (wake) wake();
    }

    // Called by the device.
    show(text, row, column, clears) {
      if (!this.live) return;
      showScreen(text.split('\n'), row, column);
      this.clears = clears;
      this.cursorRow = row;
    }
    waitForInput(timeoutMs) {
      if (!this.live) return new Promise(() => {});
      if (this.queue.length || this.breakNoted) return Promise.resolve();
      return new Promise((resolve) => {
        this.wake = resolve;
        this.blocked = true;
        if (timeoutMs >= 0) this.timer = setTimeout(() => this.resume(), timeoutMs);
        changed();
      });
    }
    take(size) {
      const taken = new Uint8Array(size);
      let length = 0;
      while (this.queue.length && length < size) {
        const chunk = this.queue[0];
        const count = Math.min(chunk.length, size - length);
        taken.set(chunk.subarray(0, count), length);
        length += count;
        if (count === chunk.length) this.queue.shift();
        else this.queue[0] = chunk.subarray(count);
      }
      return taken.subarray(0, length);
    }
    discard() {
      this.queue = [];
    }
    // A wait replayed is a wait passed: a run that ends in its replay (an
    // address at the end) has its last wait to step back to.
    replayedKey(wait) {
      if (wait > this.replayKeys.length) return -1;
      this.wait = wait;
      return this.replayKeys[wait - 1];
    }
    waiting(wait, atPrompt) {
      this.wait = wait;
      this.atWait = true;
      this.atPrompt = atPrompt;
      changed();
      if (this.programName === 'quiz') announceAnswer(this);
      else announcePage(this);
      keepPlace(this);
    }
    keyTaken(wait, key) {
      this.keys[wait - 1] = key;
      this.keys.length = wait;
      this.atWait = false;
      this.atPrompt = false;
    }
    // The table as the program has it at a wait: drawn beside the screen.
    picture(json) {
      if (this.live) hashdemoPicture.show(JSON.parse(json));
    }
    ended(code) {
      this.exitCode = code;
      this.atWait = false;
      changed();
      announce(statusText(this));
      keepPlace(this);
    }
  }

  // The screen: 25 rows of text, trailing blanks left off, and the cursor.
  // Only rows that changed are touched.
  function showScreen(lines, row, column) {
    for (let i = 0; i < rows.length; i++) {
      const line = (lines[i] || '').trimEnd();
      if (rows[i].textContent !== line) rows[i].textContent = line;
    }
    cursorMark.style.setProperty('--row', row);
    cursorMark.style.setProperty('--column', column);
    cursorMark.hidden = false;
    screenBox.dataset.cursor = `${row + 1},${column + 1}`;
    markFrame();
  }

  // A new page is said once, at its first wait: what it is called (its first
  // line with text) and the wait, not the whole screen, which is there to be
  // read line by line.
  function announcePage(run) {
    if (run.clears === run.announcedClears) return;
    run.announcedClears = run.clears;
    const title = rows.map((row) => row.textContent.trim()).find((text) => text) || '';
    announce(`${TEXTS[language].newPage}: `, title, `. ${statusText(run)}`);
  }

  // The quiz says what an answer brought, once, when it waits again: the
  // feedback under the answer (its lines begin with one blank) and the
  // question or the score above the new prompt (the lines after the last
  // empty one), or the line the cursor waits on when that is no prompt; the
  // program's trace between them is on the screen, to be read line by line.
  // A new page says all it holds above the cursor (the round's first page:
  // its seed and how to answer); a key typed into an answer says nothing.
  function announceAnswer(run) {
    const row = run.cursorRow;
    const previous = run.row;
    run.row = row;
    const newPage = run.clears !== run.announcedClears;
    if (!newPage && run.keys[run.wait - 2] !== ENTER) return;
    // A run replayed to a wait says what the last answer on its page brought.
    const replayed = run.announcedClears === null && run.wait > 1;
    run.announcedClears = run.clears;
    let answer = newPage ? -1 : previous;
    if (replayed) answer = rows.slice(0, row).findLastIndex((line) => line.textContent.startsWith('>'));
    const lines = rows.slice(answer < 0 ? 1 : answer + 1, row).map((line) => line.textContent.trimEnd());
    const said = [];
    let from = 0;
    if (answer >= 0) {
      while (from < lines.length && /^ \S/.test(lines[from])) said.push(lines[from++]);
    }
    const lastEmpty = lines.findLastIndex((line) => !line.trim());
    if (answer < 0 && !replayed) said.push(...lines.filter((line) => line.trim()));
    else if (lastEmpty >= from) said.push(...lines.slice(lastEmpty + 1));
    const waitingOn = rows[row].textContent.trim();
    if (!waitingOn.startsWith('>')) said.push(waitingOn);
    const text = said.map((line) => line.trim()).filter((line) => line);
    if (text.length) announce('', text.join(' '));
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

  function start(programName, replayKeys) {
    if (current) current.drop();
    rowsBox.lang = language;
    current = new Run(programName, replayKeys);
    current.start();
    changed();
  }

  function statusText(run) {
    const texts = TEXTS[language];
    if (run.exitCode !== null) return texts.ended(run.programName, run.exitCode);
    if (!run.atWait) return texts.running[run.programName];
    return texts.waiting(run.programName, run.wait, run.program.waits, run.atPrompt);
  }

  // The seed of the round shown: a further round (the learner's yes) says its
  // own at its top, as the option that gives it again; the address keeps the
  // first round's seed and every key since.
  function roundSeed(run) {
    const said = /--seed (\d+)\b/.exec(rows[2].textContent);
    if (said && run.atWait) run.roundSeed = Number(said[1]);
    return run.roundSeed ?? run.seed;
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
      const pressed = String(run.programName === name);
      if (buttons[name].getAttribute('aria-pressed') !== pressed) buttons[name].setAttribute('aria-pressed', pressed);
    }
    // The on-screen keyboard only where the learner types: in the lab and the quiz.
    keysField.inputMode = run.programName === 'standard' ? 'none' : 'text';
    quizRound.hidden = run.programName !== 'quiz';
    // The quiz's table is for the learner to work out: no picture of it.
    picturePanel.hidden = run.programName === 'quiz';
    if (run.seed !== null) element('seed').textContent = String(roundSeed(run));
  }

  // The place in the address: "#wait=N" for the standard run's wait N
  // ("#wait=end" once it has ended), "#lab=KEYS" for a lab session, its keys
  // written as the characters they type (Enter as %0D). A break is no key:
  // after one the address keeps the last wait.
  // "#quiz=SEED" for a quiz round, with "&keys=KEYS" once a key is typed.
  function placeOf(run) {
    if (run.programName !== 'standard') {
      const keys = run.exitCode !== null ? run.keys : run.keys.slice(0, run.wait - 1);
      const typed = encodeURIComponent(keys.map(keyCharacter).join(''));
      if (run.programName === 'lab') return 'lab=' + typed;
      return `quiz=${run.seed}` + (typed ? '&keys=' + typed : '');
    }
    if (run.exitCode !== null && !run.breakNoted) return 'wait=end';
    return 'wait=' + run.wait;
  }
  const keyCharacter = (key) => (key < 0x80 ? String.fromCharCode(key) : CP852_HIGH[key - 0x80]);
  function keyCode(character) {
    const code = character.charCodeAt(0);
    if (code < 0x80) return code;
    const high = CP852_HIGH.indexOf(character);
    return high < 0 ? null : high + 0x80;
  }

  function addressOf(run) {
    const parameters = new URLSearchParams(placeOf(run));
    // A lab's keys are commands in a language, so its address always names
    // it, as a quiz's does once it holds answers (yes and no are words); the
    // standard run's place, and a quiz's seed, are the same in both.
    const worded = run.programName === 'lab' || parameters.has('keys');
    if (language !== 'hu' || worded) parameters.set('lang', language);
    return location.href.split('#')[0].split('?')[0] + '#' + parameters.toString().replace(/\+/g, '%20');
  }

  function keepPlace(run) {
    const address = addressOf(run);
    if (address !== location.href) history.replaceState(null, '', address);
  }

  // The run an address names: [program, keys to replay], or null. A quiz
  // whose seed is no seed gets a round of its own.
  function placeIn(parameters) {
    const seed = parameters.get('quiz');
    if (seed !== null) {
      const keys = [...(parameters.get('keys') || '')].map(keyCode);
      if (keys.includes(null)) return null;
      quizSeed = /^\d{1,10}$/.test(seed) && Number(seed) < SEED_LIMIT ? Number(seed) : drawSeed();
      return ['quiz', keys];
    }
    const lab = parameters.get('lab');
    if (lab !== null) {
      const keys = [...lab].map(keyCode);
      return keys.includes(null) ? null : ['lab', keys];
    }
    const wait = parameters.get('wait');
    if (wait === 'end') return ['standard', Array(PROGRAMS.standard.waits).fill(SPACE)];
    if (/^\d+$/.test(wait || '')) {
      const number = Math.min(Math.max(Number(wait), 1), PROGRAMS.standard.waits);
      return ['standard', Array(number - 1).fill(SPACE)];
    }
    return null;
  }

  function startAtAddress() {
    const [programName, keys] = placeIn(addressParameters()) || ['standard', []];
    start(programName, keys);
  }

  function showLink() {
    const address = addressOf(current);
    const shown = element('link-shown');
    const field = element('link-text');
    field.value = address;
    shown.hidden = false;
    shown.scrollIntoView({ block: 'nearest' });
    element('link-note').textContent = TEXTS[language].linkShown;
    const copied = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject();
    copied.then(
      () => (element('link-note').textContent = TEXTS[language].linkCopied),
      () => {},
    );
  }

  // The transcript is what the program writes with --transcript: the whole
  // run as text, from a run of its own. Nothing in that run waits, so its
  // main has returned once the instance is made.
  function downloadTranscript() {
    const pieces = [];
    const file = TRANSCRIPT_FILES[language];
    makeInstance({
      arguments: [...languageArguments(), ...TRANSCRIPT_ARGUMENTS],
      hashdemoPage: { output: (bytes) => pieces.push(bytes) },
      printErr: (text) => console.warn(text),
    }).then(
      () => {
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
        statusLine.textContent = TEXTS[language].transcriptFailed;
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
  }

  // The page cannot run the program: the reason in both languages, on the
  // screen and in the status line, and the controls off.
  function cannotRun(reason) {
    rowsBox.textContent = '';
    rowsBox.className = 'failed';
    statusLine.textContent = '';
    for (const name of LANGUAGES) {
      const said = document.createElement('p');
      said.lang = name;
      said.textContent = reason[name];
      rowsBox.append(said);
      const status = document.createElement('span');
      status.lang = name;
      status.textContent = reason[name] + ' ';
      statusLine.append(status);
    }
    rowsBox.setAttribute('role', 'alert');
    cursorMark.hidden = true;
    for (const button of Object.values(buttons)) button.disabled = true;
    keysField.disabled = true;
  }

  // Keys. A key typed on the screen goes to the run as the bytes a terminal
  // sends for it; Tab is left to the page, and so is Ctrl-C while text is
  // selected (it copies), and pasting. What comes in without a key the page
  // knows (an on-screen keyboard, a composed letter, a paste) arrives in the
  // key field as text and goes on from there.
  const NAMED_KEYS = {
    Enter: '\r',
    Backspace: '\x7f',
    Escape: '\x1b',
    ArrowUp: '\x1b[A',
    ArrowDown: '\x1b[B',
    ArrowRight: '\x1b[C',
    ArrowLeft: '\x1b[D',
    Home: '\x1b[H',
    End: '\x1b[F',
    Insert: '\x1b[2~',
    Delete: '\x1b[3~',
    PageUp: '\x1b[5~',
    PageDown: '\x1b[6~',
    F1: '\x1bOP',
    F2: '\x1bOQ',
    F3: '\x1bOR',
    F4: '\x1bOS',
    F5: '\x1b[15~',
    F6: '\x1b[17~',
    F7: '\x1b[18~',
    F8: '\x1b[19~',
    F9: '\x1b[20~',
    F10: '\x1b[21~',
    F11: '\x1b[23~',
    F12: '\x1b[24~',
  };
  const SCROLL_KEYS = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End', ' '];
  const selectedText = () => String(window.getSelection() || '');

  // The bytes for a key press, or null for one the page keeps.
  function keyBytes(event) {
    if (event.isComposing || event.metaKey) return null;
    const { key } = event;
    const control = event.ctrlKey && !event.altKey;
    if (control) {
      const letter = key.length === 1 ? key.toLowerCase() : '';
      if (letter === 'c') return selectedText() ? null : '\x03';
      if (letter === 'v' || letter === 'x') return null;
      if (letter >= 'a' && letter <= 'z') return String.fromCharCode(letter.charCodeAt(0) - 96);
      if (letter === '\\') return '\x1c';
      return null;
    }
    if (NAMED_KEYS[key] !== undefined) return event.altKey ? null : NAMED_KEYS[key];
    // A single character, AltGr's included (Ctrl and Alt together).
    if ([...key].length === 1 && (!event.altKey || event.ctrlKey)) return key;
    return null;
  }

  function typeKey(event) {
    if (!current || (event.shiftKey && event.key === 'Insert')) return;
    const bytes = keyBytes(event);
    if (bytes === null) return;
    event.preventDefault();
    current.type(bytes);
  }

  screenBox.addEventListener('keydown', typeKey);
  keysField.addEventListener('input', (event) => {
    let text = keysField.value;
    keysField.value = '';
    if (event.inputType === 'deleteContentBackward') text = '\x7f';
    else if (event.inputType === 'insertLineBreak') text = '\r';
    if (text && current) current.type(text.replace(/\r?\n/g, '\r'));
  });

  function focusScreen() {
    keysField.focus({ preventScroll: true });
  }
  // A click on the screen gives it the keys, unless it selected text.
  screenBox.addEventListener('click', () => {
    if (!selectedText()) focusScreen();
  });
  // A key typed where nothing takes it, or one a control has no use for,
  // brings the keys back to the screen, and goes to the run. A button keeps
  // Enter and Space, and Tab is the page's everywhere.
  window.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.defaultPrevented || screenBox.contains(target) || keysField.disabled || event.key === 'Tab') return;
    if (target.matches && target.matches('input, textarea, select, [contenteditable]')) return;
    // In a panel of text the keys that scroll are the page's.
    if (target.closest && target.closest('[data-scrolls]') && SCROLL_KEYS.includes(event.key)) return;
    const onControl = target !== document.body && target !== document.documentElement;
    if (onControl && (event.key === ' ' || event.key === 'Enter')) return;
    if (keyBytes(event) === null) return;
    focusScreen();
    typeKey(event);
  });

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
  buttons.standard.addEventListener('click', () => start('standard', []));
  buttons.lab.addEventListener('click', () => start('lab', []));
  // The quiz starts the round of the seed it last had (one drawn the first
  // time); New round draws another.
  buttons.quiz.addEventListener('click', () => {
    quizSeed ??= drawSeed();
    start('quiz', []);
  });
  buttons.newRound.addEventListener('click', () => {
    quizSeed = drawSeed();
    start('quiz', []);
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

  // The access keys: Alt (with or without Shift) and a control's letter, taken
  // before the screen sees the key, so the run never gets them. The page keeps
  // them itself rather than through the accesskey attribute, whose modifiers
  // differ from browser to browser.
  const ACCESS_KEYS = {
    KeyR: buttons.restart,
    KeyP: buttons.previous,
    KeyN: buttons.next,
    KeyT: buttons.transcript,
    KeyK: buttons.link,
    KeyU: buttons.standard,
    KeyL: buttons.lab,
    KeyZ: buttons.quiz,
    KeyJ: buttons.newRound,
  };
  window.addEventListener(
    'keydown',
    (event) => {
      const button = event.altKey && !event.ctrlKey && !event.metaKey && ACCESS_KEYS[event.code];
      if (!button) return;
      event.preventDefault();
      event.stopPropagation();
      if (!event.repeat) button.click();
    },
    true,
  );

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
        language,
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
    cannotRun(CANNOT_RUN.noWebAssembly);
    return;
  }
  // A script of the program's that did not load.
  if (typeof hashdemoWasm === 'undefined' || !hashdemoWasm || typeof createHashdemo !== 'function') {
    cannotRun(CANNOT_RUN.failed);
    return;
  }
  // The font loads meanwhile the run starts and goes to its first wait.
  document.fonts.load('16px "DejaVu Sans Mono"').finally(() => {
    fontReady = true;
    if (unpainted) requestAnimationFrame(() => performance.mark('hashdemo-painted'));
  });
  startAtAddress();
  focusScreen();
  showFocus();
})();
