// The page of the browser edition: the terminal view, the runs of the program
// behind it, the status line and the controls.
//
// Every run is a fresh instance of the WebAssembly program (createHashdemo,
// from hashdemo.js). The program is deterministic, so a run is told apart by
// its program and the keys taken at its waits: going back a page starts a new
// instance that is handed the keys of the first waits at once, without
// showing anything, and first shows the screen of the wait it stops at.
(function () {
  'use strict';

  // What the page can run: the arguments given to the program's main, how
  // many key waits a whole run has (null when that is not known ahead), and
  // what the status line calls it. Another program of the same binary is one
  // more entry here and a control that calls start(name, []); Restart and
  // Previous page keep to the program of the run shown. The lab takes a key
  // at every wait, so Previous page takes back one key there.
  const PROGRAMS = {
    standard: { arguments: [], waits: 65, title: 'The run', running: 'Running', waiting: 'Waiting for a key' },
    lab: {
      arguments: ['--lab'],
      waits: null,
      title: 'The lab',
      running: 'The lab is running',
      waiting: 'The lab is waiting for a key',
    },
  };
  const TRANSCRIPT_ARGUMENTS = ['--transcript'];
  const TRANSCRIPT_FILE = 'hashdemo-transcript.txt';
  const BREAK_EXIT_CODE = 255;

  const statusLine = document.getElementById('status');
  const buttons = {
    restart: document.getElementById('restart'),
    previous: document.getElementById('previous'),
    next: document.getElementById('next'),
    transcript: document.getElementById('transcript'),
    standard: document.getElementById('standard'),
    lab: document.getElementById('lab'),
  };
  const screenReader = document.getElementById('screen-reader');
  const pictureTable = document.getElementById('table');
  const encoder = new TextEncoder();

  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", monospace',
    fontSize: 16,
    // Room above the capitals for the accents of Ö and É.
    lineHeight: 1.2,
    cursorBlink: false,
    screenReaderMode: false,
    theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
  });

  // Frames the view has been given and not yet taken in.
  let pendingWrites = 0;
  let current = null;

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
      this.blocked = false;
      this.exitCode = null;
      this.live = true;
      this.wake = null;
      this.timer = null;
    }

    start() {
      makeInstance({
        arguments: this.program.arguments,
        hashdemoPage: this,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      }).catch((error) => {
        console.error(error);
        if (this.live) statusLine.textContent = 'The program could not be started';
      });
    }

    // Stops listening to this run: it is left waiting for good.
    drop() {
      this.live = false;
      this.wake = null;
      clearTimeout(this.timer);
    }

    // What the view sends for key presses. Ctrl-C is the break, as a
    // terminal's interrupt character is: noted, never a key.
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
    write(bytes) {
      if (!this.live) return;
      pendingWrites++;
      term.write(bytes, () => {
        pendingWrites--;
        changed();
        markFrame();
      });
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
    replayedKey(wait) {
      return wait <= this.replayKeys.length ? this.replayKeys[wait - 1] : -1;
    }
    waiting(wait) {
      this.wait = wait;
      this.atWait = true;
      changed();
    }
    keyTaken(wait, key) {
      this.keys[wait - 1] = key;
      this.atWait = false;
    }
    // The table as the program has it at a wait: drawn beside the screen.
    picture(json) {
      if (this.live) hashdemoPicture.show(JSON.parse(json));
    }
    ended(code) {
      this.exitCode = code;
      this.atWait = false;
      changed();
    }
  }

  // For the benchmark: when the view has taken in a frame, and the animation
  // frame in which it paints it (once the view is on the page).
  let viewOpen = false;
  let unpainted = false;
  function markFrame() {
    performance.mark('hashdemo-frame');
    if (!viewOpen) {
      unpainted = true;
      return;
    }
    requestAnimationFrame(() => performance.mark('hashdemo-painted'));
  }

  function start(programName, replayKeys) {
    if (current) current.drop();
    current = new Run(programName, replayKeys);
    current.start();
    changed();
    term.focus();
  }

  function statusText(run) {
    if (run.exitCode !== null) {
      const reason = run.exitCode === BREAK_EXIT_CODE ? ' (Ctrl-C)' : '';
      return `${run.program.title} ended with exit code ${run.exitCode}${reason}`;
    }
    if (!run.atWait) return run.program.running;
    const of = run.program.waits ? ` of ${run.program.waits}` : '';
    return `${run.program.waiting}: wait ${run.wait}${of}`;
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
    buttons.previous.disabled = previousWait(run) < 1;
    buttons.next.disabled = run.exitCode !== null;
    // The transcript is the standard run's; the lab's session has no lines to
    // give a script.
    buttons.transcript.disabled = run.programName !== 'standard';
    for (const name of ['standard', 'lab']) {
      const pressed = String(run.programName === name);
      if (buttons[name].getAttribute('aria-pressed') !== pressed) {
        buttons[name].setAttribute('aria-pressed', pressed);
      }
    }
  }

  // The transcript is what the program writes with --transcript: the whole
  // run as text, from a run of its own. Nothing in that run waits, so its
  // main has returned once the instance is made.
  function downloadTranscript() {
    const pieces = [];
    makeInstance({
      arguments: TRANSCRIPT_ARGUMENTS,
      hashdemoPage: { output: (bytes) => pieces.push(bytes) },
      printErr: (text) => console.warn(text),
    }).then(
      () => {
        const blob = new Blob(pieces, { type: 'text/plain;charset=utf-8' });
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = TRANSCRIPT_FILE;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      },
      () => {
        statusLine.textContent = 'The transcript could not be made';
      },
    );
  }

  function nextPage() {
    if (current.exitCode === null) current.type(' ');
  }

  function previousPage() {
    const wait = previousWait(current);
    if (wait >= 1) start(current.programName, current.keys.slice(0, wait - 1));
  }

  function control(button, action) {
    button.addEventListener('click', () => {
      action();
      term.focus();
    });
  }
  control(buttons.restart, () => start(current.programName, []));
  control(buttons.previous, previousPage);
  control(buttons.next, nextPage);
  control(buttons.transcript, downloadTranscript);
  control(buttons.standard, () => start('standard', []));
  control(buttons.lab, () => start('lab', []));
  screenReader.addEventListener('change', () => {
    term.options.screenReaderMode = screenReader.checked;
    term.focus();
  });

  // The access keys: Alt (with or without Shift) and a control's letter, taken
  // before the view sees the key, so the run never gets them. The page keeps
  // them itself rather than through the accesskey attribute, whose modifiers
  // differ from browser to browser.
  const ACCESS_KEYS = {
    KeyR: () => buttons.restart.click(),
    KeyP: () => buttons.previous.click(),
    KeyN: () => buttons.next.click(),
    KeyT: () => buttons.transcript.click(),
    KeyS: () => screenReader.click(),
    KeyU: () => buttons.standard.click(),
    KeyL: () => buttons.lab.click(),
    // To the picture of the table and back to the screen.
    KeyB: () => (document.activeElement === pictureTable ? term.focus() : pictureTable.focus()),
  };
  window.addEventListener(
    'keydown',
    (event) => {
      const action = event.altKey && !event.ctrlKey && !event.metaKey && ACCESS_KEYS[event.code];
      if (!action) return;
      event.preventDefault();
      event.stopPropagation();
      if (!event.repeat) action();
    },
    true,
  );
  term.onData((data) => current && current.type(data));

  // For the browser tests and the benchmark: the run's state, and the view.
  window.hashdemo = {
    term,
    start,
    state() {
      const run = current;
      return {
        program: run.programName,
        wait: run.wait,
        atWait: run.atWait,
        exitCode: run.exitCode,
        // Waiting for a key with every frame taken in by the view.
        idle: pendingWrites === 0 && ((run.atWait && run.blocked) || run.exitCode !== null),
        keys: run.keys.slice(),
      };
    },
  };

  // The view goes on the page when its font is ready, since it measures its
  // cells in that font. The font loads meanwhile the run starts and goes to
  // its first wait; the view then shows what the run has written by then.
  document.fonts.load('16px "DejaVu Sans Mono"').finally(() => {
    term.open(document.getElementById('screen'));
    viewOpen = true;
    if (unpainted) requestAnimationFrame(() => performance.mark('hashdemo-painted'));
    term.focus();
  });
  start('standard', []);
})();
