// Every text of the page in English, by part: what index.html shows (page),
// what the page says of its runs (run; the screen is always the program's),
// the picture beside the screen (picture), the explanations panel
// (explanations), and why the program cannot run (cannotRun, said in every
// language at once). A language is one such file; texts.js lists them.
var hashdemoLanguages = hashdemoLanguages || {};
hashdemoLanguages.en = (function () {
  'use strict';
  return {
    page: {
      title: 'hashdemo: a hash table with separate chaining',
      subtitle: 'a hash table with separate chaining, 100 names in 16 buckets',
      controls: 'Controls',
      programs: 'What runs',
      standard: 'The standard run',
      lab: 'The lab: your own names',
      quiz: 'The quiz',
      newRound: 'New round',
      predict: 'Predict first',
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
        'In the lab, type a command at the prompt and Enter: i NAME inserts a name, f NAME finds it, d NAME ' +
        'deletes it, l lists the table, g N inserts N generated names, e empties the table, b NAME works out ' +
        'a name’s hash, p draws the table, z [N] starts a quiz (N: its seed), z fault [N] an exercise of finding the fault, a [N] asks you to predict each ' +
        'outcome before it is shown (N: every N-th operation), w opens the workbench, h shows ' +
        'the commands, q ends. The transcript is the standard run’s.',
      help4:
        'The workbench (w): w its design and commands, s N the size, u F the hash (xor, sum, polynomial, ' +
        'djb2, fnv, sip), c S the strategy (chaining, linear, quadratic, triangular, double), c once looks ' +
        'for a name first, r G L the growth, m the cost, v [u] every strategy, k [N] [c] the cost curve, ' +
        't [...] a twin beside, x the last operation step by step, o N floods a bucket, n scores it, j where ' +
        'a probe can go.',
      help3:
        'In the quiz, type each answer and Enter. The seed is the whole round: the same seed gives the same ' +
        'questions, the link keeps it, and --seed gives it in a terminal too. New round draws a new seed. ' +
        'The address #fault=N (N: 1 to 6) is exercise N of finding the fault, as --fault=N is.',
      help5:
        'With Predict first (Alt+A) the standard run asks before each operation what it will give: type the ' +
        'answer and Enter (an empty line skips); the end sums up, and the link keeps the answers.',
      turnHint: 'Turn the phone sideways for a larger screen.',
      focusNotice: 'The screen is not taking keys: click it, or press a key.',
      loading: 'Loading the program…',
      pictureTitle: 'The table now',
      bucketWord: '',
      operationsTitle: 'Since the last key',
      buckets: 'The 16 buckets, each with its chain, head first',
      hashLabel: 'The hash of the last name, worked out',
      stepMode: 'Step by step',
      stepsLabel: 'Step by step: the operation, its algorithm and its values',
      explanationsTitle: 'Explanations for learners',
    },
    run: {
      running: {
        standard: 'The run is running…', predict: 'The run is running, predicting…', lab: 'The lab is running…',
        quiz: 'The quiz is running…', fault: 'Finding the fault is running…',
      },
      // The standard run in predict mode waits at a prompt too.
      waiting: (program, wait, waits, atPrompt, asking) =>
        program === 'quiz' || program === 'fault'
          ? atPrompt
            ? `${program === 'quiz' ? 'The quiz' : 'Finding the fault'} is waiting for your answer: type it and Enter`
            : `${program === 'quiz' ? 'The quiz' : 'Finding the fault'} is waiting for a key`
          : program === 'lab'
            ? atPrompt
              ? asking
                ? 'The lab is waiting for your prediction: type it and Enter (an empty line skips)'
                : 'The lab is at its prompt: type a command, then Enter'
              : 'The lab is waiting for a key to turn the page'
            : program === 'predict'
              ? atPrompt
                ? 'The run is waiting for your prediction: type it and Enter (an empty line skips)'
                : 'The run is waiting for a key to turn the page'
              : `Waiting for a key: wait ${wait} of ${waits}`,
      ended: (program, code, broken) =>
        `${{ standard: 'The run', predict: 'The run', lab: 'The lab', quiz: 'The quiz', fault: 'Finding the fault' }[program]} ended with exit code ${code}` +
        (broken ? ' (Ctrl-C)' : ''),
      // How often predict mode asks (0: until sure).
      predictHow: (every) =>
        every === 0
          ? 'until right five times in a row, then one in ten'
          : every === 1
            ? 'at every operation'
            : `at every ${every}${[11, 12, 13].includes(every % 100) ? 'th' : { 1: 'st', 2: 'nd', 3: 'rd' }[every % 10] || 'th'} operation`,
      newPage: 'New page',
      transcriptFailed: 'The transcript could not be made',
      linkCopied: 'The link is on the clipboard:',
      linkShown: 'Link to this screen:',
      lackingLetter: (letter) => `“${letter}” is not a letter of code page 852: the program gets a ? for it.`,
      keysIgnored: (keys) => `The link's keys ("${keys}") hold a letter code page 852 lacks: started without them.`,
      linkCopiedSaid: 'The link to this screen is on the clipboard.',
      linkShownSaid: 'The link to this screen is in the field under the controls.',
    },
    picture: {
      names: (n) => `${n} ${n === 1 ? 'name' : 'names'}`,
      bucket: ['Bucket ', ','],
      bucketMarks: { insert: 'inserted into', search: 'searched', delete: 'deleted from', hash: 'hashes here' },
      nameMarks: { inserted: 'new', compared: 'not it', found: 'found', removed: 'deleted', current: 'compared now' },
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
      curve: {
        title: 'The cost curve',
        hits: 'The cost of a hit',
        misses: 'The cost of a miss',
        about: (m, hash) => `A fresh table of m = ${m} for each strategy, hash ${hash}, filled with the program's names ` +
          '(seed 0) to α = 0.95 (chaining: 3); 500 misses a step. Key comparisons as the workbench counts them.',
        how: 'Points: measured; lines: the textbook\'s prediction; the dashed line: your table now. Up to α = 1; ' +
          'the tables below go on.',
        legend: 'The strategies',
        axisX: 'load factor α = n/m',
        axisY: 'key comparisons',
        yours: (load) => `your table: α = ${load}`,
        chartSaid: 'A chart of the numbers in the table under it.',
        stops: {
          unplaced: (name, at) => `${name} stops at α = ${at}: a name found no free slot it could reach.`,
          slow: (name, at) => `${name} stops at α = ${at}: too slow to measure (every probe walks the whole cluster).`,
        },
        tableTitle: (measure) => `${measure}: key comparisons, average`,
        alpha: 'α',
        measured: 'measured',
        predicted: 'predicted',
        download: 'Download the numbers (CSV)',
        file: (m, hash) => `hashdemo-cost-curve-m${m}-${hash}.csv`,
      },
      design: {
        title: 'The chosen design\'s table now',
        twinTitle: 'The twin\'s table now',
        slots: (m) => `The ${m} slots in order; over a name its home slot`,
        buckets: (m) => `The ${m} buckets, each with its chain, head first`,
        hashes: { xor: 'XOR', sum: 'byte sum', polynomial: 'polynomial', djb2: 'djb2', fnv1a: 'FNV-1a', sip: 'SipHash-2-4' },
        strategies: {
          chaining: 'separate chaining', linear: 'linear probing', quadratic: 'quadratic probing',
          triangular: 'triangular probing', double: 'double hashing', robinhood: 'Robin Hood hashing',
          cuckoo: 'cuckoo hashing',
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
        // Cuckoo hashing: a name's two places.
        places: (h, o) => `places ${h} and ${o}`,
        marks: {
          home: 'home', visited: 'tried', inserted: 'placed here', found: 'found', deleted: 'deleted',
          missed: 'stopped here', current: 'probed now',
        },
        visit: (k) => `probe ${k}`,
        legend: 'Yellow frame: the home slot; blue: a slot tried; green: placed here; dark blue: found; black: where it stopped; striped: a tombstone; dotted: empty.',
        compactLegend: 'Initials stand for the names; after ⌂ the home slot; hover over a slot, tap it or reach it with the arrow keys for the whole name.',
        kinds: { insert: 'inserted', search: 'searched', delete: 'deleted' },
        states: { empty: 'empty', tombstone: 'tombstone' },
        operation: (o, open, t, d) => {
          const where = o.other !== undefined ? t.places(o.home, o.other)
            : open ? `home slot ${o.home}${o.step ? `, step ${o.step}` : ''}` : `bucket ${o.home}`;
          // Robin Hood and cuckoo hashing leave no tombstone.
          const moving = d && (d.strategy === 'robinhood' || d.strategy === 'cuckoo');
          const visits = o.visited.map((v) => open ? `${v.slot} ${v.name ?? t.states[v.state]}` : v.name);
          const tried = visits.length ? `${open ? 'slots tried' : 'the chain'}: ${visits.join(', ')}` : (open ? '' : 'the chain is empty');
          const outcome = {
            inserted: open ? `placed in slot ${o.slot}` : 'placed at the end of the chain',
            found: open ? `found in slot ${o.slot}` : 'found',
            deleted: moving ? `slot ${o.slot} emptied, no tombstone` : open ? `a tombstone left in slot ${o.slot}` : 'deleted',
            missed: 'not there', unreachable: 'no free slot can be reached: nothing changed',
            full: 'the table is full: nothing changed', current: 'in progress',
          }[o.outcome];
          const compared = o.kind === 'insert' ? '' : `, ${o.comparisons} ${o.comparisons === 1 ? 'comparison' : 'comparisons'}`;
          const early = o.stoppedEarly ? ' (stopped early at a name nearer its home)' : '';
          const moves = o.moves ? `; moved: ${o.moves.map((m) => `"${m.name}" ${m.from === undefined ? '' : m.from + ' '}→ ${m.to}`).join(', ')}` : '';
          const evictions = o.evictions ? `; ${o.evictions} ${o.evictions === 1 ? 'eviction' : 'evictions'}` +
            (o.rebuilds ? `, ${o.rebuilds} ${o.rebuilds === 1 ? 'rebuild' : 'rebuilds'} with a new second hash` : '') : '';
          return `"${o.name}" ${t.kinds[o.kind]}: ${where}${tried ? '; ' + tried : ''}${early} → ${outcome}${compared}${moves}${evictions}.`;
        },
        grown: (from, to, open) => `The table grew: ${from} → ${to} ${open ? 'slots' : 'buckets'}, the names inserted again in their order.`,
        emptied: 'The table was emptied: every name left it.',
        now: (slot, open) => `It now stands in ${open ? 'slot' : 'bucket'} ${slot}.`,
        redesign: (from, to, open, d, t) =>
          `New design: ${t.strategies[d.strategy]}, hash ${t.hashes[d.hash]}, ${from} → ${to} ${open ? 'slots' : 'buckets'}, ` +
          'the names inserted again in their order.',
        hashTitle: (name) => `The last name's place: "${name}"`,
        hashNone: 'This design has worked on no name yet.',
        hashHint: (hash, open) => `The ${hash} hash turns the name's code page 852 bytes into a value H; H mod m is ${open ? 'the home slot' : 'the bucket'}.`,
        hashResult: (o, m, step) => `H = ${o.value}; ${o.value} mod ${m} = ${o.home}${step ? `; step ${step}` : ''}` +
          `${o.other !== undefined ? `; its second place, from a second hash: ${o.other}` : ''}.`,
      },
    },
    labControls: {
      title: 'The commands as buttons',
      names: 'A name',
      name: 'Name',
      insert: 'Insert',
      search: 'Search',
      delete: 'Delete',
      hash: 'Hash worked out',
      count: 'How many names',
      generate: 'Generate',
      list: 'List',
      empty: 'Empty',
      design: "The table's design (workbench)",
      size: 'Size (m)',
      apply: 'Set',
      hashFunction: 'Hash function',
      strategy: 'Collision strategy',
      growth: 'Growth',
      limit: 'when (names + tombstones) / m >',
      defaultLimit: '0.75',
      measure: 'Measure',
      compare: 'Compare',
      curve: 'Cost curve',
      twin: 'Beside as a twin',
      noTwin: 'No twin',
      commands: {
        insert: 'i', search: 'f', delete: 'd', hash: 'b', generate: 'g', list: 'l', empty: 'e',
        size: 's', hashFunction: 'u', strategy: 'c', growth: 'r', measure: 'm', compare: 'v', predict: 'a',
        curve: 'k', twin: 't',
      },
      hashes: [['xor', 'XOR'], ['sum', 'byte sum'], ['polynomial', 'polynomial'], ['djb2', 'djb2'], ['fnv', 'FNV-1a'], ['sip', 'SipHash-2-4']],
      strategies: [
        ['chaining', 'separate chaining'], ['linear', 'linear probing'], ['quadratic', 'quadratic probing'],
        ['triangular', 'triangular probing'], ['double', 'double hashing'], ['robin', 'Robin Hood hashing'],
        ['cuckoo', 'cuckoo hashing'],
      ],
      growths: [['none', 'none'], ['double', 'doubling'], ['prime', 'to the next prime']],
    },
    steps: {
      controlsLabel: 'Steps',
      controls: {
        start: 'Start of operation', back: 'Step back', forward: 'Step forward', end: 'End of operation',
        previousOperation: 'Previous operation', nextOperation: 'Next operation', play: 'Play', pause: 'Pause',
        slower: 'Slower', faster: 'Faster',
      },
      speedLabel: 'Speed',
      speed: (n) => `${n} steps a second`,
      codeLabel: 'The algorithm, its running line marked',
      valuesLabel: 'The values at this step',
      noSteps: 'No operation on this page: step forward for the next page.',
      where: (op, ops, step, steps) => `Operation ${op} of ${ops}, step ${step} of ${steps}`,
      title: (kind, name, open) =>
        `${{ insert: 'Inserting', search: 'Searching for', delete: 'Deleting' }[kind]} ${name}` +
        ` (${open ? 'open addressing' : 'separate chaining'})`,
      offsets: { linear: 'i', quadratic: 'i²', triangular: 'i·(i + 1) / 2', double: 'i·(1 + H mod (m − 1))' },
      offsetIs: (formula) => `Here offset(i) = ${formula}.`,
      growthTitle: (from, to) => `The growth: the names go again from ${from} into ${to} slots`,
      growthLines: ['for each name, in the order the names went in:', 'place it in the larger table as an insertion does'],
      variables: {
        name: 'name', H: 'H', home: 'home slot', bucket: 'bucket b', i: 'i', slot: 'slot', met: 'met',
        compared: 'names compared so far', comparisons: 'key comparisons', from: 'from', to: 'to',
        distance: 'its distance from home', theirs: 'the occupant\'s distance', evictions: 'evictions',
        rebuilds: 'rebuilds', moved: 'moved', carried: 'name in hand', other: 'p2, the second place',
      },
      states: { empty: 'empty', tombstone: 'tombstone', name: 'a name' },
      lineSaid: (line) => `Line ${line}`,
      said(operation, step) {
        if (step.growth) return `${step.growth.name} moves from ${step.growth.from} to ${step.growth.to}`;
        if (step.moving && step.moving.moved !== undefined && step.moving.from !== undefined) {
          return `${step.moving.moved} moves from slot ${step.moving.from} to slot ${step.moving.to}`;
        }
        const { open } = operation;
        if (step.line === 1) return `H = ${operation.value}, ${open ? 'home slot' : 'bucket'} ${step.slot}`;
        const where = open && step.i >= 0 ? `i = ${step.i}, slot ${step.slot}: ` : '';
        if (step.state === 'name' && step.line === 2) {
          if (operation.kind === 'insert') return `${where}${step.met} is there`;
          return `${where}compared with ${step.met}: ${step.met === operation.name ? 'equal' : 'not equal'}`;
        }
        if (step.state === 'tombstone' && step.line === 2) return `${where}a tombstone`;
        if (step.state === 'empty' && step.line === 2) return `${where}empty`;
        const last = { insert: 'placed', search: 'done', delete: 'done' }[operation.kind];
        return `${where}${last}; key comparisons: ${step.comparisons}`;
      },
    },
    explanations: {
      loading: 'Loading the explanations…',
      failed: 'The explanations could not be loaded.',
    },
    cannotRun: {
      status: 'The program is not running.',
      noWebAssembly: 'This browser does not run WebAssembly, so the program cannot start. Try a newer browser, or turn WebAssembly on.',
      failed: 'The program could not start. Reload the page; if that does not help, try another browser.',
    },
  };
})();
