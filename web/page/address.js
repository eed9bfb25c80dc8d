// The address that holds the place: "#wait=N" for the standard run's wait N
// ("#wait=end" once it has ended), "#lab=KEYS" for a lab session, its keys
// written as the characters they type (Enter as %0D), "#quiz=SEED" for a quiz
// round, "#fault=N" for exercise N of finding the fault (1 to 6) and
// "#predict=on" for the standard run in predict mode
// ("#predict=N": asked every N-th operation), each with "&keys=KEYS" once a
// key is typed (the answers given, and the keys that turned its pages);
// "lang=" for the language. A break is no key: after one the address keeps
// the last wait.
var hashdemoAddress = (function () {
  'use strict';

  const SEED_LIMIT = 2 ** 32;
  // The exercises of finding the fault, as --fault=N takes them.
  const FAULT_EXERCISES = 6;
  // The key replayed at the standard run's waits when an address names one:
  // the run takes any key alike.
  const SPACE = 32;
  // Code page 852 from 0x80 up, for the lab's keys in an address, which are
  // written as the characters they type.
  const CP852_HIGH =
    'ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×čáíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐' +
    '└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00ad˝˛ˇ˘§÷¸°¨˙űŘř■\u00a0';

  const keyCharacter = (key) => (key < 0x80 ? String.fromCharCode(key) : CP852_HIGH[key - 0x80]);
  function keyCode(character) {
    const code = character.charCodeAt(0);
    if (code < 0x80) return code;
    const high = CP852_HIGH.indexOf(character);
    return high < 0 ? null : high + 0x80;
  }

  function placeOf(run) {
    if (run.programName !== 'standard') {
      const keys = run.exitCode !== null ? run.keys : run.keys.slice(0, run.wait - 1);
      const typed = encodeURIComponent(keys.map(keyCharacter).join(''));
      if (run.programName === 'lab') return 'lab=' + typed;
      const first =
        run.programName === 'predict'
          ? `predict=${run.plan || 'on'}`
          : run.programName === 'fault'
            ? `fault=${run.seed}`
            : `quiz=${run.seed}`;
      return first + (typed ? '&keys=' + typed : '');
    }
    if (run.exitCode !== null && !run.breakNoted) return 'wait=end';
    return 'wait=' + run.wait;
  }

  // The address of `run`'s place, in `language`.
  function addressOf(run, language) {
    const parameters = new URLSearchParams(placeOf(run));
    // A lab's keys are commands in a language, so its address always names
    // it, as a quiz's does once it holds answers (yes and no are words); the
    // standard run's place, and a quiz's seed, are the same in both.
    const worded = run.programName === 'lab' || parameters.has('keys');
    if (language !== 'hu' || worded) parameters.set('lang', language);
    return location.href.split('#')[0].split('?')[0] + '#' + parameters.toString().replace(/\+/g, '%20');
  }

  function typable(text) {
    const keys = [...text].map(keyCode);
    return keys.includes(null) ? { keys: [], ignored: text } : { keys, ignored: null };
  }

  // The seed an address gives, or null when it gives none that the program
  // takes (0 to 2^32 - 1).
  function seedIn(text) {
    return /^\d{1,10}$/.test(text) && Number(text) < SEED_LIMIT ? Number(text) : null;
  }

  // The exercise an address gives (1 to 6), or null for none the program
  // takes: the page then draws one.
  function exerciseIn(text) {
    return /^\d$/.test(text) && Number(text) >= 1 && Number(text) <= FAULT_EXERCISES ? Number(text) : null;
  }

  // The predict plan an address gives: N, to ask every N-th operation (1 to
  // 100, as --predict=N takes it), else 0: until sure.
  function planIn(text) {
    return /^\d{1,3}$/.test(text) && Number(text) >= 1 && Number(text) <= 100 ? Number(text) : 0;
  }

  // The run an address names: { programName, keys to replay, seed (the
  // exercise of finding the fault), plan (of predict mode), ignored }, or
  // null. A quiz whose seed is no seed has seed null: it gets a round of its
  // own; so does finding the fault an exercise of its own. Keys with a letter code page 852 lacks
  // cannot be typed: the lab, the quiz or predict mode starts without them, and `ignored` holds them as the
  // address gave them. `waits` is the standard run's count of waits.
  function placeIn(parameters, waits) {
    const seed = parameters.get('quiz');
    if (seed !== null) return { programName: 'quiz', seed: seedIn(seed), ...typable(parameters.get('keys') || '') };
    const fault = parameters.get('fault');
    if (fault !== null) {
      return { programName: 'fault', seed: exerciseIn(fault), ...typable(parameters.get('keys') || '') };
    }
    const predict = parameters.get('predict');
    if (predict !== null) {
      return { programName: 'predict', seed: null, plan: planIn(predict), ...typable(parameters.get('keys') || '') };
    }
    const lab = parameters.get('lab');
    if (lab !== null) return { programName: 'lab', seed: null, ...typable(lab) };
    const wait = parameters.get('wait');
    if (wait === 'end') return { programName: 'standard', keys: Array(waits).fill(SPACE), seed: null };
    if (/^\d+$/.test(wait || '')) {
      const number = Math.min(Math.max(Number(wait), 1), waits);
      return { programName: 'standard', keys: Array(number - 1).fill(SPACE), seed: null };
    }
    return null;
  }

  return { addressOf, placeIn, seedIn, exerciseIn, keyCode, FAULT_EXERCISES };
})();
