// Every text of the page in Hungarian, by part: what index.html shows (page),
// what the page says of its runs (run; the screen is always the program's),
// the picture beside the screen (picture), the explanations panel
// (explanations), and why the program cannot run (cannotRun, said in every
// language at once). A language is one such file; texts.js lists them.
var hashdemoLanguages = hashdemoLanguages || {};
hashdemoLanguages.hu = (function () {
  'use strict';
  return {
    page: {
      title: 'hashdemo: hasítótábla láncolással',
      subtitle: 'hasítótábla láncolással: 100 név 16 vödörben',
      controls: 'Vezérlők',
      programs: 'Mi fut',
      standard: 'A bemutató',
      lab: 'A labor: saját nevek',
      quiz: 'A kvíz',
      newRound: 'Új kör',
      predict: 'Jóslás',
      seed: 'Kezdőérték:',
      restart: 'Újrakezdés',
      previous: 'Előző lap',
      next: 'Következő lap',
      transcript: 'Jegyzőkönyv letöltése',
      link: 'Hivatkozás erre a képernyőre',
      screen: 'A program képernyője',
      keys: 'A program képernyője: itt gépeljen, bármely billentyű véget vet egy várakozásnak',
      help: 'Súgó',
      help1:
        'Bármely billentyű véget vet egy várakozásnak, mint egy terminálban; a Ctrl-C kijelölt szöveget másol, ' +
        'kijelölés nélkül megszakítja a futást. A Tab és a Shift-Tab a képernyő és a vezérlők között lép, ' +
        'mint bármely oldalon: a futásnak sosem kell Tab.',
      help2:
        'A laborban írjon egy parancsot a promptnál, majd Enter: f NÉV fölvesz egy nevet, k NÉV megkeresi, t ' +
        'NÉV törli, l kiírja a táblát, g N N generált nevet vesz föl, u üríti a táblát, h NÉV lépésenként ' +
        'megmutatja a név hasítását, r lerajzolja a táblát, z [N] kvízt indít (N: a kezdőértéke), z hiba [N] hibakeresési feladatot, j [N] előbb ' +
        'téged kérdez minden eredményről (N: minden N-edik műveletnél), b a ' +
        'tervezőpadot mutatja, s a parancsokat mutatja, v véget vet. A jegyzőkönyv a bemutatóé.',
      help4:
        'A tervezőpad (b): b a terv és a parancsok, m N a méret, c FV a címfüggvény (xor, összeg, polinom, ' +
        'djb2, fnv, sip), e MÓD az eljárás (lánc, lineáris, négyzetes, háromszög, kettős), e egyszer előbb ' +
        'keresi a nevet, n MÓD H a növekedés, a a költség, o [c] minden eljárás, d [N] [c] a költséggörbe, ' +
        'p [...] egy pár mellé, x az utolsó művelet lépésenként, i N elárasztás, q a pontja, w hová érhet a ' +
        'próba.',
      help3:
        'A kvízben írja be a választ, majd Enter. A kezdőérték az egész kör: ugyanaz a kezdőérték ugyanazokat ' +
        'a kérdéseket adja, a hivatkozás megőrzi, a --seed ugyanazt adja a terminálban is. Az Új kör új ' +
        'kezdőértéket sorsol. A #fault=N cím (N: 1-től 6-ig) a hibakeresés N-edik feladata, mint a --fault=N.',
      help5:
        'A Jóslás (Alt+A) mellett a bemutató minden művelet előtt megkérdezi, mit ad: írja be a választ, ' +
        'majd Enter (üres sor: kihagyja); a végén összesít, a hivatkozás megőrzi a válaszokat.',
      turnHint: 'Elfordított telefonon nagyobb a képernyő.',
      focusNotice: 'A képernyő nem kapja a billentyűket: kattintson rá, vagy nyomjon meg egy billentyűt.',
      loading: 'Betöltöm a programot…',
      pictureTitle: 'A tábla most',
      bucketWord: 'A program képernyője a vödröt listának hívja: a vödör nevei láncolt listában állnak.',
      operationsTitle: 'Az utolsó billentyű óta',
      buckets: 'A 16 vödör, mindegyik a láncával, az elejétől',
      hashLabel: 'Az utolsó név hasítása lépésenként',
      stepMode: 'Lépésenként',
      stepsLabel: 'Lépésenként: a művelet, az algoritmusa és az értékei',
      explanationsTitle: 'Magyarázatok tanulóknak',
    },
    run: {
      running: {
        standard: 'Fut a bemutató…', predict: 'Fut a bemutató jóslással…', lab: 'Fut a labor…', quiz: 'Fut a kvíz…',
        fault: 'Fut a hibakeresés…',
      },
      // The lab's and the quiz's keys are no count of waits: they wait at
      // their prompt, or at a full page.
      // The standard run in predict mode waits at a prompt too.
      waiting: (program, wait, waits, atPrompt, asking) =>
        program === 'quiz' || program === 'fault'
          ? atPrompt
            ? `${program === 'quiz' ? 'A kvíz' : 'A hibakeresés'} a válaszára vár: írja be, majd Enter`
            : `${program === 'quiz' ? 'A kvíz' : 'A hibakeresés'} billentyűre vár`
          : program === 'lab'
            ? atPrompt
              ? asking
                ? 'A labor a jóslására vár: írja be, majd Enter (üres sor: kihagyja)'
                : 'A labor a promptnál vár: írjon egy parancsot, majd Enter'
              : 'A labor egy billentyűre vár a lapozáshoz'
            : program === 'predict'
              ? atPrompt
                ? 'A bemutató a jóslására vár: írja be, majd Enter (üres sor: kihagyja)'
                : 'A bemutató egy billentyűre vár a lapozáshoz'
              : `Billentyűre vár: ${wait}. várakozás a ${waits}-ből`,
      ended: (program, code, broken) =>
        `${{ standard: 'A bemutató', predict: 'A bemutató', lab: 'A labor', quiz: 'A kvíz', fault: 'A hibakeresés' }[program]} véget ért, kilépési kód: ${code}` +
        (broken ? ' (Ctrl-C)' : ''),
      // How often predict mode asks (0: until sure).
      predictHow: (every) =>
        every === 0
          ? 'amíg ötször egymás után jó, aztán tízből egyszer'
          : every === 1
            ? 'minden műveletnél'
            : `minden ${every}. műveletnél`,
      newPage: 'Új lap',
      transcriptFailed: 'A jegyzőkönyvet nem sikerült elkészíteni',
      linkCopied: 'A hivatkozás a vágólapon:',
      linkShown: 'Hivatkozás erre a képernyőre:',
      lackingLetter: (letter) => `A „${letter}” betű nincs a 852-es kódlapon: a program ?-et kap helyette.`,
      keysIgnored: (keys) =>
        `A hivatkozás billentyűi („${keys}”) olyan betűt tartalmaznak, amely a 852-es kódlapon nincs: nélkülük indult.`,
      linkCopiedSaid: 'A hivatkozás erre a képernyőre a vágólapra került.',
      linkShownSaid: 'A hivatkozás erre a képernyőre a vezérlők alatti mezőben áll.',
    },
    picture: {
      names: (n) => `${n} név`,
      // What a screen reader says before and after a bucket's number.
      bucket: ['', '. vödör,'],
      bucketMarks: { insert: 'fölvétel ide', search: 'keresés itt', delete: 'törlés innen', hash: 'ide esik' },
      nameMarks: { inserted: 'új', compared: 'nem ez', found: 'megvan', removed: 'törölve', current: 'most vetem össze' },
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
      curve: {
        title: 'A költséggörbe',
        hits: 'A találat költsége',
        misses: 'A hiány költsége',
        about: (m, hash) => `Minden eljárásra egy új, m = ${m} méretű tábla, címfüggvény: ${hash}, a program neveivel ` +
          '(0 kezdőérték) α = 0,95-ig töltve (láncolás: 3-ig); lépésenként 500 hiány. A kulcshasonlítás a tervezőpad szabálya szerint.',
        how: 'Pontok: mért; vonalak: a tankönyv szerint várt; a szaggatott vonal: a mostani tábla. α = 1-ig; ' +
          'a lenti táblázatok tovább mennek.',
        legend: 'Az eljárások',
        axisX: 'kitöltési tényező α = n/m',
        axisY: 'kulcshasonlítás',
        yours: (load) => `a tábla most: α = ${load}`,
        chartSaid: 'Az alatta álló táblázat számai grafikonon.',
        stops: {
          unplaced: (name, at) => `${name[0].toUpperCase() + name.slice(1)} megáll itt: α = ${at}: egy név nem ért el szabad helyet.`,
          slow: (name, at) => `${name[0].toUpperCase() + name.slice(1)} megáll itt: α = ${at}: túl lassú (minden próba bejárja a sort).`,
        },
        tableTitle: (measure) => `${measure}: átlagos kulcshasonlítás`,
        alpha: 'α',
        measured: 'mért',
        predicted: 'várt',
        download: 'A számok letöltése (CSV)',
        file: (m, hash) => `hashdemo-koltseggorbe-m${m}-${hash}.csv`,
      },
      design: {
        title: 'A választott terv táblája most',
        twinTitle: 'A pár táblája most',
        slots: (m) => `A ${m} hely, sorban; egy név fölött a kezdőhelye`,
        buckets: (m) => `A ${m} lista, mindegyik az elejétől`,
        hashes: { xor: 'XOR', sum: 'bájtösszeg', polynomial: 'polinom', djb2: 'djb2', fnv1a: 'FNV-1a', sip: 'SipHash-2-4' },
        strategies: {
          chaining: 'láncolás', linear: 'lineáris próbálás', quadratic: 'négyzetes próbálás',
          triangular: 'háromszög-próbálás', double: 'kettős hasítás', robinhood: 'Robin Hood-hasítás',
          cuckoo: 'kakukkhasítás',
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
        // Kakukkhasítás: a név két helye.
        places: (h, o) => `helyei: ${h} és ${o}`,
        marks: {
          home: 'kezdőhely', visited: 'próbálva', inserted: 'ide került', found: 'megvan', deleted: 'törölve',
          missed: 'itt állt meg', current: 'most vizsgált',
        },
        visit: (k) => `${k}. próba`,
        legend: 'Sárga keret: a kezdőhely; kék: próbált hely; zöld: ide került; sötétkék: megvan; fekete: ott állt meg; csíkos: törölt jel; pontozott: üres hely.',
        compactLegend: 'A nevek helyett monogram; ⌂ után a kezdőhely; a teljes név a hely fölé állva, rá koppintva vagy a nyílbillentyűkkel rálépve látszik.',
        kinds: { insert: 'fölvétele', search: 'keresése', delete: 'törlése' },
        states: { empty: 'üres', tombstone: 'törölt' },
        operation: (o, open, t, d) => {
          const where = o.other !== undefined ? t.places(o.home, o.other)
            : open ? `kezdőhely ${o.home}${o.step ? `, lépésköz ${o.step}` : ''}` : `${o.home}. lista`;
          // A Robin Hood- és a kakukkhasítás nem hagy törölt jelet.
          const moving = d && (d.strategy === 'robinhood' || d.strategy === 'cuckoo');
          const visits = o.visited.map((v) => open ? `${v.slot} ${v.name ?? t.states[v.state]}` : v.name);
          const tried = visits.length ? `${open ? 'próbált helyek' : 'a lista nevei'}: ${visits.join(', ')}` : (open ? '' : 'a lista üres');
          const outcome = {
            inserted: open ? `a(z) ${o.slot}. helyre került` : 'a lista végére került',
            found: open ? `megvan a(z) ${o.slot}. helyen` : 'megvan',
            deleted: moving ? `a(z) ${o.slot}. hely kiürült, törölt jel nélkül` : open ? `a(z) ${o.slot}. helyre törölt jel került` : 'törölve',
            missed: 'nincs meg', unreachable: 'nem ér el szabad helyet: a tábla nem változott',
            full: 'megtelt a tábla: nem változott', current: 'folyamatban',
          }[o.outcome];
          const compared = o.kind === 'insert' ? '' : `, ${o.comparisons} összehasonlítás`;
          const early = o.stoppedEarly ? ' (korai megállás egy kezdőjéhez közelebbi névnél)' : '';
          const moves = o.moves ? `; áthelyezve: ${o.moves.map((m) => `"${m.name}" ${m.from === undefined ? '' : m.from + ' '}→ ${m.to}`).join(', ')}` : '';
          const evictions = o.evictions ? `; ${o.evictions} kilakoltatás` +
            (o.rebuilds ? `, ${o.rebuilds} újraépítés új második címfüggvénnyel` : '') : '';
          return `"${o.name}" ${t.kinds[o.kind]}: ${where}${tried ? '; ' + tried : ''}${early} → ${outcome}${compared}${moves}${evictions}.`;
        },
        grown: (from, to, open) => `A tábla nőtt: ${from} → ${to} ${open ? 'hely' : 'lista'}, a nevek újra beillesztve a régi sorrendben.`,
        emptied: 'A tábla kiürült: minden név kikerült belőle.',
        now: (slot, open) => `Most a(z) ${slot}. ${open ? 'helyen' : 'listában'} áll.`,
        redesign: (from, to, open, d, t) =>
          `Új terv: ${t.strategies[d.strategy]}, címfüggvény: ${t.hashes[d.hash]}, ${from} → ${to} ${open ? 'hely' : 'lista'}, ` +
          'a nevek újra beillesztve a régi sorrendben.',
        hashTitle: (name) => `Az utolsó név címe: "${name}"`,
        hashNone: 'Még nem dolgozott nevet ez a terv.',
        hashHint: (hash, open) => `A(z) ${hash} címfüggvény a név 852-es kódlap szerinti bájtjaiból H értéket ad; H mod m ${open ? 'a kezdőhely' : 'a lista száma'}.`,
        hashResult: (o, m, step) => `H = ${o.value}; ${o.value} mod ${m} = ${o.home}${step ? `; lépésköz ${step}` : ''}` +
          `${o.other !== undefined ? `; második helye egy második címfüggvényből: ${o.other}` : ''}.`,
      },
    },
    labControls: {
      title: 'A parancsok gombokkal',
      names: 'Egy név',
      name: 'Név',
      insert: 'Fölvétel',
      search: 'Keresés',
      delete: 'Törlés',
      hash: 'Hasítás lépésenként',
      count: 'Hány név',
      generate: 'Generálás',
      list: 'Listázás',
      empty: 'Ürítés',
      design: 'A tábla terve (tervezőpad)',
      size: 'Méret (m)',
      apply: 'Beállít',
      hashFunction: 'Címfüggvény',
      strategy: 'Ütközéskezelés',
      growth: 'Növekedés',
      limit: 'ha (nevek + törölt) / m >',
      defaultLimit: '0,75',
      measure: 'Adatok',
      compare: 'Összevetés',
      curve: 'Költséggörbe',
      twin: 'Mellé, párnak',
      noTwin: 'Nincs pár',
      commands: {
        insert: 'f', search: 'k', delete: 't', hash: 'h', generate: 'g', list: 'l', empty: 'u',
        size: 'm', hashFunction: 'c', strategy: 'e', growth: 'n', measure: 'a', compare: 'o', predict: 'j',
        curve: 'd', twin: 'p',
      },
      hashes: [['xor', 'XOR'], ['összeg', 'bájtösszeg'], ['polinom', 'polinom'], ['djb2', 'djb2'], ['fnv', 'FNV-1a'], ['sip', 'SipHash-2-4']],
      strategies: [
        ['lánc', 'láncolás'], ['lineáris', 'lineáris próbálás'], ['négyzetes', 'négyzetes próbálás'],
        ['háromszög', 'háromszög-próbálás'], ['kettős', 'kettős hasítás'], ['robin', 'Robin Hood-hasítás'],
        ['kakukk', 'kakukkhasítás'],
      ],
      growths: [['nincs', 'nincs'], ['dupla', 'duplázás'], ['prím', 'a következő prímre']],
    },
    steps: {
      controlsLabel: 'Lépések',
      controls: {
        start: 'A művelet eleje', back: 'Vissza egy lépést', forward: 'Előre egy lépést', end: 'A művelet vége',
        previousOperation: 'Előző művelet', nextOperation: 'Következő művelet', play: 'Lejátszás', pause: 'Szünet',
        slower: 'Lassabban', faster: 'Gyorsabban',
      },
      speedLabel: 'Sebesség',
      speed: (n) => `${String(n).replace('.', ',')} lépés másodpercenként`,
      codeLabel: 'Az algoritmus, a futó sora kiemelve',
      valuesLabel: 'Az értékek ennél a lépésnél',
      noSteps: 'Ezen a lapon nincs művelet: előre lépve jön a következő lap.',
      where: (op, ops, step, steps) => `${ops} műveletből a(z) ${op}., ${steps} lépésből a(z) ${step}.`,
      title: (kind, name, open) =>
        `${name} ${{ insert: 'fölvétele', search: 'keresése', delete: 'törlése' }[kind]}` +
        ` (${open ? 'nyílt címzés' : 'láncolás'})`,
      offsets: { linear: 'i', quadratic: 'i²', triangular: 'i·(i + 1) / 2', double: 'i·(1 + H mod (m − 1))' },
      offsetIs: (formula) => `Itt eltolás(i) = ${formula}.`,
      growthTitle: (from, to) => `A növekedés: a nevek újra, ${from} helyről ${to} helyre`,
      growthLines: ['minden nevet, abban a sorrendben, ahogy bekerültek:', 'a nagyobb táblába teszek, ahogy a fölvétel teszi'],
      variables: {
        name: 'név', H: 'H', home: 'kezdőhely', bucket: 'b vödör', i: 'i', slot: 'hely', met: 'ott',
        compared: 'eddig összevetett nevek', comparisons: 'kulcs-összehasonlítások', from: 'honnan', to: 'hová',
        distance: 'távolsága a kezdőhelytől', theirs: 'az ott álló távolsága', evictions: 'kilakoltatások',
        rebuilds: 'újraépítések', moved: 'áthelyezve', carried: 'kézben lévő név', other: 'h2, a második hely',
      },
      states: { empty: 'üres', tombstone: 'törölt jel', name: 'egy név' },
      lineSaid: (line) => `${line}. sor`,
      said(operation, step) {
        if (step.growth) return `${step.growth.name} a(z) ${step.growth.from}. helyről a(z) ${step.growth.to}. helyre kerül`;
        if (step.moving && step.moving.moved !== undefined && step.moving.from !== undefined) {
          return `${step.moving.moved} a(z) ${step.moving.from}. helyről a(z) ${step.moving.to}. helyre kerül`;
        }
        const { open } = operation;
        if (step.line === 1) return `H = ${operation.value}, ${open ? 'kezdőhely' : 'vödör'}: ${step.slot}`;
        const where = open && step.i >= 0 ? `i = ${step.i}, ${step.slot}. hely: ` : '';
        if (step.state === 'name' && step.line === 2) {
          if (operation.kind === 'insert') return `${where}ott ${step.met} áll`;
          return `${where}összevetve ezzel: ${step.met}: ${step.met === operation.name ? 'egyezik' : 'nem egyezik'}`;
        }
        if (step.state === 'tombstone' && step.line === 2) return `${where}törölt jel`;
        if (step.state === 'empty' && step.line === 2) return `${where}üres`;
        const last = { insert: 'a helyére került', search: 'kész', delete: 'kész' }[operation.kind];
        return `${where}${last}; kulcs-összehasonlítások: ${step.comparisons}`;
      },
    },
    explanations: {
      loading: 'Betöltöm a magyarázatokat…',
      failed: 'A magyarázatokat nem sikerült betölteni.',
    },
    cannotRun: {
      status: 'A program nem fut.',
      noWebAssembly: 'Ez a böngésző nem futtat WebAssemblyt, így a program nem indulhat el. Próbálja egy frissebb böngészőben, vagy kapcsolja be a WebAssemblyt.',
      failed: 'A program nem indult el. Töltse be újra az oldalt; ha ez sem segít, próbálja egy másik böngészőben.',
    },
  };
})();
