// Typing and keys by touch for the whole program: a text field kept out of sight takes what a
// phone's on-screen keyboard sends, and a row of buttons gives the keys the program's screens
// ask for.

// The buttons: what each shows and what the page is given for it (text, a named key, or the
// next diskette in drive A).
const kTouchKeys = [
  ['1', 't1'], ['2', 't2'], ['3', 't3'], ['E', 'tE'], ['Y', 'tY'], ['N', 'tN'], ['A', 'tA'],
  ['B', 'tB'], ['Enter', 'kEnter'], ['Delete', 'kBackspace'], ['Change diskette', 'sA'],
];

// What stays in the text field, so that a keyboard always has something to delete and sends
// its delete as an input event.
const kFieldKeeps = ' ';

function giveKey(page, input) {
  if (!page.started) return;
  page.input.push(input);
  page.wakeUp();
}

// On-screen keyboards send their text as input events with no key events, or as a composition
// (a word at a time, or a letter made of several strokes) that counts once it is committed. The
// field's own text never changes, so nothing is taken twice.
function takeTyping(page, field) {
  const reset = () => {
    field.value = kFieldKeeps;
    field.setSelectionRange(kFieldKeeps.length, kFieldKeeps.length);
  };
  let composing = false;
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', (event) => {
    composing = false;
    if (event.data) giveKey(page, 't' + event.data);
    setTimeout(reset, 0);
  });
  field.addEventListener('beforeinput', (event) => {
    if (composing || event.isComposing || event.inputType === 'insertCompositionText') return;
    if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') {
      let text = event.data || '';
      if (text === '' && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
      if (text !== '') giveKey(page, 't' + text);
    } else if (event.inputType === 'deleteContentBackward') {
      giveKey(page, 'kBackspace');
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      giveKey(page, 'kEnter');
    }
    event.preventDefault();
  });
  // Whatever a keyboard put in the field regardless is taken back out.
  field.addEventListener('input', () => {
    if (!composing) reset();
  });
  field.addEventListener('focus', reset);
  reset();
}

function showTouchKeys(page) {
  const field = document.createElement('input');
  field.id = 'typing';
  field.setAttribute('aria-label', 'Type here');
  const settings = {autocomplete: 'off', autocapitalize: 'characters', autocorrect: 'off',
                    spellcheck: 'false', enterkeyhint: 'enter'};
  for (const name in settings) field.setAttribute(name, settings[name]);
  document.body.appendChild(field);
  takeTyping(page, field);
  const showKeyboard = () => field.focus({preventScroll: true});
  document.getElementById('monitor').addEventListener('click', showKeyboard);

  const keys = document.createElement('div');
  keys.id = 'keys';
  const button = (label, press) => {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    let startedBefore = false;
    // A button keeps the keyboard up: it never takes the focus from the field.
    made.addEventListener('pointerdown', (event) => {
      startedBefore = page.started;
      event.preventDefault();
    });
    // The tap that starts the program is not a key of it.
    made.addEventListener('click', (event) => {
      if (startedBefore || event.detail === 0) press();
      startedBefore = false;
    });
    keys.appendChild(made);
    return made;
  };
  for (const key of kTouchKeys) {
    button(key[0], () => giveKey(page, key[1])).dataset.key = key[1];
  }
  button('Keyboard', showKeyboard).id = 'keyboard';
  document.body.appendChild(keys);

  // Shown at once on a touch screen; elsewhere the keyboard is at hand and they come on request.
  const coarse = matchMedia('(pointer: coarse)');
  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.id = 'show-keys';
  toggle.textContent = 'Keys to tap';
  toggle.addEventListener('click', () => {
    keys.hidden = !keys.hidden;
    page.fitCanvas();
  });
  document.getElementById('bar').appendChild(toggle);
  const choose = () => {
    keys.hidden = !coarse.matches;
    toggle.hidden = coarse.matches;
    page.fitCanvas();
  };
  coarse.addEventListener('change', choose);
  choose();
}
