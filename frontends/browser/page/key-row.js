// What the keys do at this moment, as the program says it (the key hint): in words under
// the screen and in the document's title, as the window's title says it, and, on a phone
// or tablet or when the learner asks for them, as a row of buttons, one for each key.
// A tap on the screen is the space bar where the space bar goes on.
(() => {
  'use strict';

  // The hint's keys (as the program reads them) by their names on the buttons and in
  // the page's key events.
  const names = { ' ': 'Space', '\r': 'Enter', '\b': 'Backspace' };
  const eventKeys = { '\r': 'Enter', '\b': 'Backspace' };
  const choiceKey = 'course-key-buttons';
  // An empty hint between two waits is not shown unless it lasts: the row stays put from
  // one question to the next.
  const emptyHintDelay = 250;

  window.CoursePage = window.CoursePage || {};
  // `press` gives the course a key (KeyboardEvent.key's name for it); `changed` hears of
  // each hint shown and of the row coming and going.
  window.CoursePage.keyRow = (stage, press, changed) => {
    const hintLine = document.getElementById('key-hint');
    const row = document.getElementById('key-row');
    const toggle = document.getElementById('key-buttons');
    const courseTitle = document.title;
    const hint = { text: '', keys: '', typing: false };
    let emptyTimer = null;
    let lastPointer = '';

    function stored() {
      try { return localStorage.getItem(choiceKey); } catch (error) { return null; }
    }

    function showRow(on) {
      row.hidden = !on;
      toggle.setAttribute('aria-pressed', String(on));
      changed(hint);
    }

    function apply(text, keys, typing) {
      hintLine.textContent = text;
      document.title = text ? `${courseTitle} \u2014 ${text}` : courseTitle;
      if (keys !== hint.keys) {
        row.replaceChildren(...[...keys].map((key) => {
          const button = document.createElement('button');
          button.type = 'button';
          button.textContent = names[key] || key;
          button.dataset.key = eventKeys[key] || key;
          return button;
        }));
      }
      Object.assign(hint, { text, keys, typing });
      changed(hint);
    }

    function show(text, keys, typing) {
      clearTimeout(emptyTimer);
      if (text) apply(text, keys, typing);
      else emptyTimer = setTimeout(() => apply('', '', false), emptyHintDelay);
    }

    // The buttons never take the focus from the course (or the phone's keyboard away).
    row.addEventListener('pointerdown', (event) => event.preventDefault());
    row.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (button) press(button.dataset.key);
    });
    stage.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; });
    stage.addEventListener('click', () => {
      if (lastPointer === 'touch' && !hint.typing && hint.keys.includes(' ')) press(' ');
    });
    toggle.addEventListener('click', () => {
      const on = row.hidden;
      try { localStorage.setItem(choiceKey, on ? 'on' : 'off'); } catch (error) { /* for this visit only */ }
      showRow(on);
    });

    const choice = stored();
    showRow(choice ? choice === 'on' : document.documentElement.classList.contains('touch'));
    return { show };
  };
})();
