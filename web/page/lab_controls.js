// Controls beside the lab's command line, for a learner who does not know
// its letters: a name with Insert, Search, Delete and its hash worked out;
// Generate with a number; List and Empty; the workbench's size, hash
// function, strategy and growth; Measure and Compare; the cost curve, and
// the design chosen in the fields as a twin beside, or none. Each types its command
// into the program, in the page's language, as the learner would: the screen,
// the transcript and the address are what the keys make them.
var hashdemoLabControls = (function () {
  'use strict';

  function make(tag, attributes = {}, text) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // `container` is the panel; `typeCommand(line)` types a command line into
  // the lab; `texts()` the labControls texts of the page's language.
  function attach({ container, typeCommand, texts }) {
    let controls = [];
    let enabled = false;

    function button(label, line, id) {
      const made = make('button', { type: 'button', ...(id ? { id } : {}) }, label);
      made.addEventListener('click', () => {
        const typed = line();
        if (typed) typeCommand(typed);
      });
      return made;
    }
    function field(id, label, attributes) {
      const wrapper = make('span', { class: 'lab-field' });
      wrapper.append(make('label', { for: id }, label), make('input', { id, ...attributes }));
      return wrapper;
    }
    function chooser(id, label, choices) {
      const wrapper = make('span', { class: 'lab-field' });
      const select = make('select', { id });
      for (const [value, shown] of choices) select.append(make('option', { value }, shown));
      wrapper.append(make('label', { for: id }, label), select);
      return wrapper;
    }
    const value = (id) => container.querySelector('#' + id).value.trim();

    function build() {
      const t = texts();
      const c = t.commands;
      container.replaceChildren();
      container.append(make('h2', { id: 'lab-controls-title' }, t.title));
      const names = make('fieldset');
      names.append(make('legend', {}, t.names));
      names.append(field('lab-name', t.name, { type: 'text', maxlength: '40', autocomplete: 'off', spellcheck: 'false' }));
      // Enter in the name inserts it, as a form's first button would.
      names.querySelector('#lab-name').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') names.querySelector('#lab-insert').click();
      });
      const withName = (command) => () => (value('lab-name') ? `${command} ${value('lab-name')}` : null);
      names.append(
        button(t.insert, withName(c.insert), 'lab-insert'),
        button(t.search, withName(c.search), 'lab-search'),
        button(t.delete, withName(c.delete), 'lab-delete'),
        button(t.hash, withName(c.hash), 'lab-hash-worked'),
      );
      names.append(field('lab-count', t.count, { type: 'number', min: '1', max: '100', value: '10', inputmode: 'numeric' }));
      names.append(
        button(t.generate, () => (value('lab-count') ? `${c.generate} ${value('lab-count')}` : null)),
        button(t.list, () => c.list),
        button(t.empty, () => c.empty),
      );
      const design = make('fieldset');
      design.append(make('legend', {}, t.design));
      design.append(field('lab-size', t.size, { type: 'number', min: '1', max: '1000', value: '16', inputmode: 'numeric' }));
      design.append(button(t.apply, () => (value('lab-size') ? `${c.size} ${value('lab-size')}` : null)));
      const hash = chooser('lab-hash', t.hashFunction, t.hashes);
      const strategy = chooser('lab-strategy', t.strategy, t.strategies);
      design.append(hash, button(t.apply, () => `${c.hashFunction} ${value('lab-hash')}`));
      design.append(strategy, button(t.apply, () => `${c.strategy} ${value('lab-strategy')}`, 'lab-set-strategy'));
      design.append(
        chooser('lab-growth', t.growth, t.growths),
        field('lab-limit', t.limit, { type: 'text', value: t.defaultLimit, inputmode: 'decimal', size: '5' }),
        button(t.apply, () => `${c.growth} ${value('lab-growth')}${value('lab-growth') === t.growths[0][0] ? '' : ' ' + value('lab-limit')}`),
      );
      design.append(button(t.measure, () => c.measure, 'lab-measure'), button(t.compare, () => c.compare, 'lab-compare'));
      // The design chosen in the fields above as the twin (its growth stays
      // the session's: a growth's word may also name a strategy), and none.
      design.append(
        button(t.curve, () => c.curve, 'lab-curve'),
        button(t.twin, () => [c.twin, value('lab-strategy'), value('lab-size'), value('lab-hash')].filter(Boolean).join(' '), 'lab-twin'),
        button(t.noTwin, () => c.twin, 'lab-no-twin'),
      );
      container.append(names, design);
      controls = [...container.querySelectorAll('button, input, select')];
      setEnabled(enabled);
    }

    // The commands go in only at the lab's prompt; the fields keep what was
    // typed in them meanwhile.
    function setEnabled(on) {
      enabled = on;
      for (const control of controls) if (control.tagName === 'BUTTON') control.disabled = !on;
    }

    build();
    // typeLine: a command typed by another control of the lab's (predict
    // mode's toggle).
    return { rebuild: build, setEnabled, typeLine: typeCommand };
  }

  return { attach };
})();
