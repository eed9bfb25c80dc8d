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
// Once the lab has chosen a design of its own the picture draws that
// instead: design_view.js. While the lab has a twin beside its design, the
// twin is drawn beside it (#twin, its elements named "twin-..."), by a second
// instance of that drawing; and once the lab has drawn the cost curve, the
// curve stands above them (curve.js).
var hashdemoPicture = (function () {
  'use strict';

  const BUCKETS = 16;
  const TEXTS = Object.fromEntries(hashdemoTexts.LANGUAGES.map((name) => [name, hashdemoTexts.of(name).picture]));

  const table = document.getElementById('table');
  const summary = document.getElementById('table-summary');
  const operations = document.getElementById('table-operations');
  const hashPanel = document.getElementById('hash');
  const brief = document.getElementById('beside-brief');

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

  // The lab's chosen design, drawn in the same panel (design_view.js).
  const design = hashdemoDesignView({ table, summary, operations, hashPanel, element, said, drawBucket,
    texts: () => texts,
    // Back to the program's own table: its sixteen buckets again.
    leave() {
      table.className = 'buckets';
      table.replaceChildren(...bucketItems);
      const shared = hashdemoTexts.TEXTS[language];
      document.getElementById('picture-title').textContent = shared.pictureTitle;
      table.setAttribute('aria-label', shared.buckets);
      drawn = [];
      drawnOperations = drawnHash = null;
    },
  });

  // The twin's pane, made the first time the lab has one: the picture's own
  // part goes into a pane of its own beside it.
  let twin = null;
  function twinPane() {
    if (twin) return twin;
    const picture = document.getElementById('picture');
    const first = document.getElementById('picture-title');
    const panes = picture.insertBefore(element('div', { class: 'panes' }), first);
    const own = panes.appendChild(element('div', { class: 'pane' }));
    for (let node = first; node; ) {
      const next = node.nextSibling;
      own.appendChild(node);
      if (node === hashPanel) break;
      node = next;
    }
    const pane = panes.appendChild(element('section', { id: 'twin', class: 'pane twin', 'aria-labelledby': 'twin-title', hidden: '' }));
    const title = pane.appendChild(element('h2', { id: 'twin-title' }));
    const twinSummary = pane.appendChild(element('p', { id: 'twin-summary' }));
    const twinTable = pane.appendChild(element('ol', { id: 'twin-table', tabindex: '0' }));
    const heading = pane.appendChild(element('h3', { id: 'twin-operations-title' }));
    const twinOperations = pane.appendChild(element('ul', { id: 'twin-operations', 'aria-labelledby': 'twin-operations-title' }));
    const twinHash = pane.appendChild(element('section', { id: 'twin-hash', class: 'hash' }));
    const view = hashdemoDesignView({ table: twinTable, summary: twinSummary, operations: twinOperations, hashPanel: twinHash,
      element, said, drawBucket, texts: () => texts, prefix: 'twin-', title, titleOf: (t) => t.twinTitle, bucketWord: null,
      leave() {},
    });
    twin = { panes, pane, heading, view };
    return twin;
  }
  function showTwin(state) {
    if (!state && !twin) return;
    const { panes, pane, heading, view } = twinPane();
    panes.classList.toggle('twinned', Boolean(state));
    pane.hidden = !state;
    if (!state) {
      view.leave();
      return;
    }
    heading.textContent = hashdemoTexts.TEXTS[language].operationsTitle;
    view.show(state);
  }

  const curve = hashdemoCurveView({ element, texts: () => texts });
  const pictureSection = document.getElementById('picture');
  pictureSection.insertBefore(curve.panel, document.getElementById('picture-title'));

  // The list of operations scrolls in its box when its sentences overflow
  // it: the keyboard then reaches it too.
  function reachOperations() {
    if (operations.scrollHeight > operations.clientHeight) operations.setAttribute('tabindex', '0');
    else operations.removeAttribute('tabindex');
  }
  new ResizeObserver(reachOperations).observe(operations);

  // The picture of one wait, as the program wrote it.
  function show(state) {
    last = state;
    showState(state);
    showTwin(state.twin);
    curve.show(state.curve);
    // Read in the next frame, once for the whole picture.
    requestAnimationFrame(() => {
      reachOperations();
      showMarked();
    });
    // In brief beside the status, where the picture is out of view (a phone):
    // what the last operation since the last key did.
    brief.textContent = state.operations.length ? operations.lastElementChild.textContent : '';
  }

  // Where the buckets scroll in their frame (beside the screen on a wide
  // window), the first marked one is brought into it.
  function showMarked() {
    if (table.scrollHeight <= table.clientHeight) return;
    const marked = table.querySelector(':scope > [data-mark]');
    if (!marked) return;
    const top = marked.offsetTop - table.offsetTop;
    if (top < table.scrollTop || top + marked.offsetHeight > table.scrollTop + table.clientHeight) {
      table.scrollTop = Math.max(0, top - table.clientHeight / 3);
    }
  }
  function showState(state) {
    if (state.design) {
      design.show(state);
      drawnOperations = drawnHash = null;
      return;
    }
    design.leave();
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
    drawnOperations = drawnHash = null;
    design.forget();
    if (twin) twin.view.forget();
    curve.forget();
    if (last) show(last);
  }

  return { show, setLanguage };
})();
