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
var hashdemoPicture = (function () {
  'use strict';

  const BUCKETS = 16;
  const NAME_MARKS = { inserted: 'new', compared: 'compared', found: 'found' };
  const BUCKET_MARKS = { insert: 'inserted into', search: 'searched', delete: 'deleted from' };

  const table = document.getElementById('table');
  const summary = document.getElementById('table-summary');
  const operations = document.getElementById('table-operations');
  const hashPanel = document.getElementById('hash');

  // What each bucket was last drawn from, to redraw only what changed.
  const drawn = new Array(BUCKETS).fill(null);
  let drawnHash = null;
  let drawnOperations = null;

  function element(tag, attributes, text) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
    if (text !== undefined) made.textContent = text;
    return made;
  }

  const namesWord = (n) => (n === 1 ? 'name' : 'names');

  function bucketItem(b) {
    const item = element('li', { 'data-bucket': String(b) });
    table.appendChild(item);
    return item;
  }
  const bucketItems = [];
  for (let b = 0; b < BUCKETS; b++) bucketItems.push(bucketItem(b));

  function drawBucket(item, b, bucket) {
    item.replaceChildren();
    if (bucket.mark) item.setAttribute('data-mark', bucket.mark);
    else item.removeAttribute('data-mark');
    // Read as "Bucket 2, 1 name, inserted into:", then the chain.
    const head = element('span', { class: 'bucket-head' });
    head.appendChild(element('span', { class: 'visually-hidden' }, 'Bucket '));
    head.appendChild(element('span', { class: 'bucket-number' }, `${b}`)).appendChild(
      element('span', { class: 'visually-hidden' }, ','),
    );
    head.appendChild(element('span', { class: 'bucket-length' }, `${bucket.count} ${namesWord(bucket.count)}`));
    if (bucket.mark) {
      head.appendChild(element('span', { class: 'visually-hidden' }, ', '));
      head.appendChild(element('span', { class: 'bucket-mark' }, BUCKET_MARKS[bucket.mark]));
    }
    if (bucket.count || bucket.removed.length) head.appendChild(element('span', { class: 'visually-hidden' }, ':'));
    item.appendChild(head);
    const chain = element('ol', { class: 'chain' });
    const gone = bucket.removed.slice();
    const addGone = (index) => {
      while (gone.length && gone[0].index === index) {
        const node = element('li', { class: 'node' });
        node.appendChild(element('s', { 'data-removed': '' }, gone.shift().name));
        node.appendChild(element('span', { class: 'node-mark' }, 'deleted'));
        chain.appendChild(node);
      }
    };
    bucket.names.forEach((entry, index) => {
      addGone(index);
      const node = element('li', { class: 'node' });
      const name = element('span', { 'data-name': '' }, entry.name);
      if (entry.mark) name.setAttribute('data-mark', entry.mark);
      node.appendChild(name);
      if (entry.mark) node.appendChild(element('span', { class: 'node-mark' }, NAME_MARKS[entry.mark]));
      chain.appendChild(node);
    });
    addGone(bucket.names.length);
    while (gone.length) addGone(gone[0].index);
    if (chain.childElementCount) item.appendChild(chain);
    else item.classList.add('bucket-empty');
  }

  function operationText(operation) {
    const name = `"${operation.name}"`;
    const compared = `${operation.compared} ${namesWord(operation.compared)} compared`;
    switch (operation.kind) {
      case 'insert':
        return `${name} inserted at the end of bucket ${operation.bucket}`;
      case 'search':
        return `${name} searched in bucket ${operation.bucket}: ${operation.found ? 'found' : 'not there'}, ${compared}`;
      default:
        return `${name} deleted from bucket ${operation.bucket}` +
          (operation.found ? `, ${compared}` : `: not there, ${compared}`);
    }
  }

  function drawOperations(list) {
    operations.replaceChildren();
    if (!list.length) {
      operations.appendChild(element('li', {}, 'Nothing changed since the last key.'));
      return;
    }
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
      hashPanel.appendChild(element('h3', {}, 'The hash'));
      hashPanel.appendChild(element('p', {}, 'No name hashed yet.'));
      return;
    }
    hashPanel.appendChild(element('h3', {}, `How "${hash.name}" is hashed`));
    hashPanel.appendChild(
      element('p', { class: 'hint' }, 'Its code page 852 bytes, XORed one after the other; the result modulo 16 is the bucket.'),
    );
    const grid = element('table', { class: 'hash-steps' });
    const headRow = element('tr');
    for (const heading of ['letter', 'byte hex', 'dec', 'bits', 'XOR so far', 'dec', 'bits']) {
      headRow.appendChild(element('th', { scope: 'col' }, heading));
    }
    grid.appendChild(element('thead')).appendChild(headRow);
    const body = grid.appendChild(element('tbody'));
    hash.bytes.forEach((byte, i) => {
      const row = element('tr', { 'data-step': String(i) });
      const letter = hash.letters[i] === ' ' ? 'space' : hash.letters[i];
      for (const cell of [letter, hex(byte), byte, bits(byte), hex(hash.steps[i]), hash.steps[i], bits(hash.steps[i])]) {
        row.appendChild(element('td', {}, String(cell)));
      }
      body.appendChild(row);
    });
    hashPanel.appendChild(element('div', { class: 'hash-scroll', tabindex: '0', 'aria-label': 'The XOR step by step' })).appendChild(grid);
    const xor = hash.steps.length ? hash.steps.at(-1) : 0;
    hashPanel.appendChild(
      element('p', { class: 'hash-result', 'data-bucket': String(hash.bucket) },
        `XOR = ${xor}; ${xor} mod 16 = ${xor % 16}: bucket ${hash.bucket}.`),
    );
  }

  function drawSummary(buckets) {
    const names = buckets.reduce((sum, bucket) => sum + bucket.count, 0);
    const empty = buckets.filter((bucket) => bucket.count === 0).length;
    const longest = Math.max(...buckets.map((bucket) => bucket.count));
    const text = `${names} ${namesWord(names)} in ${BUCKETS} buckets: load factor n/m = ${names}/${BUCKETS} = ` +
      `${(names / BUCKETS).toFixed(2)}; empty buckets: ${empty}; longest chain: ${longest}.`;
    if (summary.textContent !== text) summary.textContent = text;
  }

  // The picture of one wait, as the program wrote it.
  function show(state) {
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

  return { show };
})();
