// One tab at a time plays a learner's course, as the lock file beside the save does on the
// desktop: a Web Lock named after the learner's save, held while the tab plays them. A tab
// that finds it held says so in place of the course and offers to take over; the tab it
// is taken from stops, its progress kept up to its last save, and offers to go on there
// in turn. A closed tab lets its lock go, and a tab waiting for it goes on by itself.
// Browsers without Web Locks (pages not served over HTTPS or from this machine) play
// without the lock. See docs/browser.md.
(() => {
  'use strict';

  let held = null;

  function lockName(saveFile) {
    return `course-save ${saveFile}`;
  }

  // Asks for the lock; `how` is {ifAvailable: true}, {steal: true} or {signal}. Resolves
  // with a hold ({release}) or null when it is not available; `lost` is called when
  // another tab takes it over.
  function request(name, how, lost) {
    return new Promise((resolve, reject) => {
      let release;
      const kept = new Promise((done) => { release = done; });
      navigator.locks.request(name, how, (lock) => {
        resolve(lock ? { release } : null);
        return lock ? kept : undefined;
      }).catch((error) => {
        if (error.name !== 'AbortError') reject(error);
        // The lock was taken over, or a wait for it was given up.
        else if (held && held.release === release) lost();
        else resolve(null);
      });
    });
  }

  // Holds the learner whose save is `saveFile` for this tab, letting the one held before
  // go; resolves once it is held. `lost(message)` is called should another tab take over.
  async function holdLearner(saveFile, learner, lost) {
    const name = lockName(saveFile);
    if (!navigator.locks || (held && held.name === name)) return;
    const takenOver = () => {
      held = null;
      lost(`The course was taken over for ${learner} in another tab or window. `
        + 'Your progress is kept up to the last page you finished here.');
    };
    let hold = await request(name, { ifAvailable: true }, takenOver);
    if (!hold) {
      const { askLearner } = window.CoursePage;
      const waiting = new AbortController();
      const freed = request(name, { signal: waiting.signal }, takenOver);
      const choice = await askLearner(`The course is open for ${learner} in another tab or window. `
        + 'Progress is kept in one of them at a time: take over here, and the other one stops.',
      [{ label: 'Take over here', value: 'take over' }], freed.then((lock) => lock && { lock }));
      if (choice && choice.lock) hold = choice.lock;
      else {
        waiting.abort();
        await freed;
        hold = await request(name, { steal: true }, takenOver);
      }
    }
    const before = held;
    held = Object.assign(hold, { name });
    if (before) before.release();
  }

  window.CoursePage = Object.assign(window.CoursePage || {}, { holdLearner });
})();
