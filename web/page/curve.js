// The cost curve beside the screen, once the lab's curve command has run:
// for the hits and for the misses a chart (SVG: axes, a legend, each
// strategy's predicted curve as a line and its measured values as points,
// the session's table's load marked) and the same numbers as a table, and
// the program's CSV offered as a file. Every number is the program's: the
// picture hands the sweep's CSV (src/picture/curve_picture.h), which the
// chart and the table read; the axis tops are the terminal plot's.
//
// The DOM, which the browser tests read: in each svg[data-measure] a
// [data-tick-y] per label of the cost axis (its value, at its height), a
// polyline[data-strategy] per predicted curve and a [data-point] per
// measured value (data-strategy, data-alpha; data-beyond when it is above
// the top, drawn at the top).
function hashdemoCurveView(shared) {
  'use strict';

  const { element, texts } = shared;

  const SVG = 'http://www.w3.org/2000/svg';
  const W = 360;
  const H = 220;
  const LEFT = 44;
  const RIGHT = 10;
  const TOP = 10;
  const BOTTOM = 34;
  // Told apart by shape as well as colour.
  const COLOURS = ['#1d5fbf', '#b3261e', '#2e7d32', '#8a4fbf', '#b8860b', '#00838f', '#5d4037'];
  const SHAPES = ['circle', 'square', 'triangle', 'diamond', 'cross'];
  const MEASURES = [['hits', 'hit'], ['misses', 'miss']];

  const panel = element('details', { id: 'curve', class: 'curve', hidden: '' });
  const heading = panel.appendChild(element('summary')).appendChild(element('h2', { id: 'curve-title' }));
  const body = panel.appendChild(element('div', { class: 'curve-body' }));
  let drawn = null;
  let shownCsv = null;

  function svg(tag, attributes, text) {
    const made = document.createElementNS(SVG, tag);
    for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
    if (text !== undefined) made.textContent = text;
    return made;
  }

  function marker(shape, x, y, colour, attributes = {}) {
    const r = 3.2;
    const common = { fill: colour, stroke: colour, ...attributes };
    if (shape === 'circle') return svg('circle', { cx: x, cy: y, r, ...common });
    if (shape === 'square') return svg('rect', { x: x - r, y: y - r, width: 2 * r, height: 2 * r, ...common });
    const points = {
      triangle: [[0, -r - 0.8], [r + 0.6, r], [-r - 0.6, r]],
      diamond: [[0, -r - 0.8], [r + 0.8, 0], [0, r + 0.8], [-r - 0.8, 0]],
      cross: [[-r, -r], [r, r], [0, 0], [r, -r], [-r, r], [0, 0]],
    }[shape];
    return svg('polygon', { points: points.map(([dx, dy]) => `${x + dx},${y + dy}`).join(' '), ...common,
      ...(shape === 'cross' ? { fill: 'none', 'stroke-width': 1.6 } : {}) });
  }

  // The CSV's rows by its header's names.
  function rowsOf(csv) {
    const [header, ...lines] = csv.trim().split('\n');
    const names = header.split(',');
    return lines.map((line) => Object.fromEntries(line.split(',').map((cell, i) => [names[i], cell])));
  }

  // A figure of the CSV (four decimals) to two, halves away from zero, on
  // its decimal digits as the program rounds.
  function twoDecimals(text) {
    if (!text) return '–';
    const [whole, fraction = ''] = text.split('.');
    const rounded = Math.floor((Number(whole) * 10000 + Number((fraction + '0000').slice(0, 4)) + 50) / 100);
    return `${Math.floor(rounded / 100)}.${String(rounded % 100).padStart(2, '0')}`;
  }

  function tickStep(top) {
    return [0.5, 1, 2, 5, 10, 20, 25, 50].find((step) => top / step <= 6 && Number.isInteger(top / step)) || top;
  }

  function chart(curve, rows, measure, key, t, labels) {
    const top = curve.top[measure];
    const x = (alpha) => LEFT + alpha * (W - LEFT - RIGHT);
    const y = (value) => TOP + (1 - value / top) * (H - TOP - BOTTOM);
    const figure = element('figure', { class: 'curve-chart' });
    const title = figure.appendChild(element('figcaption', { id: `curve-${measure}-title` }, t[measure]));
    const plot = svg('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-labelledby': title.id, 'data-measure': measure });
    plot.appendChild(svg('desc', {}, t.chartSaid));
    const clip = `curve-clip-${measure}`;
    plot.appendChild(svg('clipPath', { id: clip })).appendChild(
      svg('rect', { x: LEFT, y: TOP, width: W - LEFT - RIGHT, height: H - TOP - BOTTOM }));
    const axes = plot.appendChild(svg('g', { class: 'curve-axes' }));
    const step = tickStep(top);
    for (let k = 0; k * step <= top + 1e-9; k++) {
      const value = k * step;
      axes.appendChild(svg('line', { x1: LEFT, x2: W - RIGHT, y1: y(value), y2: y(value), class: 'curve-grid' }));
      axes.appendChild(svg('text', { x: LEFT - 4, y: y(value) + 3.5, 'text-anchor': 'end', 'data-tick-y': String(value) },
        String(value)));
    }
    for (let k = 0; k <= 5; k++) {
      axes.appendChild(svg('line', { x1: x(k / 5), x2: x(k / 5), y1: H - BOTTOM, y2: H - BOTTOM + 4 }));
      axes.appendChild(svg('text', { x: x(k / 5), y: H - BOTTOM + 14, 'text-anchor': 'middle', 'data-tick-x': (k / 5).toFixed(1) },
        (k / 5).toFixed(1)));
    }
    axes.appendChild(svg('path', { d: `M${LEFT},${TOP}V${H - BOTTOM}H${W - RIGHT}`, class: 'curve-axis' }));
    axes.appendChild(svg('text', { x: (LEFT + W - RIGHT) / 2, y: H - 3, 'text-anchor': 'middle' }, t.axisX));
    axes.appendChild(svg('text', { x: 11, y: (TOP + H - BOTTOM) / 2, 'text-anchor': 'middle',
      transform: `rotate(-90 11 ${(TOP + H - BOTTOM) / 2})` }, t.axisY));
    // The session's table now.
    const load = curve.names / curve.slots;
    const at = x(Math.min(1, load));
    plot.appendChild(svg('line', { x1: at, x2: at, y1: TOP, y2: H - BOTTOM, class: 'curve-yours', 'data-load': load.toFixed(2) }));
    plot.appendChild(svg('text', { x: Math.min(at + 3, W - RIGHT - 2), y: TOP + 9, class: 'curve-yours-label',
      'text-anchor': at > W - 90 ? 'end' : 'start' }, t.yours(load.toFixed(2))));
    curve.strategies.forEach((strategy, s) => {
      const colour = COLOURS[s % COLOURS.length];
      const own = rows.filter((row) => row.strategy === strategy.name && Number(row.alpha) <= 1);
      const line = own.filter((row) => row[`${key}_predicted`]);
      plot.appendChild(svg('polyline', { 'data-strategy': strategy.name, 'clip-path': `url(#${clip})`, fill: 'none', stroke: colour,
        'stroke-width': 1.5, points: line.map((row) => `${x(Number(row.alpha))},${y(Number(row[`${key}_predicted`]))}`).join(' ') }));
      for (const row of own) {
        const value = row[`${key}_measured`];
        if (!value) continue;
        const beyond = Number(value) > top;
        const point = marker(SHAPES[s % SHAPES.length], x(Number(row.alpha)), y(Math.min(top, Number(value))), colour,
          { 'data-point': '', 'data-strategy': strategy.name, 'data-alpha': row.alpha, ...(beyond ? { 'data-beyond': '', fill: '#fff' } : {}) });
        point.appendChild(svg('title', {}, `${labels[s]}, α = ${row.alpha}: ${twoDecimals(value)}`));
        plot.appendChild(point);
      }
    });
    figure.appendChild(plot);
    return figure;
  }

  function numbers(curve, rows, measure, key, t, labels) {
    const scroll = element('div', { class: 'curve-scroll', tabindex: '0', role: 'region', 'aria-labelledby': `curve-${measure}-table` });
    const table = scroll.appendChild(element('table', { class: 'curve-table', 'data-measure': measure }));
    table.appendChild(element('caption', { id: `curve-${measure}-table` }, t.tableTitle(t[measure])));
    table.appendChild(element('colgroup', { span: '1' }));
    for (let s = 0; s < labels.length; s++) table.appendChild(element('colgroup', { span: '2' }));
    const head = table.appendChild(element('thead'));
    const first = head.appendChild(element('tr'));
    first.appendChild(element('td'));
    for (const label of labels) first.appendChild(element('th', { scope: 'colgroup', colspan: '2' }, label));
    const second = head.appendChild(element('tr'));
    second.appendChild(element('th', { scope: 'col' }, t.alpha));
    for (let s = 0; s < labels.length; s++) {
      second.appendChild(element('th', { scope: 'col' }, t.measured));
      second.appendChild(element('th', { scope: 'col' }, t.predicted));
    }
    const tbody = table.appendChild(element('tbody'));
    const byAlpha = new Map();
    for (const row of rows) {
      if (!byAlpha.has(row.alpha)) byAlpha.set(row.alpha, new Map());
      byAlpha.get(row.alpha).set(row.strategy, row);
    }
    for (const [alpha, of] of byAlpha) {
      const tr = tbody.appendChild(element('tr'));
      tr.appendChild(element('th', { scope: 'row' }, alpha));
      for (const strategy of curve.strategies) {
        const row = of.get(strategy.name);
        tr.appendChild(element('td', {}, row ? twoDecimals(row[`${key}_measured`]) : ''));
        tr.appendChild(element('td', {}, row ? twoDecimals(row[`${key}_predicted`]) : ''));
      }
    }
    return scroll;
  }

  function draw(curve) {
    const t = texts().curve;
    const names = texts().design.strategies;
    const hashes = texts().design.hashes;
    const rows = rowsOf(curve.csv);
    const labels = curve.strategies.map((strategy) => names[strategy.name] || strategy.name);
    heading.textContent = t.title;
    const about = element('p', { class: 'curve-about' }, t.about(curve.size, hashes[curve.hash] || curve.hash));
    const legend = element('ul', { class: 'curve-legend', 'aria-label': t.legend });
    curve.strategies.forEach((strategy, s) => {
      const colour = COLOURS[s % COLOURS.length];
      const sample = svg('svg', { viewBox: '0 0 24 10', width: '24', height: '10', 'aria-hidden': 'true' });
      sample.appendChild(svg('line', { x1: 0, x2: 24, y1: 5, y2: 5, stroke: colour, 'stroke-width': 1.5 }));
      sample.appendChild(marker(SHAPES[s % SHAPES.length], 12, 5, colour));
      const item = legend.appendChild(element('li', { 'data-strategy': strategy.name }));
      item.append(sample, ` ${labels[s]}`);
    });
    const stops = curve.strategies
      .map((strategy, s) => {
        if (strategy.stop === 'none') return null;
        const measured = rows.filter((row) => row.strategy === strategy.name && row.hit_measured);
        return element('p', { class: 'curve-stop' }, t.stops[strategy.stop](labels[s], measured.length ? measured.at(-1).alpha : '0.00'));
      })
      .filter(Boolean);
    const file = t.file(curve.size, curve.hash);
    const download = element('a', { class: 'curve-download', id: 'curve-download', download: file,
      href: 'data:text/csv;charset=utf-8,' + encodeURIComponent(curve.csv) }, t.download);
    download.appendChild(element('span', { class: 'curve-file' }, ` (${file})`));
    body.replaceChildren(about, element('p', { class: 'curve-how' }, t.how), legend,
      ...MEASURES.map(([measure, key]) => chart(curve, rows, measure, key, t, labels)), ...stops, download,
      ...MEASURES.map(([measure, key]) => numbers(curve, rows, measure, key, t, labels)));
  }

  return {
    panel,
    // The curve of one wait, or none (undefined).
    show(curve) {
      panel.hidden = !curve;
      if (!curve) {
        drawn = shownCsv = null;
        return;
      }
      // A new sweep opens the panel again.
      if (curve.csv !== shownCsv) panel.open = true;
      shownCsv = curve.csv;
      const key = JSON.stringify([curve.csv, curve.names, curve.slots]);
      if (key === drawn) return;
      drawn = key;
      draw(curve);
    },
    forget() {
      drawn = null;
    },
  };
}
