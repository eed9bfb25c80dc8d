// The picture of the table beside the screen: the sixteen buckets with their
// chains, what the operations since the last key did to them, and the hash of
// the last name worked out. The program hands it the table at every key wait
// (src/picture/picture.h writes the JSON, the web device sends it); the
// picture never reads the screen.
//
// The DOM, which the browser tests read: #table holds one child per bucket,
// in bucket order, with data-bucket; each name of its chain, in chain order,
// is the text of an element with data-name; the bucket and the names an
// operation marked carry data-mark. A name deleted since the last key is
// drawn where it left, with data-removed instead of data-name.
//
// Once the lab has chosen a design of its own (another size, hash function,
// strategy or growth) the program hands the workbench's table instead, and
// the picture draws that: the design named above it, and in #table one child
// per slot with data-slot (open addressing: empty, a name with its home slot
// as data-home, or a tombstone with data-tombstone) or per bucket with
// data-bucket (chaining, as above). The last operation marks the slots it
// visited with data-mark ("home", "visited", then its outcome: "inserted",
// "found", "deleted", "missed") and data-visit, their order from 1.
var hashdemoPicture = (function () {
  'use strict';

  const BUCKETS = 16;
  const TEXTS = {
    hu: {
      names: (n) => `${n} név`,
      // What a screen reader says before and after a bucket's number.
      bucket: ['', '. vödör,'],
      bucketMarks: { insert: 'fölvétel ide', search: 'keresés itt', delete: 'törlés innen', hash: 'ide esik' },
      nameMarks: { inserted: 'új', compared: 'nem ez', found: 'megvan', removed: 'törölve' },
      summary: (n, m, factor, empty, longest) =>
        `${n} név ${m} vödörben: kitöltési tényező n/m = ${n}/${m} = ${factor}; üres vödör: ${empty}; ` +
        `leghosszabb lánc: ${longest}.`,
      nothing: 'Semmi sem változott az utolsó billentyű óta.',
      insert: (name, bucket) => `"${name}" a(z) ${bucket}. vödör láncának végére került`,
      hash: (name, bucket) => `"${name}" hasítása: a(z) ${bucket}. vödörbe esik (a táblába nem került)`,
      search: (name, bucket, found, compared) =>
        `"${name}" keresése a(z) ${bucket}. vödörben: ${found ? 'megvan' : 'nincs meg'}, ${compared} név összehasonlítva`,
      delete: (name, bucket, found, compared) =>
        `"${name}" törlése a(z) ${bucket}. vödörből: ${found ? 'törölve' : 'nincs meg'}, ${compared} név összehasonlítva`,
      hashNone: ['A hasítás', 'Még nem hasított nevet a program.'],
      hashTitle: (name) => `Az utolsó hasított név: "${name}"`,
      hashHint: 'A név bájtjai a 852-es kódlap szerint, egymás után kizáró vagyolva (XOR); az eredmény mod 16 a vödör száma.',
      columns: ['betű', 'bájt hex', 'dec', 'bitek', 'XOR eddig', 'dec', 'bitek'],
      space: 'szóköz',
      steps: 'A kizáró vagy lépésenként',
      result: (xor, bucket) => `XOR = ${xor}; ${xor} mod 16 = ${xor % 16}: a(z) ${bucket}. vödör.`,
      design: {
        title: 'A választott terv táblája most',
        slots: (m) => `A ${m} hely, sorban; egy név fölött a kezdőhelye`,
        buckets: (m) => `A ${m} lista, mindegyik az elejétől`,
        hashes: { xor: 'XOR', sum: 'bájtösszeg', polynomial: 'polinom', djb2: 'djb2', fnv1a: 'FNV-1a' },
        strategies: {
          chaining: 'láncolás', linear: 'lineáris próbálás', quadratic: 'négyzetes próbálás',
          triangular: 'háromszög-próbálás', double: 'kettős hasítás',
        },
        growths: { none: 'nincs', doubling: 'duplázás', prime: 'a következő prímre' },
        line: (d, open, t) =>
          `Terv: m = ${d.size} ${open ? 'hely' : 'lista'}, címfüggvény: ${t.hashes[d.hash]}, ${t.strategies[d.strategy]}; ` +
          `növekedés: ${t.growths[d.growth]}${d.growth === 'none' ? '' : `, ha (nevek + törölt) / m > ${d.limit.replace('.', ',')}`}.`,
        summary: (n, m, factor, tombstones, empty, open) =>
          `${n} név ${m} ${open ? 'helyen' : 'listában'}: kitöltési tényező n/m = ${n}/${m} = ${factor.replace('.', ',')}; ` +
          (open ? `törölt jel: ${tombstones}; üres hely: ${empty}.` : `üres lista: ${empty}.`),
        // What a screen reader says before and after a slot's number.
        slot: ['', '. hely:'],
        bucket: ['', '. lista,'],
        empty: 'üres',
        tombstone: 'törölt jel',
        home: (h) => `kezdőhelye ${h}`,
        marks: {
          home: 'kezdőhely', visited: 'próbálva', inserted: 'ide került', found: 'megvan', deleted: 'törölve',
          missed: 'itt állt meg',
        },
        visit: (k) => `${k}. próba`,
        legend: 'Sárga keret: a kezdőhely; kék: próbált hely; zöld: ide került; sötétkék: megvan; fekete: ott állt meg; csíkos: törölt jel; pontozott: üres hely.',
        compactLegend: 'A nevek helyett monogram; ⌂ után a kezdőhely; a teljes név a hely fölé állva, rá koppintva vagy a nyílbillentyűkkel rálépve látszik.',
        kinds: { insert: 'fölvétele', search: 'keresése', delete: 'törlése' },
        states: { empty: 'üres', tombstone: 'törölt' },
        operation: (o, open, t) => {
          const where = open ? `kezdőhely ${o.home}${o.step ? `, lépésköz ${o.step}` : ''}` : `${o.home}. lista`;
          const visits = o.visited.map((v) => open ? `${v.slot} ${v.name ?? t.states[v.state]}` : v.name);
          const tried = visits.length ? `${open ? 'próbált helyek' : 'a lista nevei'}: ${visits.join(', ')}` : (open ? '' : 'a lista üres');
          const outcome = {
            inserted: open ? `a(z) ${o.slot}. helyre került` : 'a lista végére került',
            found: open ? `megvan a(z) ${o.slot}. helyen` : 'megvan', deleted: open ? `a(z) ${o.slot}. helyre törölt jel került` : 'törölve',
            missed: 'nincs meg', unreachable: 'nem ér el szabad helyet: a tábla nem változott',
            full: 'megtelt a tábla: nem változott',
          }[o.outcome];
          const compared = o.kind === 'insert' ? '' : `, ${o.comparisons} összehasonlítás`;
          return `"${o.name}" ${t.kinds[o.kind]}: ${where}${tried ? '; ' + tried : ''} → ${outcome}${compared}.`;
        },
        grown: (from, to, open) => `A tábla nőtt: ${from} → ${to} ${open ? 'hely' : 'lista'}, a nevek újra beillesztve a régi sorrendben.`,
        emptied: 'A tábla kiürült: minden név kikerült belőle.',
        now: (slot, open) => `Most a(z) ${slot}. ${open ? 'helyen' : 'listában'} áll.`,
        redesign: (from, to, open) => `Új terv: ${from} → ${to} ${open ? 'hely' : 'lista'}, a nevek újra beillesztve a régi sorrendben.`,
        hashTitle: (name) => `Az utolsó név címe: "${name}"`,
        hashNone: 'Még nem dolgozott nevet ez a terv.',
        hashHint: (hash, open) => `A(z) ${hash} címfüggvény a név 852-es kódlap szerinti bájtjaiból H értéket ad; H mod m ${open ? 'a kezdőhely' : 'a lista száma'}.`,
        hashResult: (o, m, step) => `H = ${o.value}; ${o.value} mod ${m} = ${o.home}${step ? `; lépésköz ${step}` : ''}.`,
      },
    },
    en: {
      names: (n) => `${n} ${n === 1 ? 'name' : 'names'}`,
      bucket: ['Bucket ', ','],
      bucketMarks: { insert: 'inserted into', search: 'searched', delete: 'deleted from', hash: 'hashes here' },
      nameMarks: { inserted: 'new', compared: 'not it', found: 'found', removed: 'deleted' },
      summary: (n, m, factor, empty, longest) =>
        `${n} ${n === 1 ? 'name' : 'names'} in ${m} buckets: load factor n/m = ${n}/${m} = ${factor}; ` +
        `empty buckets: ${empty}; longest chain: ${longest}.`,
      nothing: 'Nothing changed since the last key.',
      insert: (name, bucket) => `"${name}" inserted at the end of bucket ${bucket}`,
      hash: (name, bucket) => `"${name}" hashed: it falls into bucket ${bucket} (not inserted)`,
      search: (name, bucket, found, compared) =>
        `"${name}" searched in bucket ${bucket}: ${found ? 'found' : 'not there'}, ` +
        `${compared} ${compared === 1 ? 'name' : 'names'} compared`,
      delete: (name, bucket, found, compared) =>
        `"${name}" deleted from bucket ${bucket}: ${found ? 'deleted' : 'not there'}, ` +
        `${compared} ${compared === 1 ? 'name' : 'names'} compared`,
      hashNone: ['The hash', 'No name hashed yet.'],
      hashTitle: (name) => `The last name hashed: "${name}"`,
      hashHint: 'Its code page 852 bytes, XORed one after the other; the result modulo 16 is the bucket.',
      columns: ['letter', 'byte hex', 'dec', 'bits', 'XOR so far', 'dec', 'bits'],
      space: 'space',
      steps: 'The XOR step by step',
      result: (xor, bucket) => `XOR = ${xor}; ${xor} mod 16 = ${xor % 16}: bucket ${bucket}.`,
      design: {
        title: 'The chosen design\'s table now',
        slots: (m) => `The ${m} slots in order; over a name its home slot`,
        buckets: (m) => `The ${m} buckets, each with its chain, head first`,
        hashes: { xor: 'XOR', sum: 'byte sum', polynomial: 'polynomial', djb2: 'djb2', fnv1a: 'FNV-1a' },
        strategies: {
          chaining: 'separate chaining', linear: 'linear probing', quadratic: 'quadratic probing',
          triangular: 'triangular probing', double: 'double hashing',
        },
        growths: { none: 'none', doubling: 'doubling', prime: 'to the next prime' },
        line: (d, open, t) =>
          `Design: m = ${d.size} ${open ? 'slots' : 'buckets'}, hash: ${t.hashes[d.hash]}, ${t.strategies[d.strategy]}; ` +
          `growth: ${t.growths[d.growth]}${d.growth === 'none' ? '' : ` when (names + tombstones) / m > ${d.limit}`}.`,
        summary: (n, m, factor, tombstones, empty, open) =>
          `${n} ${n === 1 ? 'name' : 'names'} in ${m} ${open ? 'slots' : 'buckets'}: load factor n/m = ${n}/${m} = ${factor}; ` +
          (open ? `tombstones: ${tombstones}; empty slots: ${empty}.` : `empty buckets: ${empty}.`),
        slot: ['Slot ', ':'],
        bucket: ['Bucket ', ','],
        empty: 'empty',
        tombstone: 'tombstone',
        home: (h) => `home ${h}`,
        marks: {
          home: 'home', visited: 'tried', inserted: 'placed here', found: 'found', deleted: 'deleted',
          missed: 'stopped here',
        },
        visit: (k) => `probe ${k}`,
        legend: 'Yellow frame: the home slot; blue: a slot tried; green: placed here; dark blue: found; black: where it stopped; striped: a tombstone; dotted: empty.',
        compactLegend: 'Initials stand for the names; after ⌂ the home slot; hover over a slot, tap it or reach it with the arrow keys for the whole name.',
        kinds: { insert: 'inserted', search: 'searched', delete: 'deleted' },
        states: { empty: 'empty', tombstone: 'tombstone' },
        operation: (o, open, t) => {
          const where = open ? `home slot ${o.home}${o.step ? `, step ${o.step}` : ''}` : `bucket ${o.home}`;
          const visits = o.visited.map((v) => open ? `${v.slot} ${v.name ?? t.states[v.state]}` : v.name);
          const tried = visits.length ? `${open ? 'slots tried' : 'the chain'}: ${visits.join(', ')}` : (open ? '' : 'the chain is empty');
          const outcome = {
            inserted: open ? `placed in slot ${o.slot}` : 'placed at the end of the chain',
            found: open ? `found in slot ${o.slot}` : 'found', deleted: open ? `a tombstone left in slot ${o.slot}` : 'deleted',
            missed: 'not there', unreachable: 'no free slot can be reached: nothing changed',
            full: 'the table is full: nothing changed',
          }[o.outcome];
          const compared = o.kind === 'insert' ? '' : `, ${o.comparisons} ${o.comparisons === 1 ? 'comparison' : 'comparisons'}`;
          return `"${o.name}" ${t.kinds[o.kind]}: ${where}${tried ? '; ' + tried : ''} → ${outcome}${compared}.`;
        },
        grown: (from, to, open) => `The table grew: ${from} → ${to} ${open ? 'slots' : 'buckets'}, the names inserted again in their order.`,
        emptied: 'The table was emptied: every name left it.',
        now: (slot, open) => `It now stands in ${open ? 'slot' : 'bucket'} ${slot}.`,
        redesign: (from, to, open) => `New design: ${from} → ${to} ${open ? 'slots' : 'buckets'}, the names inserted again in their order.`,
        hashTitle: (name) => `The last name's place: "${name}"`,
        hashNone: 'This design has worked on no name yet.',
        hashHint: (hash, open) => `The ${hash} hash turns the name's code page 852 bytes into a value H; H mod m is ${open ? 'the home slot' : 'the bucket'}.`,
        hashResult: (o, m, step) => `H = ${o.value}; ${o.value} mod ${m} = ${o.home}${step ? `; step ${step}` : ''}.`,
      },
    },
  };

  const table = document.getElementById('table');
  const summary = document.getElementById('table-summary');
  const operations = document.getElementById('table-operations');
  const hashPanel = document.getElementById('hash');

  let language = 'hu';
  let texts = TEXTS.hu;
  let last = null;
  // What each part was last drawn from, to redraw only what changed.
  let drawn = [];
  let drawnOperations = null;
  let drawnHash = null;

  function element(tag, attributes, text) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
    if (text !== undefined) made.textContent = text;
    return made;
  }
  // Words for a screen reader, read in one phrase with the text beside them.
  const said = (text) => element('span', { class: 'said-only' }, text);

  const bucketItems = [];
  for (let b = 0; b < BUCKETS; b++) bucketItems.push(table.appendChild(element('li', { 'data-bucket': String(b) })));

  function node(nameElement, mark) {
    const item = element('li', { class: 'node' });
    item.appendChild(nameElement);
    if (mark) item.appendChild(element('span', { class: 'node-mark' }, texts.nameMarks[mark]));
    return item;
  }

  function drawBucket(item, b, bucket, words = texts.bucket) {
    item.replaceChildren();
    if (bucket.mark) item.setAttribute('data-mark', bucket.mark);
    else item.removeAttribute('data-mark');
    item.classList.toggle('bucket-empty', bucket.count === 0 && bucket.removed.length === 0);
    // "Bucket 2, 1 name, inserted into:", then the chain.
    const head = element('span', { class: 'bucket-head' });
    const [before, after] = words;
    const number = element('span', { class: 'bucket-number' });
    if (before) number.appendChild(said(before));
    number.append(String(b));
    number.appendChild(said(after));
    head.appendChild(number);
    head.appendChild(element('span', { class: 'bucket-length' }, texts.names(bucket.count)));
    if (bucket.mark) {
      head.appendChild(said(', '));
      head.appendChild(element('span', { class: 'bucket-mark' }, texts.bucketMarks[bucket.mark]));
    }
    item.appendChild(head);
    const chain = element('ol', { class: 'chain' });
    const gone = bucket.removed;
    let g = 0;
    const addGone = (index) => {
      for (; g < gone.length && gone[g].index <= index; g++) {
        chain.appendChild(node(element('s', { 'data-removed': '' }, gone[g].name), 'removed'));
      }
    };
    bucket.names.forEach((entry, index) => {
      addGone(index);
      const name = element('span', { 'data-name': '' }, entry.name);
      if (entry.mark) name.setAttribute('data-mark', entry.mark);
      chain.appendChild(node(name, entry.mark));
    });
    addGone(Infinity);
    if (chain.childElementCount) {
      head.lastChild.appendChild(said(':'));
      item.appendChild(chain);
    }
  }

  function operationText(operation) {
    if (operation.kind === 'insert' || operation.kind === 'hash') return texts[operation.kind](operation.name, operation.bucket);
    return texts[operation.kind](operation.name, operation.bucket, operation.found, operation.compared);
  }

  function drawOperations(list) {
    operations.replaceChildren();
    if (!list.length) operations.appendChild(element('li', {}, texts.nothing));
    for (const operation of list) operations.appendChild(element('li', {}, operationText(operation)));
  }

  const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');
  const bits = (byte) => {
    const text = byte.toString(2).padStart(8, '0');
    return `${text.slice(0, 4)} ${text.slice(4)}`;
  };

  function drawHash(hash) {
    hashPanel.replaceChildren();
    if (!hash) {
      hashPanel.appendChild(element('h3', {}, texts.hashNone[0]));
      hashPanel.appendChild(element('p', {}, texts.hashNone[1]));
      return;
    }
    hashPanel.appendChild(element('h3', {}, texts.hashTitle(hash.name)));
    hashPanel.appendChild(element('p', { class: 'hash-hint' }, texts.hashHint));
    const grid = element('table', { class: 'hash-steps' });
    const headRow = grid.appendChild(element('thead')).appendChild(element('tr'));
    for (const heading of texts.columns) headRow.appendChild(element('th', { scope: 'col' }, heading));
    const body = grid.appendChild(element('tbody'));
    hash.bytes.forEach((byte, i) => {
      const row = body.appendChild(element('tr'));
      const letter = hash.letters[i] === ' ' ? texts.space : hash.letters[i];
      const step = hash.steps[i];
      for (const cell of [letter, hex(byte), byte, bits(byte), hex(step), step, bits(step)]) {
        row.appendChild(element('td', {}, String(cell)));
      }
    });
    hashPanel.appendChild(element('div', { class: 'hash-scroll', tabindex: '0', 'aria-label': texts.steps })).appendChild(grid);
    const xor = hash.steps.length ? hash.steps.at(-1) : 0;
    hashPanel.appendChild(element('p', { class: 'hash-result' }, texts.result(xor, hash.bucket)));
  }

  function drawSummary(buckets) {
    const names = buckets.reduce((sum, bucket) => sum + bucket.count, 0);
    const empty = buckets.filter((bucket) => bucket.count === 0).length;
    const longest = Math.max(...buckets.map((bucket) => bucket.count));
    const text = texts.summary(names, BUCKETS, (names / BUCKETS).toFixed(2), empty, longest);
    if (summary.textContent !== text) summary.textContent = text;
  }

  // --- A design of the lab's own ---------------------------------------

  // Above this many slots a slot's name is its initials, the name itself
  // said to a screen reader and shown on hover.
  const COMPACT_ABOVE = 24;
  const designLine = summary.parentNode.insertBefore(element('p', { id: 'design-line', hidden: '' }), summary);
  const legend = table.parentNode.insertBefore(element('p', { id: 'design-legend', hidden: '' }), table.nextSibling);
  // A slot tapped or clicked: what it holds, in words (a phone has no hover).
  const slotDetail = legend.parentNode.insertBefore(element('p', { id: 'slot-detail', hidden: '' }), legend);
  function tellSlot(event) {
    const slot = designShown && event.target.closest('[data-slot]');
    if (!slot) return;
    slotDetail.hidden = false;
    slotDetail.textContent = `${texts.design.slot.join(slot.getAttribute('data-slot'))} ${slot.title || texts.design.empty}`;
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
    const t = texts.design;
    const item = element('li', { 'data-slot': String(i), class: 'slot', tabindex: '-1' });
    const [before, after] = t.slot;
    const head = item.appendChild(element('span', { class: 'slot-number' }));
    if (before) head.appendChild(said(before));
    head.append(String(i));
    head.appendChild(said(after));
    if (slot.state === 'name') {
      item.setAttribute('data-home', String(slot.home));
      item.title = `${slot.name} (${t.home(slot.home)})`;
      if (compact) item.appendChild(element('span', { class: 'slot-initials', 'aria-hidden': 'true' }, initials(slot.name)));
      item.appendChild(element('span', { 'data-name': '', class: compact ? 'said-only' : 'slot-name' }, slot.name));
      if (compact) {
        item.appendChild(element('span', { class: 'slot-home', 'aria-hidden': 'true' }, `⌂${slot.home}`));
        item.appendChild(said(t.home(slot.home)));
      } else {
        item.appendChild(element('span', { class: 'slot-home' }, t.home(slot.home)));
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
      item.appendChild(element('span', { class: 'slot-mark' }, words.join(', ')));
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
    drawBucket(item, b, bucket, texts.design.bucket);
    return item;
  }

  function drawDesignHash(operation, state, open) {
    const t = texts.design;
    hashPanel.replaceChildren();
    const hash = t.hashes[state.design.hash];
    if (!operation) {
      hashPanel.appendChild(element('h3', {}, texts.hashNone[0]));
      hashPanel.appendChild(element('p', {}, t.hashNone));
      hashPanel.appendChild(element('p', { class: 'hash-hint' }, t.hashHint(hash, open)));
      return;
    }
    hashPanel.appendChild(element('h3', {}, t.hashTitle(operation.name)));
    hashPanel.appendChild(element('p', { class: 'hash-hint' }, t.hashHint(hash, open)));
    const m = operation.to !== operation.from ? operation.from : state.design.size;
    hashPanel.appendChild(element('p', { class: 'hash-result' }, t.hashResult(operation, m, operation.step)));
  }

  function designOperationText(operation, open) {
    const t = texts.design;
    if (operation.kind === 'redesign') return t.redesign(operation.from, operation.to, open);
    if (operation.kind === 'empty') return t.emptied;
    const text = t.operation(operation, open, t);
    if (operation.to === operation.from) return text;
    return `${text} ${t.grown(operation.from, operation.to, open)}${operation.now === undefined ? '' : ' ' + t.now(operation.now, open)}`;
  }

  function showDesign(state) {
    const t = texts.design;
    const d = state.design;
    const open = Boolean(state.slots);
    if (!designShown) {
      designShown = true;
      drawnOperations = drawnHash = null;
      table.replaceChildren();
    }
    document.getElementById('picture-title').textContent = t.title;
    designLine.hidden = false;
    designLine.textContent = t.line(d, open, t);
    const key = JSON.stringify([state.slots || state.buckets, state.operations.at(-1) || null]);
    if (key !== drawnDesign) {
      drawnDesign = key;
      const operation = state.operations.at(-1);
      const marks = designMarks(operation, open);
      const compact = open && d.size > COMPACT_ABOVE;
      table.className = open ? `slots${compact ? ' compact' : ''}` : 'buckets design-buckets';
      table.setAttribute('aria-label', open ? t.slots(d.size) : t.buckets(d.size));
      table.replaceChildren(
        ...(open
          ? state.slots.map((slot, i) => drawSlot(i, slot, marks.get(i), compact))
          : state.buckets.map((bucket, b) => drawDesignBucket(b, bucket.names, marks.get(b), operation))),
      );
      legend.hidden = !open;
      slotDetail.hidden = true;
      legend.textContent = compact ? `${t.legend} ${t.compactLegend}` : t.legend;
      const first = table.querySelector('[data-mark]');
      if (first) table.scrollTop = Math.max(0, first.offsetTop - table.offsetTop - table.clientHeight / 3);
    }
    const counts = open ? state.slots.filter((slot) => slot.state === 'empty').length
      : state.buckets.filter((bucket) => bucket.names.length === 0).length;
    summary.textContent = t.summary(d.names, d.size, (d.names / d.size).toFixed(2), d.tombstones, counts, open);
    const operationsKey = JSON.stringify(state.operations);
    if (operationsKey !== drawnOperations) {
      drawnOperations = operationsKey;
      operations.replaceChildren();
      if (!state.operations.length) operations.appendChild(element('li', {}, texts.nothing));
      for (const operation of state.operations) operations.appendChild(element('li', {}, designOperationText(operation, open)));
      const worked = [...state.operations].reverse().find((operation) => operation.visited);
      drawDesignHash(worked, state, open);
    }
  }

  // Back to the program's own table: its sixteen buckets again.
  function leaveDesign() {
    designShown = false;
    drawnDesign = null;
    designLine.hidden = legend.hidden = slotDetail.hidden = true;
    table.className = 'buckets';
    table.replaceChildren(...bucketItems);
    const shared = hashdemoTexts.TEXTS[language];
    document.getElementById('picture-title').textContent = shared.pictureTitle;
    table.setAttribute('aria-label', shared.buckets);
    drawn = [];
    drawnOperations = drawnHash = null;
  }

  // The picture of one wait, as the program wrote it.
  function show(state) {
    last = state;
    if (state.design) {
      showDesign(state);
      return;
    }
    if (designShown) leaveDesign();
    state.buckets.forEach((bucket, b) => {
      const key = JSON.stringify(bucket);
      if (drawn[b] === key) return;
      drawn[b] = key;
      drawBucket(bucketItems[b], b, bucket);
    });
    drawSummary(state.buckets);
    const operationsKey = JSON.stringify(state.operations);
    if (operationsKey !== drawnOperations) {
      drawnOperations = operationsKey;
      drawOperations(state.operations);
    }
    const hashKey = JSON.stringify(state.hash);
    if (hashKey !== drawnHash) {
      drawnHash = hashKey;
      drawHash(state.hash);
    }
  }

  function setLanguage(chosen) {
    language = TEXTS[chosen] ? chosen : 'hu';
    texts = TEXTS[language];
    drawn = [];
    drawnOperations = drawnHash = drawnDesign = null;
    if (last) show(last);
  }

  return { show, setLanguage };
})();
