// The page's text field, for text that comes without a key press: a phone's on-screen
// keyboard, an input method or a compose key, dictation, a paste. Where the course reads
// text (a name, an answer's letters) the field has the focus, so a phone opens its
// keyboard for it; each character that arrives reaches the course as a key, and the field
// stays empty, so the course screen is the only copy of the text. Keys with a key press
// go through the course screen's own key handler, to which the field's events bubble.
(() => {
  'use strict';

  window.CoursePage = window.CoursePage || {};
  window.CoursePage.typingField = (stage, press) => {
    const field = document.getElementById('typing');
    let typing = false;

    function send(text) {
      for (const character of text.normalize('NFC')) {
        if (character === '\n' || character === '\r') press('Enter');
        else if (character >= ' ') press(character);
      }
    }

    field.addEventListener('beforeinput', (event) => {
      const type = event.inputType;
      // Not cancelable: the composition's end brings its text.
      if (type === 'insertCompositionText') return;
      if (type.startsWith('delete')) {
        event.preventDefault();
        if (type.endsWith('Backward')) press('Backspace');
        return;
      }
      if (type === 'insertLineBreak' || type === 'insertParagraph') {
        event.preventDefault();
        press('Enter');
        return;
      }
      const text = event.data ?? (event.dataTransfer ? event.dataTransfer.getData('text/plain') : null);
      // Text the event does not carry lands in the field, and the input event sends it.
      if (text === null) return;
      event.preventDefault();
      send(text);
    });
    field.addEventListener('compositionend', (event) => {
      send(event.data || '');
      field.value = '';
    });
    field.addEventListener('input', (event) => {
      if (event.isComposing || !field.value) return;
      send(field.value);
      field.value = '';
    });

    // The course's keys go to the field where it reads text, to the screen elsewhere.
    function focusCourse() {
      (typing ? field : stage).focus({ preventScroll: true });
    }

    function follow(reads, hint) {
      typing = reads;
      if (reads) field.setAttribute('aria-label', hint);
      if (stage.contains(document.activeElement) && document.activeElement !== (reads ? field : stage)) focusCourse();
    }

    return { follow, focusCourse };
  };
})();
