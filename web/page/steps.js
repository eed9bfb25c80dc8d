// Step mode: the operations of a wait one step at a time, beside the
// page-by-page run. The steps are the program's (src/design/steps.h, written
// with each operation by src/picture/steps_json.h): one step a line of the
// algorithm as it ran, with the values it had then, so the page and the
// program agree by construction. The page shows whatever algorithm and lines
// the program names; only a growth's steps are the page's, from its moves ("grown").
//
// At a step the screen shows what the program had written by then (the rows
// of the operations before, and those of the running one, marked), the
// picture the table as it stood before the running operation with the
// step's marks (a state drawn by picture.js, then the name or slot probed
// marked data-step="current"), and the panel the algorithm with its running
// line lit (data-lit) and the values (data-var). Everything is a function of
// the wait's picture and the step's number, so stepping back returns exactly
// what stepping forward showed.
var hashdemoSteps = (function () {
  'use strict';

  const SPEED_LOWEST = 0.5;
  const SPEED_HIGHEST = 10;
  const SPEED_STEP = 0.5;
  const GROWTH = 'growth';
  // The eighth, `moving`, only a step of a strategy that moves names has:
  // {moved, from, to, distance, theirs, evictions, rebuilds}, those it has.
  const STATE_NAMES = ['line', 'i', 'slot', 'state', 'met', 'compared', 'comparisons', 'moving'];

  const element = (tag, attributes = {}, text) => {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    if (text !== undefined) made.textContent = text;
    return made;
  };

  // --- The steps of a wait, and the table before each operation (pure) ---

  // Each operation of `state` with steps, in order: {operation, index,
  // steps}; a growth's moves ("grown") follow its insertion's steps.
  function operationsOf(state) {
    const list = [];
    state.operations.forEach((operation, index) => {
      if (!operation.steps) return;
      const steps = operation.steps.map((row) => Object.fromEntries(STATE_NAMES.map((name, k) => [name, row[k]])));
      for (const [name, from, to, home] of operation.grown || []) {
        steps.push({ line: 2, growth: { name, from, to, home }, i: -1, slot: to, state: 'name', met: name, compared: 0, comparisons: 0 });
      }
      list.push({ operation, index, steps });
    });
    return list;
  }

  const copyTable = (table) => JSON.parse(JSON.stringify(table));
  const walked = (steps) => steps.filter((step) => step.line === 2 && step.growth === undefined).length;
  const probeSteps = (steps) => steps.filter((step) => step.growth === undefined);
  // The slot's visit at a step, from 0: open addressing's i, cuckoo's own; -1 for none.
  const visitOf = (step) => (step.moving && step.moving.visit !== undefined ? step.moving.visit : step.i);

  // The table of `state` (buckets of names, or slots) as it stood before
  // each operation of `list`, and after the last: undone from the end.
  function tablesBefore(state, list) {
    const open = Boolean(state.slots);
    const design = Boolean(state.design);
    let table;
    if (!design) table = { size: 16, buckets: state.buckets.map((bucket) => bucket.names.map((entry) => entry.name)) };
    else if (open) table = { size: state.design.size, slots: copyTable(state.slots) };
    else table = { size: state.design.size, buckets: state.buckets.map((bucket) => bucket.names.slice()) };
    const tables = [copyTable(table)];
    for (let k = list.length - 1; k >= 0; k--) {
      table = design ? undoDesign(table, list[k], open) : undoChain(table, list[k]);
      tables.unshift(copyTable(table));
    }
    return tables;
  }

  // The program's table: insertion appends at the chain's tail (line 3),
  // deletion unlinks the name found (line 5).
  function undoChain(table, { operation, steps }) {
    const bucket = table.buckets[steps[0].slot];
    if (operation.kind === 'insert') bucket.splice(walked(steps), 1);
    const unlinked = steps.find((step) => step.line === 5);
    if (operation.kind === 'delete' && unlinked) bucket.splice(unlinked.compared - 1, 0, operation.name);
    return table;
  }

  // A design's table, by the operation's outcome and the slot or bucket it
  // names, whatever its algorithm's lines.
  function undoDesign(table, { operation }, open) {
    if (operation.grown) {
      // Before a growth: the smaller table, each name where it stood.
      const size = operation.from;
      const rest = operation.grown.slice(0, -1);
      if (open) {
        // Names the insertion moved stood, before the growth, where its moves left them.
        const slots = Array.from({ length: size }, () => ({ state: 'empty' }));
        for (const [name, from, , home] of operation.moves ? operation.grown : rest) slots[from] = { state: 'name', name, home };
        for (const visit of operation.visited) if (visit.state === 'tombstone') slots[visit.slot] = { state: 'tombstone' };
        if (operation.moves) undoMoves({ slots }, operation.moves);
        return { size, slots };
      }
      const buckets = Array.from({ length: size }, () => []);
      for (const [name, from] of rest) buckets[from].push(name);
      return { size, buckets };
    }
    const { slot, outcome, visited } = operation;
    if (operation.before) {
      // A rebuild placed every name anew: the table before it, as the program keeps it.
      const entries = entriesOf(table);
      table.slots = operation.before.map((name) => (name === null ? { state: 'empty' } : { ...entries.get(name) }));
      return table;
    }
    if (operation.moves && open) {
      if (undoMoves(table, operation.moves) && outcome === 'inserted') return table;
    }
    if (outcome === 'inserted' && open) {
      const before = [...visited].reverse().find((visit) => visit.slot === slot);
      table.slots[slot] = { state: before && before.state === 'tombstone' ? 'tombstone' : 'empty' };
    } else if (outcome === 'inserted') {
      table.buckets[slot].splice(visited.length, 1);
    } else if (outcome === 'deleted' && open) {
      table.slots[slot] = { state: 'name', name: operation.name, home: operation.home };
    } else if (outcome === 'deleted') {
      table.buckets[slot].splice(visited.length - 1, 0, operation.name);
    }
    return table;
  }

  // Robin Hood's displacements and backward shifts, cuckoo hashing's
  // evictions, taken back from the last: each name back where it came from
  // (the name inserted came from none), and a slot that no later move left
  // empty again. True when the moves place the name inserted: they alone
  // then undo the insertion.
  function undoMoves(table, moves) {
    const entries = entriesOf(table);
    let placed = false;
    for (let k = moves.length - 1; k >= 0; k--) {
      const move = moves[k];
      const leftLater = moves.slice(k + 1).some((later) => later.from === move.to);
      if (!leftLater) table.slots[move.to] = { state: 'empty' };
      if (move.from === undefined) placed = true;
      else table.slots[move.from] = { ...entries.get(move.name) };
    }
    return placed;
  }
  const entriesOf = (table) => new Map(table.slots.filter((entry) => entry.state === 'name').map((entry) => [entry.name, entry]));

  // The same moves made, from the first: each name to its slot, the slot it
  // left emptied unless a move before filled it again.
  function makeMoves(table, operation) {
    const entries = entriesOf(table);
    entries.set(operation.name, { state: 'name', name: operation.name, home: operation.home, other: operation.other });
    for (const move of operation.moves) {
      if (move.from !== undefined && table.slots[move.from].name === move.name) table.slots[move.from] = { state: 'empty' };
      table.slots[move.to] = { ...entries.get(move.name) };
    }
  }

  // --- The state picture.js draws at a step ---

  function pictureAt(state, wait, place) {
    const { list, tables } = wait;
    const { operation, steps } = list[place.op];
    const step = steps[place.step];
    const before = tables[place.op];
    const done = state.operations.slice(0, list[place.op].index);
    const finished = place.step === steps.length - 1;
    if (!state.design) return tableAt(state, before, operation, steps, place.step, done, finished);
    const drawn = designAt(state, wait, before, operation, steps, place.step, done, finished, step);
    // The lab's twin beside it, stepped together: its own operation of the
    // same number at the same step (or its last, where it has fewer), and the
    // cost curve as it is.
    if (wait.twin) drawn.state.twin = twinAt(wait.twin, list[place.op].index, place.step);
    if (state.curve) drawn.state.curve = state.curve;
    return drawn;
  }

  // The twin's picture while the session's operation `index` of the wait is
  // at step `at`: its table before its own operation `index` with that
  // operation's marks up to the step; before any of its operations, its
  // table as it stands.
  function twinAt(twin, index, at) {
    const op = twin.list.findIndex((entry) => entry.index === index);
    if (op < 0) return twin.state;
    const { operation, steps } = twin.list[op];
    const step = Math.min(at, steps.length - 1);
    const done = twin.state.operations.slice(0, index);
    return designAt(twin.state, twin, twin.tables[op], operation, steps, step, done, step === steps.length - 1,
      steps[step]).state;
  }

  function tableAt(state, before, operation, steps, at, done, finished) {
    const step = steps[at];
    const buckets = before.buckets.map((names) => ({ count: names.length, names: names.map((name) => ({ name })), removed: [] }));
    const bucket = buckets[steps[0].slot];
    bucket.mark = operation.kind;
    const met = steps.slice(0, at + 1).filter((s) => s.line === 2).length;
    bucket.names.forEach((entry, k) => {
      if (k < met) entry.mark = k === met - 1 && step.line === 2 && operation.kind !== 'insert' ? 'current' : 'compared';
    });
    if (operation.kind === 'insert' && step.line === 3) {
      bucket.names.push({ name: operation.name, mark: 'inserted' });
      bucket.count += 1;
    }
    if (operation.kind !== 'insert' && (step.line === 3 || step.line === 5)) {
      const index = step.compared - 1;
      if (step.line === 3) bucket.names[index].mark = 'found';
      else {
        bucket.names.splice(index, 1);
        bucket.count -= 1;
        bucket.removed.push({ index, name: operation.name });
      }
    }
    const current = step.line === 2 ? { bucket: steps[0].slot, index: met - 1 } : { bucket: steps[0].slot };
    return {
      state: { buckets, operations: finished ? [...done, operation] : done, hash: hashOf(operation.name) },
      current,
    };
  }

  function designAt(state, wait, before, operation, steps, at, done, finished, step) {
    const open = Boolean(state.slots);
    const probe = probeSteps(steps);
    let table = copyTable(before);
    let shown = { ...operation };
    let current;
    if (step.growth) {
      // The larger table filling, name by name in the order they went in.
      const moved = steps.slice(probe.length, at + 1).map((s) => s.growth);
      const size = operation.to;
      if (open) {
        table = { size, slots: Array.from({ length: size }, () => ({ state: 'empty' })) };
        for (const move of moved) table.slots[move.to] = { state: 'name', name: move.name, home: homeAfter(wait, move.name, move.to) };
      } else {
        table = { size, buckets: Array.from({ length: size }, () => []) };
        for (const move of moved) table.buckets[move.to].push(move.name);
      }
      shown = { kind: operation.kind, name: step.growth.name, home: step.growth.to, visited: [], outcome: 'inserted',
        slot: step.growth.to, from: size, to: size };
      current = open ? { slot: step.growth.to } : { bucket: step.growth.to, index: table.buckets[step.growth.to].length - 1 };
    } else {
      // The slots probed so far (a step that moves a name after its probe has none of its own).
      const reached = Math.max(-1, ...steps.slice(0, at + 1).map(visitOf));
      const visits = open ? operation.visited.slice(0, reached + 1) : operation.visited.slice(0, walked(steps.slice(0, at + 1)));
      const probed = step.slot >= 0 ? step.slot : operation.home;
      const ended = at === probe.length - 1;
      // A chain's name being compared is marked apart from those before it.
      const comparing = !open && !ended && step.line === 2 && operation.kind !== 'insert';
      shown = { ...operation, visited: comparing ? visits.slice(0, -1) : visits, from: table.size, to: table.size };
      delete shown.grown;
      if (!ended) {
        delete shown.slot;
        shown.outcome = 'current';
        shown.comparisons = step.comparisons;
        if (open) shown.slot = probed;
      } else if (!operation.grown) {
        // Done: the table after it (moves, a rebuild, a backward shift and all).
        table = copyTable(wait.tables[wait.list.findIndex((e) => e.operation === operation) + 1]);
      } else if (operation.outcome === 'inserted' && open && operation.moves) {
        makeMoves(table, operation);
      } else if (operation.outcome === 'inserted') {
        if (open) table.slots[operation.slot] = { state: 'name', name: operation.name, home: operation.home };
        else table.buckets[operation.slot].splice(operation.visited.length, 0, operation.name);
      }
      if (open) current = { slot: probed };
      else current = { bucket: probe[0].slot, index: step.line === 2 ? visits.length - 1 : undefined };
    }
    const names = open ? table.slots.filter((s) => s.state === 'name').length : table.buckets.reduce((n, b) => n + b.length, 0);
    const tombstones = open ? table.slots.filter((s) => s.state === 'tombstone').length : 0;
    const picture = {
      design: { ...state.design, size: table.size, names, tombstones },
      operations: [...done, shown],
      lines: state.lines,
    };
    if (open) picture.slots = table.slots;
    else picture.buckets = table.buckets.map((names) => ({ names }));
    return { state: picture, current, finished };
  }

  // The hash of the program's table worked out for the running operation's
  // name, byte by byte, as the program writes it for the last name: the XOR
  // of its code page 852 bytes; modulo 16 the bucket.
  function hashOf(name) {
    const letters = [...name];
    const bytes = letters.map((letter) => hashdemoAddress.keyCode(letter) ?? 0x3f);
    const steps = [];
    bytes.reduce((h, byte) => (steps.push(h ^ byte), h ^ byte), 0);
    return { name, letters, bytes, steps, bucket: (steps.at(-1) ?? 0) % 16 };
  }

  // A name's home in the larger table: as the wait's table has it, where it
  // still stands there.
  function homeAfter(wait, name, slot) {
    const now = wait.state.slots && wait.state.slots[slot];
    return now && now.name === name ? now.home : slot;
  }

  // Marks the name or slot probed in one picture's element: so a second
  // picture beside it can be marked alike.
  function markCurrent(root, current) {
    for (const marked of root.querySelectorAll('[data-step]')) marked.removeAttribute('data-step');
    if (!current) return;
    const where = current.slot !== undefined ? `[data-slot="${current.slot}"]` : `[data-bucket="${current.bucket}"]`;
    const item = root.querySelector(`:scope > ${where}`);
    if (!item) return;
    item.setAttribute('data-step', 'current');
    if (current.index !== undefined && current.index >= 0) {
      const name = item.querySelectorAll('[data-name]')[current.index];
      if (name) name.setAttribute('data-step', 'current');
    }
  }

  // --- The mode ---

  function attach({ panel, toggle, texts, run, screen, picture, announce, nextPage, previousPage, placeChanged, changed }) {
    let on = false;
    let wait = null; // { state, list, tables, flat }
    let at = 0; // the step shown, from 0, within the wait
    let entering = null; // where to stand at the next wait: 'first', 'last', or a number
    let announced = null;
    let speed = 2;
    let timer = null;

    const reducedMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : { matches: false };

    const buttons = {};
    const controls = element('div', { class: 'step-controls', role: 'group' });
    const CONTROLS = [
      ['start', 'KeyI'], ['back', 'Comma'], ['forward', 'Period'], ['end', 'KeyO'],
      ['previousOperation', 'BracketLeft'], ['nextOperation', 'BracketRight'], ['play', 'KeyG'],
      ['slower', 'Minus'], ['faster', 'Equal'],
    ];
    const KEY_LABELS = { KeyI: 'Alt+I', Comma: 'Alt+,', Period: 'Alt+.', KeyO: 'Alt+O', BracketLeft: 'Alt+[',
      BracketRight: 'Alt+]', KeyG: 'Alt+G', Minus: 'Alt+-', Equal: 'Alt+=' };
    for (const [name, code] of CONTROLS) {
      const button = element('button', { type: 'button', 'aria-keyshortcuts': KEY_LABELS[code], 'data-step-control': name });
      button.append(element('span'), ' ', element('kbd', {}, KEY_LABELS[code]));
      buttons[name] = button;
      controls.append(button);
    }
    const speedLabel = element('label', { class: 'step-speed' });
    const speedText = element('span');
    const speedField = element('input', { type: 'range', min: String(SPEED_LOWEST), max: String(SPEED_HIGHEST),
      step: String(SPEED_STEP), value: String(speed) });
    const speedShown = element('output');
    speedLabel.append(speedText, ' ', speedField, ' ', speedShown);
    controls.append(speedLabel);
    const where = element('p', { class: 'step-where' });
    const title = element('h2', { class: 'step-title' });
    const code = element('ol', { class: 'step-code' });
    const offsetNote = element('p', { class: 'step-offset', hidden: '' });
    const values = element('dl', { class: 'step-values' });
    panel.append(controls, where, title, code, offsetNote, values);

    const accessKeys = Object.fromEntries(CONTROLS.map(([name, code]) => [code, buttons[name]]));

    function setSpeed(value) {
      const bounded = Math.min(SPEED_HIGHEST, Math.max(SPEED_LOWEST, Math.round(value / SPEED_STEP) * SPEED_STEP));
      speed = bounded;
      speedField.value = String(bounded);
      speedShown.textContent = texts().speed(bounded);
      if (timer) {
        pause();
        play();
      }
    }
    speedField.addEventListener('input', () => setSpeed(Number(speedField.value)));

    function flatten(state) {
      const list = operationsOf(state);
      const flat = [];
      list.forEach((entry, op) => entry.steps.forEach((_, step) => flat.push({ op, step })));
      // The quiz's traces come without a table: their steps have no picture.
      const tables = list.length && !state.traces ? tablesBefore(state, list) : [];
      const wait = { state, list, tables, flat };
      if (state.twin && state.design) {
        const twinList = operationsOf(state.twin);
        wait.twin = { state: state.twin, list: twinList, tables: twinList.length ? tablesBefore(state.twin, twinList) : [] };
      }
      return wait;
    }

    // The picture of a wait: in page mode drawn whole; in step mode kept,
    // and its step drawn.
    function beside(state) {
      wait = flatten(state);
      if (!on) {
        if (!state.traces) picture.show(state);
        return;
      }
      const target = entering;
      entering = null;
      if (target === 'last') at = Math.max(0, wait.flat.length - 1);
      else if (typeof target === 'number') at = Math.min(Math.max(0, target), Math.max(0, wait.flat.length - 1));
      else at = 0;
      // Said once the page has said the wait (waited), after it.
      showStep(false);
      unsaid = true;
    }
    let unsaid = false;

    const place = () => wait && wait.flat[at];

    // `say`: a step newly reached, to be said; `keep`: the address to hold it
    // (not while the page's texts change, which may be for a new address).
    function showStep(say, keep = true) {
      const spot = place();
      if (!spot) {
        showPicture(wait.state, null);
        screen.show(null);
        drawPanel(null);
        if (say) tell(texts().noSteps);
        refresh();
        if (keep) placeChanged();
        return;
      }
      const { list } = wait;
      const entry = list[spot.op];
      const step = entry.steps[spot.step];
      if (wait.state.traces) showPicture(null);
      else {
        const drawn = pictureAt(wait.state, wait, spot);
        showPicture(drawn.state, drawn.current);
      }
      const lastOfAll = at === wait.flat.length - 1;
      screen.show(lastOfAll ? null : entry.operation.rows);
      drawPanel(entry, step, spot);
      if (say) tell(sayStep(entry, step, spot));
      refresh();
      if (keep) placeChanged();
    }

    // A picture drawn and marked; none for the quiz's traces, which keep
    // the picture as it was.
    function showPicture(state, current) {
      if (!state || state.traces) return;
      picture.show(state);
      picture.mark(current);
    }

    function tell(text, after = false) {
      const key = `${run() && run().wait}:${at}:${text}`;
      if (key === announced) return;
      announced = key;
      announce(text, after);
    }
    function sayShown(after) {
      const spot = place();
      if (!spot) tell(texts().noSteps, after);
      else {
        const entry = wait.list[spot.op];
        tell(sayStep(entry, entry.steps[spot.step]), after);
      }
    }

    function linesOf(entry, step) {
      if (step && step.growth) return texts().growthLines;
      return (wait.state.lines || {})[entry.operation.algorithm] || [];
    }

    function drawPanel(entry, step, spot) {
      const t = texts();
      if (!entry) {
        where.textContent = t.noSteps;
        offsetNote.hidden = true;
        delete panel.dataset.op;
        delete panel.dataset.step;
        delete title.dataset.kind;
        title.textContent = '';
        code.replaceChildren();
        values.replaceChildren();
        return;
      }
      where.textContent = t.where(spot.op + 1, wait.list.length, spot.step + 1, entry.steps.length);
      panel.dataset.op = String(spot.op + 1);
      panel.dataset.step = String(spot.step + 1);
      title.dataset.kind = step.growth ? GROWTH : entry.operation.kind;
      title.textContent = step.growth ? t.growthTitle(entry.operation.from, entry.operation.to)
        : t.title(entry.operation.kind, entry.operation.name, entry.operation.open);
      code.replaceChildren(...linesOf(entry, step).map((line, k) => {
        const item = element('li', { 'data-line': String(k + 1) }, line);
        if (k + 1 === step.line) {
          item.setAttribute('data-lit', '');
          item.setAttribute('aria-current', 'step');
        }
        return item;
      }));
      // The strategy's probe offset, where the page knows its formula.
      const strategy = entry.operation.strategy ?? (wait.state.design && wait.state.design.strategy);
      const offset = !step.growth && entry.operation.open && t.offsets[strategy];
      offsetNote.hidden = !offset;
      offsetNote.textContent = offset ? t.offsetIs(offset) : '';
      values.replaceChildren();
      for (const [name, value] of valuesOf(entry, step)) {
        values.append(element('dt', {}, t.variables[name]), element('dd', { 'data-var': name }, String(value)));
      }
    }

    // The values beside the running line: the name, H, the home, i, the
    // slot, the names compared so far and the key comparisons.
    function valuesOf(entry, step) {
      const { operation } = entry;
      const t = texts();
      if (step.growth) {
        return [['name', step.growth.name], ['from', step.growth.from], ['to', step.growth.to]];
      }
      const open = entry.operation.open;
      const index = entry.steps.indexOf(step);
      // The names compared so far, as many as the program counts at the step.
      // Open addressing: one a slot probed (cuckoo's second place is line 3).
      const metAt = entry.steps.slice(0, index + 1).filter((s) => (open ? visitOf(s) >= 0 : s.line === 2) && s.state === 'name' && s.met !== null);
      const met = [...new Map(metAt.map((s, k) => [open ? visitOf(s) : k, s.met])).values()].slice(0, step.compared);
      const rows = [['name', operation.name], ['H', operation.value], [open ? 'home' : 'bucket', open ? operation.home : entry.steps[0].slot]];
      // Cuckoo hashing's second place; its visits have no i of the algorithm's.
      if (operation.other !== undefined) rows.push(['other', operation.other]);
      if (open && operation.other === undefined) rows.push(['i', step.i < 0 ? '–' : step.i]);
      if (open) rows.push(['slot', step.line !== 1 && step.slot >= 0 ? step.slot : '–']);
      // What the probe met: a slot's content, or the chain's next name.
      if (open ? visitOf(step) >= 0 : step.line === 2) rows.push(['met', step.state === 'name' ? step.met : t.states[step.state]]);
      if (operation.kind !== 'insert') {
        rows.push(['compared', met.length ? met.join(', ') : '–'], ['comparisons', step.comparisons]);
      }
      // Robin Hood's distances, cuckoo hashing's evictions, the name a step moves.
      const moving = step.moving || {};
      for (const name of ['distance', 'theirs', 'evictions', 'rebuilds']) {
        if (moving[name] !== undefined) rows.push([name, moving[name]]);
      }
      // A name moved at the step, or the name in hand (carried on) without a slot to go to yet.
      if (moving.moved !== undefined && moving.to === undefined) rows.push(['carried', moving.moved]);
      else if (moving.moved !== undefined) {
        rows.push(['moved', `${moving.moved}: ${moving.from === undefined ? '–' : moving.from} → ${moving.to}`]);
      }
      return rows;
    }

    function sayStep(entry, step) {
      const t = texts();
      return `${t.lineSaid(step.line)}: ${t.said(entry.operation, step)}`;
    }

    // A page wait turns on, the standard run's back to its wait before: the
    // lab's and the quiz's waits before are keys typed into a line.
    const canTurn = (running) => running && running.exitCode === null && running.atWait && !running.atPrompt;
    const canReturn = (running) => running && running.programName === 'standard' && running.wait > 1;

    function refresh() {
      const count = wait ? wait.flat.length : 0;
      const running = run();
      buttons.back.disabled = at <= 0 && !canReturn(running);
      buttons.start.disabled = !count;
      buttons.end.disabled = !count;
      buttons.forward.disabled = at >= count - 1 && !canTurn(running);
      buttons.previousOperation.disabled = !count;
      buttons.nextOperation.disabled = !count;
      buttons.play.disabled = false;
      buttons.slower.disabled = speed <= SPEED_LOWEST;
      buttons.faster.disabled = speed >= SPEED_HIGHEST;
      buttons.play.setAttribute('aria-pressed', String(Boolean(timer)));
      buttons.play.firstChild.textContent = timer ? texts().controls.pause : texts().controls.play;
    }

    function go(to) {
      if (!wait) return;
      at = Math.min(Math.max(0, to), Math.max(0, wait.flat.length - 1));
      showStep(true);
    }
    function forward() {
      const running = run();
      // A page being turned: the steps go on at its first.
      if (entering !== null) return true;
      if (wait && at < wait.flat.length - 1) {
        go(at + 1);
        return true;
      }
      if (canTurn(running)) {
        entering = 'first';
        nextPage();
        return true;
      }
      return false;
    }
    function back() {
      const running = run();
      if (at > 0) go(at - 1);
      else if (canReturn(running)) {
        entering = 'last';
        previousPage();
      }
    }
    function operationBounds() {
      const spot = place();
      if (!spot) return [0, 0];
      const first = wait.flat.findIndex((s) => s.op === spot.op);
      return [first, first + wait.list[spot.op].steps.length - 1];
    }
    function toOperation(delta) {
      const spot = place();
      if (!spot) return;
      const target = spot.op + delta;
      if (target < 0 || target >= wait.list.length) return;
      go(wait.flat.findIndex((s) => s.op === target));
    }

    function play() {
      if (timer) return;
      timer = setInterval(() => {
        if (!forward()) pause();
      }, 1000 / speed);
      refresh();
    }
    function pause() {
      clearInterval(timer);
      timer = null;
      if (on) refresh();
    }
    // Playing stops where the learner is not looking.
    window.addEventListener('blur', pause);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) pause();
    });

    buttons.start.addEventListener('click', () => go(operationBounds()[0]));
    buttons.end.addEventListener('click', () => go(operationBounds()[1]));
    buttons.back.addEventListener('click', () => {
      pause();
      back();
    });
    buttons.forward.addEventListener('click', () => {
      pause();
      forward();
    });
    buttons.previousOperation.addEventListener('click', () => toOperation(-1));
    buttons.nextOperation.addEventListener('click', () => toOperation(1));
    buttons.play.addEventListener('click', () => (timer ? pause() : play()));
    buttons.slower.addEventListener('click', () => setSpeed(speed - SPEED_STEP));
    buttons.faster.addEventListener('click', () => setSpeed(speed + SPEED_STEP));

    // On or off at the wait shown: the place is kept.
    function set(value, step = 0) {
      on = value;
      pause();
      panel.hidden = !on;
      toggle.setAttribute('aria-pressed', String(on));
      document.body.classList.toggle('stepping', on);
      document.body.classList.toggle('reduced-motion', Boolean(reducedMotion.matches));
      changed();
      if (!wait) {
        placeChanged();
        return;
      }
      if (on) {
        at = Math.min(Math.max(0, step), Math.max(0, wait.flat.length - 1));
        showStep(true);
      } else {
        showPicture(wait.state, null);
        screen.show(null);
        placeChanged();
      }
    }
    toggle.addEventListener('click', () => set(!on));

    function rebuild() {
      const t = texts();
      controls.setAttribute('aria-label', t.controlsLabel);
      for (const [name] of CONTROLS) buttons[name].firstChild.textContent = t.controls[name];
      speedText.textContent = t.speedLabel;
      speedShown.textContent = t.speed(speed);
      code.setAttribute('aria-label', t.codeLabel);
      values.setAttribute('aria-label', t.valuesLabel);
      if (on && wait) showStep(false, false);
      else refresh();
    }
    rebuild();

    return {
      accessKeys,
      beside,
      rebuild,
      // The run waits (its picture came just before, and the page has said
      // the wait): which controls go on, and the step reached, said after.
      waited() {
        refresh();
        // A key typed into a line at the prompt says nothing of steps.
        const running = run();
        if (on && unsaid && wait && (wait.flat.length || !(running && running.atPrompt))) sayShown(true);
        unsaid = false;
      },
      // A new run: at its first wait in step mode, stand at step N (from 1).
      startAt(step) {
        entering = step === null ? entering : step - 1;
        if (step !== null && !on) set(true);
      },
      forget() {
        wait = null;
      },
      // The place for the address: the step from 1 while in step mode, else null.
      step: () => (on && wait && wait.flat.length ? at + 1 : null),
      count: () => (wait ? wait.flat.length : 0),
      on: () => on,
      speed: () => speed,
    };
  }

  return { attach, markCurrent, operationsOf, SPEED_LOWEST, SPEED_HIGHEST };
})();
