// Keys. A key typed on the screen goes to the run as the bytes a terminal
// sends for it; Tab is left to the page, and so is Ctrl-C while text is
// selected (it copies), and pasting. What comes in without a key the page
// knows (an on-screen keyboard, a composed letter, a paste) arrives in the
// key field as text and goes on from there. The access keys (Alt and a
// control's letter) are the page's.
var hashdemoKeys = (function () {
  'use strict';

  const NAMED_KEYS = {
    Enter: '\r',
    Backspace: '\x7f',
    Escape: '\x1b',
    ArrowUp: '\x1b[A',
    ArrowDown: '\x1b[B',
    ArrowRight: '\x1b[C',
    ArrowLeft: '\x1b[D',
    Home: '\x1b[H',
    End: '\x1b[F',
    Insert: '\x1b[2~',
    Delete: '\x1b[3~',
    PageUp: '\x1b[5~',
    PageDown: '\x1b[6~',
    F1: '\x1bOP',
    F2: '\x1bOQ',
    F3: '\x1bOR',
    F4: '\x1bOS',
    F5: '\x1b[15~',
    F6: '\x1b[17~',
    F7: '\x1b[18~',
    F8: '\x1b[19~',
    F9: '\x1b[20~',
    F10: '\x1b[21~',
    F11: '\x1b[23~',
    F12: '\x1b[24~',
  };
  const SCROLL_KEYS = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End', ' '];
  const selectedText = () => String(window.getSelection() || '');

  // The bytes for a key press, or null for one the page keeps.
  function keyBytes(event) {
    if (event.isComposing || event.metaKey) return null;
    const { key } = event;
    const control = event.ctrlKey && !event.altKey;
    if (control) {
      const letter = key.length === 1 ? key.toLowerCase() : '';
      if (letter === 'c') return selectedText() ? null : '\x03';
      if (letter === 'v' || letter === 'x') return null;
      if (letter >= 'a' && letter <= 'z') return String.fromCharCode(letter.charCodeAt(0) - 96);
      if (letter === '\\') return '\x1c';
      return null;
    }
    if (NAMED_KEYS[key] !== undefined) return event.altKey ? null : NAMED_KEYS[key];
    // A single character, AltGr's included (Ctrl and Alt together).
    if ([...key].length === 1 && (!event.altKey || event.ctrlKey)) return key;
    return null;
  }

  // Where the keys go: `run()` is the run shown (null before the first),
  // `focusScreen()` gives the screen the keys, `accessKeys` maps a key's code
  // to the control Alt and it presses.
  // `lacking(letter)` is told of a letter typed that code page 852 lacks:
  // the program gets a ? for it, and the page names the letter.
  function attach({ screenBox, keysField, run, focusScreen, accessKeys, lacking = () => {} }) {
    const tellLacking = (text) => {
      for (const character of text) {
        if (character >= ' ' && hashdemoAddress.keyCode(character) === null) lacking(character);
      }
    };
    function typeKey(event) {
      const current = run();
      if (!current || (event.shiftKey && event.key === 'Insert')) return;
      const bytes = keyBytes(event);
      if (bytes === null) return;
      event.preventDefault();
      tellLacking(bytes);
      current.type(bytes);
    }

    screenBox.addEventListener('keydown', typeKey);
    keysField.addEventListener('input', (event) => {
      let text = keysField.value;
      keysField.value = '';
      if (event.inputType === 'deleteContentBackward') text = '\x7f';
      else if (event.inputType === 'insertLineBreak') text = '\r';
      const current = run();
      if (text && current) {
        tellLacking(text);
        current.type(text.replace(/\r?\n/g, '\r'));
      }
    });
    // A click on the screen gives it the keys, unless it selected text.
    screenBox.addEventListener('click', () => {
      if (!selectedText()) focusScreen();
    });
    // A key typed where nothing takes it, or one a control has no use for,
    // brings the keys back to the screen, and goes to the run. A button keeps
    // Enter and Space, and Tab is the page's everywhere.
    window.addEventListener('keydown', (event) => {
      const target = event.target;
      if (event.defaultPrevented || screenBox.contains(target) || keysField.disabled || event.key === 'Tab') return;
      if (target.matches && target.matches('input, textarea, select, [contenteditable]')) return;
      // In a panel of text the keys that scroll are the page's.
      if (target.closest && target.closest('[data-scrolls]') && SCROLL_KEYS.includes(event.key)) return;
      const onControl = target !== document.body && target !== document.documentElement;
      if (onControl && (event.key === ' ' || event.key === 'Enter')) return;
      if (keyBytes(event) === null) return;
      focusScreen();
      typeKey(event);
    });

    // The access keys: Alt (with or without Shift) and a control's letter,
    // taken before the screen sees the key, so the run never gets them. The
    // page keeps them itself rather than through the accesskey attribute,
    // whose modifiers differ from browser to browser. A control that is off
    // (one of another mode) does nothing.
    window.addEventListener(
      'keydown',
      (event) => {
        const button = event.altKey && !event.ctrlKey && !event.metaKey && accessKeys[event.code];
        if (!button) return;
        event.preventDefault();
        event.stopPropagation();
        if (!event.repeat && !button.disabled && !button.closest('[hidden]')) button.click();
      },
      true,
    );
  }

  return { attach, keyBytes, selectedText };
})();
