// The picture of the lab's chosen design, in the panel of the table's
// picture (picture.js), which it shares with the program's table.
//
// Once the lab has chosen a design of its own (another size, hash function,
// strategy or growth) the program hands the workbench's table instead, and
// the picture draws that: the design named above it, and in #table one child
// per slot with data-slot (open addressing: empty, a name with its home slot
// as data-home, or a tombstone with data-tombstone) or per bucket with
// data-bucket (chaining, as above); a cuckoo design's name has its second place
// as data-other, shown beside its home. The last operation marks the slots it
// visited with data-mark ("home", "visited", then its outcome: "inserted",
// "found", "deleted", "missed") and data-visit, their order from 1.
//
// The lab's twin is a second instance of the same drawing, in a pane of its
// own (picture.js): `prefix` names its elements apart ("twin-"), `title` is
// its heading and `titleOf` its text.
function hashdemoDesignView(shared) {
  'use strict';

  const { table, summary, operations, hashPanel, element, said, drawBucket, texts } = shared;
  const prefix = shared.prefix || '';
  const titleOf = shared.titleOf || ((t) => t.title);
  // Where the slots drawn whole would not fit the frame (26 rem high, slots
  // of at least 7.5 rem by 2.6 rem and 3 px apart), a slot's name is its
  // initials, the name itself said to a screen reader and shown on hover.
  // The table's width, as the observer below last saw it.
  let tableWidth = null;
  function compactFor(size) {
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
    const width = tableWidth ?? table.clientWidth;
    if (!width) return size > 24;
    const columns = Math.max(1, Math.floor((width + 3) / (7.5 * rem + 3)));
    return Math.ceil(size / columns) * (2.6 * rem + 3) > 26 * rem;
  }
  let lastState = null;
  let drawnCompact = null;
  // A window made wider or narrower draws the slots whole or compact anew.
  new ResizeObserver(() => {
    tableWidth = table.clientWidth;
    if (!designShown || !lastState || !lastState.slots) return;
    if (compactFor(lastState.design.size) !== drawnCompact) {
      drawnDesign = drawnItems = null;
      showDesign(lastState);
    }
  }).observe(table);
  const bucketWord = shared.bucketWord === undefined ? document.querySelector('.bucket-word') : shared.bucketWord;
  const designLine = summary.parentNode.insertBefore(element('p', { id: `${prefix}design-line`, hidden: '' }), summary);
  const legend = table.parentNode.insertBefore(element('p', { id: `${prefix}design-legend`, hidden: '' }), table.nextSibling);
  // A slot tapped or clicked: what it holds, in words (a phone has no hover).
  const slotDetail = legend.parentNode.insertBefore(element('p', { id: `${prefix}slot-detail`, hidden: '' }), legend);
  function tellSlot(event) {
    const slot = designShown && event.target.closest('[data-slot]');
    if (!slot) return;
    slotDetail.hidden = false;
    slotDetail.textContent = `${texts().design.slot.join(slot.getAttribute('data-slot'))} ${slot.title || texts().design.empty}`;
  }
  table.addEventListener('click', tellSlot);
  table.addEventListener('focusin', tellSlot);
  // The arrow keys, Home and End move among the slots, a row at a time up and
  // down; the focus then says what the slot holds.
  table.addEventListener('keydown', (event) => {
    if (!designShown || !table.classList.contains('slots')) return;
    const cells = table.children;
    const at = Math.max(0, [...cells].indexOf(document.activeElement.closest('[data-slot]')));
    let columns = 1;
    while (columns < cells.length && cells[columns].offsetTop === cells[0].offsetTop) columns++;
    const to = { ArrowRight: at + 1, ArrowLeft: at - 1, ArrowDown: at + columns, ArrowUp: at - columns,
      Home: 0, End: cells.length - 1 }[event.key];
    if (to === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    cells[Math.min(cells.length - 1, Math.max(0, to))].focus();
  });
  let designShown = false;
  let drawnDesign = null;
  // What each slot or bucket was drawn from: only those that changed are
  // drawn again (a thousand of them, twice with a twin, at every page).
  let drawnItems = null;
  let drawnOperations = null;

  const initials = (name) => name.split(' ').map((word) => word[0]).join('');

  // What the last operation marked, slot by slot: none after a redesign, only
  // the name's new place after a growth (its probe was in the smaller table).
  function designMarks(operation, open) {
    const marks = new Map();
    if (!operation || !operation.visited) return marks;
    const at = (slot) => marks.get(slot) || marks.set(slot, { visits: [] }).get(slot);
    if (operation.to !== operation.from) {
      if (operation.now !== undefined) at(operation.now).mark = 'inserted';
      return marks;
    }
    if (!open) {
      at(operation.home).mark = operation.kind;
      return marks;
    }
    at(operation.home).mark = 'home';
    operation.visited.forEach((visit, k) => {
      const marked = at(visit.slot);
      marked.visits.push(k + 1);
      if (!marked.mark) marked.mark = 'visited';
    });
    if (operation.slot !== undefined) at(operation.slot).mark = operation.outcome;
    else if (operation.visited.length) at(operation.visited.at(-1).slot).mark = 'missed';
    return marks;
  }

  function drawSlot(i, slot, marked, compact) {
    const t = texts().design;
    const item = element('li', { 'data-slot': String(i), class: 'slot', tabindex: '-1' });
    const [before, after] = t.slot;
    const head = item.appendChild(element('span', { class: 'slot-number' }));
    if (before) head.appendChild(said(before));
    head.append(String(i));
    head.appendChild(said(after));
    if (slot.state === 'name') {
      item.setAttribute('data-home', String(slot.home));
      // Cuckoo hashing: the name's second place beside its home.
      const cuckoo = slot.other !== undefined;
      if (cuckoo) item.setAttribute('data-other', String(slot.other));
      const where = cuckoo ? t.places(slot.home, slot.other) : t.home(slot.home);
      item.title = `${slot.name} (${where})`;
      if (compact) item.appendChild(element('span', { class: 'slot-initials', 'aria-hidden': 'true' }, initials(slot.name)));
      item.appendChild(element('span', { 'data-name': '', class: compact ? 'said-only' : 'slot-name' }, slot.name));
      if (compact) {
        item.appendChild(element('span', { class: 'slot-home', 'aria-hidden': 'true' },
          cuckoo ? `⌂${slot.home}/${slot.other}` : `⌂${slot.home}`));
        item.appendChild(said(where));
      } else {
        item.appendChild(element('span', { class: 'slot-home' }, where));
      }
    } else if (slot.state === 'tombstone') {
      item.setAttribute('data-tombstone', '');
      item.title = t.tombstone;
      item.appendChild(element('span', { class: 'slot-tombstone' }, compact ? '†' : `† ${t.tombstone}`));
      if (compact) item.appendChild(said(t.tombstone));
    } else {
      item.classList.add('slot-empty');
      item.appendChild(said(t.empty));
    }
    if (marked && marked.mark) {
      item.setAttribute('data-mark', marked.mark);
      const words = marked.visits.map(t.visit);
      if (marked.mark !== 'visited') words.push(t.marks[marked.mark]);
      if (marked.visits.length) item.setAttribute('data-visit', marked.visits.join(' '));
      // A compact slot shows the probe's order as its numbers alone.
      if (compact && marked.visits.length) {
        item.appendChild(element('span', { class: 'slot-order', 'aria-hidden': 'true' }, marked.visits.join(',')));
      }
      item.appendChild(element('span', { class: compact ? 'slot-mark said-only' : 'slot-mark' }, words.join(', ')));
    }
    return item;
  }

  // Chaining in a design: each bucket as the program's own are drawn.
  function drawDesignBucket(b, names, marked, operation) {
    const bucket = { count: names.length, names: names.map((name) => ({ name })), removed: [] };
    if (marked && marked.mark) {
      bucket.mark = marked.mark === 'inserted' ? 'insert' : marked.mark;
      if (operation.to === operation.from) {
        // An insertion walks to the chain's end comparing nothing.
        const visited = operation.kind === 'insert' ? 0 : operation.visited.length;
        bucket.names.forEach((entry, k) => {
          if (k < visited) entry.mark = 'compared';
        });
        if (operation.outcome === 'found') bucket.names[visited - 1].mark = 'found';
        if (operation.outcome === 'inserted') bucket.names.at(-1).mark = 'inserted';
      } else {
        bucket.names.find((entry) => entry.name === operation.name).mark = 'inserted';
      }
    }
    const item = element('li', { 'data-bucket': String(b) });
    drawBucket(item, b, bucket, texts().design.bucket);
    return item;
  }

  function drawDesignHash(operation, state, open) {
    const t = texts().design;
    hashPanel.replaceChildren();
    const hash = t.hashes[state.design.hash];
    if (!operation) {
      hashPanel.appendChild(element('h3', {}, texts().hashNone[0]));
      hashPanel.appendChild(element('p', {}, t.hashNone));
      hashPanel.appendChild(element('p', { class: 'hash-hint' }, t.hashHint(hash, open)));
      return;
    }
    hashPanel.appendChild(element('h3', {}, t.hashTitle(operation.name)));
    hashPanel.appendChild(element('p', { class: 'hash-hint' }, t.hashHint(hash, open)));
    const m = operation.to !== operation.from ? operation.from : state.design.size;
    hashPanel.appendChild(element('p', { class: 'hash-result' }, t.hashResult(operation, m, operation.step)));
  }

  function designOperationText(operation, open, design) {
    const t = texts().design;
    if (operation.kind === 'redesign') return t.redesign(operation.from, operation.to, open, design, t);
    if (operation.kind === 'empty') return t.emptied;
    const text = t.operation(operation, open, t, design);
    if (operation.to === operation.from) return text;
    return `${text} ${t.grown(operation.from, operation.to, open)}${operation.now === undefined ? '' : ' ' + t.now(operation.now, open)}`;
  }

  function showDesign(state) {
    lastState = state;
    const t = texts().design;
    const d = state.design;
    const open = Boolean(state.slots);
    if (!designShown) {
      designShown = true;
      drawnOperations = drawnItems = null;
      table.replaceChildren();
    }
    (shared.title || document.getElementById('picture-title')).textContent = titleOf(t);
    // The program's word for a bucket is for its own table.
    if (bucketWord) bucketWord.hidden = true;
    designLine.hidden = false;
    designLine.textContent = t.line(d, open, t);
    const key = JSON.stringify([state.slots || state.buckets, state.operations.at(-1) || null]);
    if (key !== drawnDesign) {
      drawnDesign = key;
      const operation = state.operations.at(-1);
      const marks = designMarks(operation, open);
      const compact = open && compactFor(d.size);
      drawnCompact = compact;
      const className = open ? `slots${compact ? ' compact' : ''}` : 'buckets design-buckets';
      const items = open ? state.slots : state.buckets;
      if (!drawnItems || table.className !== className || drawnItems.length !== items.length) {
        drawnItems = [];
        table.replaceChildren();
      }
      table.className = className;
      table.setAttribute('aria-label', open ? t.slots(d.size) : t.buckets(d.size));
      items.forEach((item, i) => {
        const marked = marks.get(i);
        const itemKey = JSON.stringify(open ? [item, marked] : [item.names, marked ? [marked, operation] : null]);
        if (drawnItems[i] === itemKey) return;
        drawnItems[i] = itemKey;
        const made = open ? drawSlot(i, item, marked, compact) : drawDesignBucket(i, item.names, marked, operation);
        if (table.children[i]) table.children[i].replaceWith(made);
        else table.appendChild(made);
      });
      legend.hidden = !open;
      slotDetail.hidden = true;
      legend.textContent = compact ? `${t.legend} ${t.compactLegend}` : t.legend;
      // Read in the next frame, where its layout is done anyway: read now,
      // each picture's would be done once more (a thousand slots, twice).
      requestAnimationFrame(() => {
        const first = table.querySelector('[data-mark]');
        if (first) table.scrollTop = Math.max(0, first.offsetTop - table.offsetTop - table.clientHeight / 3);
      });
    }
    const counts = open ? state.slots.filter((slot) => slot.state === 'empty').length
      : state.buckets.filter((bucket) => bucket.names.length === 0).length;
    summary.textContent = t.summary(d.names, d.size, (d.names / d.size).toFixed(2), d.tombstones, counts, open);
    const operationsKey = JSON.stringify(state.operations);
    if (operationsKey !== drawnOperations) {
      drawnOperations = operationsKey;
      operations.replaceChildren();
      if (!state.operations.length) operations.appendChild(element('li', {}, texts().nothing));
      for (const operation of state.operations) operations.appendChild(element('li', {}, designOperationText(operation, open, d)));
      const worked = [...state.operations].reverse().find((operation) => operation.visited);
      drawDesignHash(worked, state, open);
    }
  }

  // Back to the program's own table, if the design is shown.
  function leave() {
    if (!designShown) return;
    designShown = false;
    drawnDesign = drawnItems = null;
    designLine.hidden = legend.hidden = slotDetail.hidden = true;
    if (bucketWord) bucketWord.hidden = false;
    shared.leave();
  }

  return {
    show: showDesign,
    leave,
    // Drawn again at the next show (another language).
    forget() {
      drawnDesign = drawnOperations = drawnItems = null;
    },
  };

}
