// The run's protocol: the contract between the program's browser device
// (src/platform/web/terminal.cpp and standard_output.cpp, which reach it as
// Module.hashdemoPage) and the page, and one run of the program on the page's
// side of it.
//
// Every run is a fresh instance of the WebAssembly program, of the edition
// that runs its program (editions.js). The program is deterministic, so a run is told apart by
// its program and the keys taken at its waits: going back a page, or opening
// an address that names a place, starts a new instance that is handed the
// keys of the first waits at once, without showing anything, and first shows
// the screen of the wait it stops at.
var hashdemoProtocol = (function () {
  'use strict';

  // Every member of Module.hashdemoPage the device calls, declared here once
  // (a test holds the device's calls and the Run below to this list):
  const DEVICE_CALLS = Object.freeze({
    show: 'the screen: its 25 rows as text, each ended by a line feed, the 0-based cursor, and how many times it was cleared',
    waitForInput: 'a promise that resolves when bytes are typed, a break is noted or the time-out (ms, -1: none) passes',
    take: 'up to N typed bytes, as a Uint8Array',
    breakNoted: 'true once Ctrl-C is noted',
    discard: 'forgets the bytes typed ahead',
    replayedKey: 'the key of wait N when an earlier run is replayed to a later wait, else -1',
    waiting: 'the run waits for key N (true: a key of a line typed at a prompt)',
    keyTaken: 'the run has taken a key at wait N',
    beside: 'what stands beside the screen at a wait, as JSON (the picture of the table)',
    said: 'a stretch of lines the run wrote, of a kind: "title", "answer", "feedback" or "prompt"',
    roundSeed: 'the quiz round on the screen is that of this seed',
    predicting: 'predict mode from here on: its plan (-1 off, 0 until sure, N every N-th operation), and whether the line read next answers its question',
    ended: 'the run is over, with this exit code',
    output: 'bytes the run writes to standard output (the transcript)',
  });

  // A fresh instance of the program's edition that runs `programName`
  // (editions.js), from its compiled module; its main runs within the call,
  // to its first wait or, with nothing to wait for, to its end.
  function makeInstance(programName, options) {
    return hashdemoEditions.load(hashdemoEditions.editionOf(programName)).then(({ module, factory }) =>
      module.then((compiled) =>
        factory({
          ...options,
          instantiateWasm(imports, receiveInstance) {
            const instance = new WebAssembly.Instance(compiled, imports);
            receiveInstance(instance, compiled);
            return instance.exports;
          },
        }),
      ),
    );
  }

  const encoder = new TextEncoder();

  // One run of the program: the page side of the console device. `view` is
  // what the page does with it: show(lines, row, column), changed(),
  // waited(run), ended(run), beside(state), failed().
  class Run {
    constructor({ programName, program, argumentsGiven, replayKeys, seed, plan = null, view }) {
      this.programName = programName;
      this.program = program;
      this.argumentsGiven = argumentsGiven;
      this.replayKeys = replayKeys;
      this.view = view;
      // The key taken at each wait, from wait 1 on.
      this.keys = replayKeys.slice();
      this.queue = [];
      this.breakNoted = false;
      this.wait = 0;
      this.atWait = false;
      // The wait is for a key of a line typed at a prompt, not for one that
      // turns a page.
      this.atPrompt = false;
      this.blocked = false;
      this.exitCode = null;
      this.live = true;
      this.wake = null;
      this.timer = null;
      // The page the screen is on (its clears), and the one last announced.
      this.clears = null;
      this.announcedClears = null;
      this.seed = seed;
      // The round on the screen: a further round (the learner's yes) has a
      // seed of its own, which the address does not keep.
      this.roundSeedShown = seed;
      // The predict plan the run was started with (0: until sure, N: every
      // N-th operation; null: none), and predict mode as the program says it
      // is now (-1: off), the lab's j/a included; `asking`: the line at the
      // prompt is an answer to its question, not a command.
      this.plan = plan;
      this.predictEvery = -1;
      this.asking = false;
      // What the run wrote since the key before, as the device marked it
      // ({kind, lines}), and the title of the page on the screen.
      this.told = [];
      this.title = '';
    }

    start() {
      makeInstance(this.programName, {
        arguments: this.argumentsGiven,
        hashdemoPage: this,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      }).catch((error) => {
        console.warn(error);
        if (this.live) this.view.failed();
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

    // --- Called by the device (DEVICE_CALLS) ---
    show(text, row, column, clears) {
      if (!this.live) return;
      this.view.show(text.split('\n'), row, column);
      this.clears = clears;
    }
    waitForInput(timeoutMs) {
      if (!this.live) return new Promise(() => {});
      if (this.queue.length || this.breakNoted) return Promise.resolve();
      return new Promise((resolve) => {
        this.wake = resolve;
        this.blocked = true;
        if (timeoutMs >= 0) this.timer = setTimeout(() => this.resume(), timeoutMs);
        this.view.changed();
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
      this.told = [];
      return this.replayKeys[wait - 1];
    }
    waiting(wait, atPrompt) {
      this.wait = wait;
      this.atWait = true;
      this.atPrompt = atPrompt;
      this.view.waited(this);
    }
    keyTaken(wait, key) {
      this.keys[wait - 1] = key;
      this.keys.length = wait;
      this.atWait = false;
      this.atPrompt = false;
      this.told = [];
    }
    beside(json) {
      if (this.live) this.view.beside(JSON.parse(json));
    }
    said(kind, text) {
      const lines = text.split('\n').map((line) => line.trim()).filter((line) => line);
      if (kind === 'title') this.title = lines.join(' ');
      this.told.push({ kind, lines });
    }
    roundSeed(seed) {
      this.roundSeedShown = seed;
    }
    predicting(every, asking) {
      this.predictEvery = every;
      this.asking = asking;
    }
    ended(code) {
      this.exitCode = code;
      this.atWait = false;
      this.view.ended(this);
    }
  }

  // The transcript's run: what the program writes with --transcript, the
  // whole run as text. Nothing in it waits, so its main has returned once
  // the instance is made; resolves with the bytes written.
  function transcriptOf(argumentsGiven) {
    const pieces = [];
    return makeInstance('standard', {
      arguments: argumentsGiven,
      hashdemoPage: { output: (bytes) => pieces.push(bytes) },
      printErr: (text) => console.warn(text),
    }).then(() => pieces);
  }

  return { DEVICE_CALLS, Run, transcriptOf };
})();
