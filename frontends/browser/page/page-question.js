// A question the page puts to the learner in place of the course screen (another tab has
// the course open, the browser's storage failed): a short text and a button for each
// answer. The course waits while it stands.
(() => {
  'use strict';

  let shown = null;

  // Shows `text` with one button a choice ({label, value}); resolves with the value of
  // the one pressed. `dismiss`, when it settles first, takes the question away and
  // resolves with what it gave. A question asked while one stands replaces it.
  function askLearner(text, choices, dismiss) {
    const stage = document.getElementById('stage');
    if (shown) shown.remove();
    const question = document.createElement('section');
    question.id = 'question';
    question.className = 'notice';
    question.setAttribute('role', 'alertdialog');
    question.setAttribute('aria-labelledby', 'question-text');
    const words = document.createElement('p');
    words.id = 'question-text';
    words.textContent = text;
    question.appendChild(words);
    shown = question;
    stage.hidden = true;
    stage.parentNode.insertBefore(question, stage);
    return new Promise((resolve) => {
      function answer(value) {
        if (shown !== question) return;
        question.remove();
        shown = null;
        stage.hidden = false;
        stage.focus();
        resolve(value);
      }
      for (const choice of choices) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = choice.label;
        button.addEventListener('click', () => answer(choice.value));
        question.appendChild(button);
      }
      question.querySelector('button').focus();
      if (dismiss) dismiss.then(answer);
    });
  }

  // Takes the page over for good: the course screen gives way to `text`, with a button
  // to open the course here again.
  function showStopped(text, againLabel) {
    askLearner(text, [{ label: againLabel, value: true }]).then(() => location.reload());
  }

  window.CoursePage = Object.assign(window.CoursePage || {}, { askLearner, showStopped });
})();
