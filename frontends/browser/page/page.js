// The page around the course program: it loads the course's files (course-files.js), keeps
// the learner's progress (progress-store.js and learner-lock.js, or a host page's adapter
// through window.courseHost), and gives the program its canvas, keys, sound, waiting and
// text mirror (Module.page, which frontends/browser/page_bridge.cpp calls). See
// docs/browser.md.
(() => {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const stage = byId('stage');
  const canvas = byId('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const mirrorRows = byId('mirror-rows');
  const status = byId('status');
  const host = window.courseHost || null;
  const savesFolder = '/saves';
  const startKey = 'course-start';
  // The speaker's beep (pc/console_io.cpp): 800 Hz for 250 ms.
  const beepHz = 800;
  const beepMs = 250;
  // Room for KeyboardEvent.key in the program (course_key_text in web_main.cpp).
  const keyTextSize = 64;

  let program = null;
  let imageData = null;
  let framePending = false;
  let wake = null;
  let syncing = Promise.resolve();
  // The browser's storage of the saves; null while a host keeps them.
  let store = null;
  // Set once the course stops for good: no key reaches it, no wait of its ends.
  let stopped = false;
  let typedKey = null;
  let shownRows = [];
  let lastToneNotice = -Infinity;

  // The hook end-to-end tests drive the page by (docs/browser.md).
  const test = {
    waiting: false,
    tones: [],
    frames: 0,
    firstFrame: null,
    saves: 0,
    summary: null,
    // The results log's lines of this session, as the program wrote them.
    results: [],
    ended: null,
    stopped: null,
    screenText: () => (program ? program.UTF8ToString(program._course_screen_text()) : ''),
    audioState: () => (audio ? audio.state : 'none'),
    suspendAudio: () => {
      makeAudio();
      return audio ? audio.suspend().then(showSoundNotice) : Promise.resolve();
    },
  };
  window.courseTest = test;

  // --- Sound: square waves through Web Audio, started by the learner's first gesture.
  // The audio context is made after the first frame (or for an earlier tone or gesture):
  // making one opens the audio device, which holds up the page by several milliseconds.
  let audio = null;
  let audioMade = false;
  let volume = null;
  let muted = false;

  function makeAudio() {
    if (audioMade) return;
    audioMade = true;
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    audio = new AudioContextType();
    volume = audio.createGain();
    volume.gain.value = muted ? 0 : 0.1;
    volume.connect(audio.destination);
    audio.addEventListener('statechange', showSoundNotice);
    showSoundNotice();
  }

  function unlockAudio() {
    makeAudio();
    if (audio && audio.state === 'suspended') audio.resume().then(showSoundNotice, showSoundNotice);
  }

  function showSoundNotice() {
    byId('sound-notice').hidden = muted || !audio || audio.state === 'running';
  }

  function toggleMute() {
    muted = !muted;
    if (volume) volume.gain.value = muted ? 0 : 0.1;
    byId('mute').setAttribute('aria-pressed', String(muted));
    showSoundNotice();
  }

  function playTone(startMs, durationMs, frequencyHz) {
    makeAudio();
    test.tones.push({ frequency: frequencyHz, duration: durationMs, start: startMs });
    const now = performance.now();
    if (now - lastToneNotice > 1000) {
      const beep = Math.round(frequencyHz) === beepHz && Math.round(durationMs) === beepMs;
      announce(beep ? 'beep' : 'tone');
      lastToneNotice = now;
    }
    if (!audio || audio.state !== 'running' || startMs + durationMs <= now) return;
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequencyHz;
    oscillator.connect(volume);
    const begin = audio.currentTime + Math.max(0, startMs - now) / 1000;
    oscillator.start(begin);
    oscillator.stop(audio.currentTime + (startMs + durationMs - now) / 1000);
  }

  // --- The live status region: what the speaker did, what the learner typed.
  function announce(text) {
    status.textContent = '';
    // A new text node each time, so that the same word said twice is said again.
    setTimeout(() => { status.textContent = text; }, 50);
  }

  // --- The screen and its text mirror.
  const fitScreen = CoursePage.screenFit(stage, canvas);

  // `pixels`: the whole screen; only the rows from `firstRow` on changed, unless the
  // canvas is new or changes its size.
  function draw(pixels, width, height, firstRow, rowCount) {
    if (canvas.width !== width || canvas.height !== height || !imageData) {
      canvas.width = width;
      canvas.height = height;
      imageData = context.createImageData(width, height);
      imageData.data.set(pixels);
      context.putImageData(imageData, 0, 0);
    } else {
      const rowBytes = width * 4;
      imageData.data.set(pixels.subarray(firstRow * rowBytes, (firstRow + rowCount) * rowBytes), firstRow * rowBytes);
      context.putImageData(imageData, 0, 0, 0, firstRow, width, rowCount);
    }
    test.frames += 1;
    if (test.firstFrame === null) firstFrameDrawn();
  }

  // What waits for the course's first frame, so as not to hold it up: the sound, and the
  // offline copy of the package, whose worker fetches every file of it.
  function firstFrameDrawn() {
    test.firstFrame = performance.now();
    setTimeout(() => {
      makeAudio();
      CoursePage.keepOffline();
    }, 0);
  }

  function requestFrame() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(() => {
      framePending = false;
      program._course_frame();
    });
  }

  let blinkTimer = null;
  function frameAfter(milliseconds) {
    clearTimeout(blinkTimer);
    blinkTimer = setTimeout(requestFrame, milliseconds);
  }

  function showScreenText(text) {
    const rows = text.replace(/\n$/, '').split('\n');
    while (mirrorRows.children.length < rows.length) mirrorRows.appendChild(document.createElement('p'));
    const changed = [];
    rows.forEach((row, index) => {
      if (shownRows[index] !== row) {
        mirrorRows.children[index].textContent = row;
        changed.push(index);
      }
    });
    // A typed character that shows up on one row is the course echoing it.
    if (typedKey !== null && changed.length === 1) {
      const before = shownRows[changed[0]] || '';
      const after = rows[changed[0]];
      if (after.length === before.length + 1 || after.split(typedKey).length > before.split(typedKey).length) {
        announce(typedKey === ' ' ? 'space' : typedKey);
      }
    }
    typedKey = null;
    shownRows = rows;
  }

  // --- Keys: only while the course has the focus, or from the key row and the text field.
  // A key named as KeyboardEvent.key names it; whether the course took it.
  function pressKey(key, withShortcut = false) {
    if (!program || stopped) return false;
    // Called straight, not through ccall, which under Asyncify hands back a promise
    // while the program sleeps: the answer is needed now, to keep the key or not.
    program.stringToUTF8(key, program._course_key_text(), keyTextSize);
    if (program._course_key(withShortcut ? 1 : 0) === 0) return false;
    typedKey = [...key].length === 1 ? key : null;
    if (wake) wake();
    return true;
  }

  function onKeyDown(event) {
    unlockAudio();
    showFocus();
    // An input method's keys make text, which the text field hands on.
    if (event.isComposing || event.keyCode === 229) return;
    if (pressKey(event.key, event.ctrlKey || event.altKey || event.metaKey)) event.preventDefault();
  }

  function pressTapped(key) {
    unlockAudio();
    pressKey(key);
  }
  const typingField = CoursePage.typingField(stage, pressTapped);
  const keyRow = CoursePage.keyRow(stage, pressTapped, (hint) => {
    typingField.follow(hint.typing, hint.text);
    fitScreen();
  });

  function showFocus() {
    byId('focus-notice').hidden = stage.contains(document.activeElement);
  }

  function sleep(milliseconds) {
    if (stopped) return new Promise(() => {});
    return new Promise((resolve) => {
      const timer = setTimeout(done, milliseconds);
      function done() {
        clearTimeout(timer);
        if (wake === done) wake = null;
        resolve();
      }
      wake = done;
    });
  }

  // --- Progress: kept before the course goes on.
  function stopCourse(message) {
    stopped = true;
    test.stopped = message;
    CoursePage.showStopped(message, 'Open the course here again');
  }

  async function holdLearner(saveFile, learner) {
    if (!store || !store.kept) return;
    await CoursePage.holdLearner(saveFile, learner, stopCourse);
    // Another tab may have played on since this one read the saves.
    await store.read();
  }

  function saved(text, summary, result) {
    if (stopped) return new Promise(() => {});
    test.saves += 1;
    test.summary = summary;
    if (result) test.results.push(result);
    const keep = host && host.progressSaved
      ? () => host.progressSaved(text, summary, result)
      : () => store && store.keep(stopCourse);
    syncing = syncing.then(keep).catch((error) => {
      showEnded(`Your progress could not be kept in this browser (${error}).`);
    });
    return syncing;
  }

  function resumed(summary) {
    test.summary = summary;
    if (host && host.progressResumed) host.progressResumed(summary);
  }

  // The player's notes for the learner, such as a saved progress it could not use.
  function note(line) {
    const notes = byId('notes');
    notes.textContent = notes.textContent ? `${notes.textContent}\n${line}` : line;
    notes.hidden = false;
  }

  function showEnded(message) {
    const ended = byId('ended');
    ended.textContent = message;
    ended.hidden = false;
  }

  function ended(message) {
    test.ended = message;
    // A host closes its session now (an LMS records the attempt then) and says so; its
    // course is then started again from the host, not from this page.
    const hostLine = host && host.courseEnded ? host.courseEnded(message) : '';
    if (host && host.courseEnded) byId('start-again').hidden = true;
    const kept = host || (store && store.kept && !store.failing)
      ? 'Your progress up to the last finished lesson is kept.' : 'Your progress was not kept in this browser.';
    showEnded((message ? `The course cannot go on: ${message}. ${kept}` : 'The course has ended.')
      + (hostLine ? ` ${hostLine}` : ''));
  }

  // With a host the course starts again in this page, which keeps the host's session (an
  // LMS's attempt) open; a reload would end it.
  function startAgain() {
    if (!host || !program || test.ended !== null) {
      restartAs('again');
      return;
    }
    program._course_start_again();
    if (wake) wake();
  }

  function restartAs(mode) {
    try { sessionStorage.setItem(startKey, mode); } catch (error) { /* the plain start */ }
    syncing.then(() => location.reload());
  }

  function startMode() {
    try {
      const mode = sessionStorage.getItem(startKey);
      sessionStorage.removeItem(startKey);
      return mode;
    } catch (error) {
      return null;
    }
  }

  async function start() {
    // The program compiles while the course's files, the learner's saves and the host's
    // answers come in.
    const made = createCourseProgram({
      page: { sleep, requestFrame, frameAfter, draw, tone: playTone, setWaiting: (waiting) => { test.waiting = waiting; },
        screenText: showScreenText, keyHint: keyRow.show, holdLearner, saved, resumed, note, ended },
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
    });
    const hostKeeps = Boolean(host && host.savedProgress);
    const opening = hostKeeps ? null : CoursePage.openProgressStore(savesFolder);
    // Its failure is the start's, once the start comes to it.
    if (opening) opening.catch(() => {});
    const { list, files } = await CoursePage.fetchCourse();
    const learner = host && host.learnerName ? await host.learnerName() : '';
    const hostSave = hostKeeps ? await host.savedProgress() : '';
    if (learner) byId('sign-in').hidden = true;
    if (host && host.soundOff && await host.soundOff()) toggleMute();
    program = await made;
    const { FS } = program;
    list.files.forEach((name, index) => {
      const path = `/course/${name}`;
      const folders = path.split('/').slice(1, -1);
      folders.reduce((parent, folder) => {
        const next = `${parent}/${folder}`;
        if (!FS.analyzePath(next).exists) FS.mkdir(next);
        return next;
      }, '');
      FS.writeFile(path, files[index]);
    });
    FS.mkdir(savesFolder);
    if (!hostKeeps) {
      store = await opening;
      store.attach(FS);
      if (!store.kept) {
        note(`Your progress cannot be kept: ${store.reason}. You can take the course, but it starts afresh next time.`);
      }
    }
    const args = ['--plan', `/course/${list.plan}`, '--saves', savesFolder];
    if (learner) args.push('--learner', learner);
    if (hostSave) {
      FS.writeFile('/host-progress.json', hostSave);
      args.push('--saved-progress', '/host-progress.json');
    }
    const mode = startMode();
    if (mode === 'again') args.push('--start-again');
    if (mode === 'sign-in' && !learner) args.push('--sign-in');
    program.callMain(args);
  }

  stage.addEventListener('keydown', onKeyDown);
  // Firefox gives no focus event to a page whose window lacks the system's focus: the
  // notice follows the gestures that focus the course as well.
  stage.addEventListener('pointerdown', (event) => {
    // The page, not the browser, puts the focus where the course takes its keys.
    event.preventDefault();
    unlockAudio();
    typingField.focusCourse();
    showFocus();
  });
  // A tap focuses what it touched after the pointer's events: the course's place again.
  stage.addEventListener('click', typingField.focusCourse);
  stage.addEventListener('focusin', showFocus);
  stage.addEventListener('focusout', showFocus);
  byId('mute').addEventListener('click', toggleMute);
  byId('full-screen').addEventListener('click', () => {
    // On a touch screen the key row goes along: the whole page, laid out for the device.
    const shown = document.documentElement.classList.contains('touch') ? document.documentElement : stage;
    if (shown.requestFullscreen) shown.requestFullscreen().then(typingField.focusCourse, () => {});
  });
  byId('start-again').addEventListener('click', startAgain);
  byId('sign-in').addEventListener('click', () => restartAs('sign-in'));
  window.addEventListener('pagehide', (event) => {
    if (host && host.pageHidden) host.pageHidden(event.persisted ? 'cached' : 'pagehide');
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && host && host.pageHidden) host.pageHidden('hidden');
  });

  // The program compiles and the course's files come in while the rest of the page is set up.
  const starting = start();
  showSoundNotice();
  showFocus();
  fitScreen();
  starting.catch((error) => {
    CoursePage.keepOffline();
    const message = String(error && error.message ? error.message : error);
    if (!(error instanceof CoursePage.PackageError)) {
      ended(message);
      return;
    }
    // A package the server does not give as it was made is refused before anything runs.
    test.ended = message;
    showEnded(`The course cannot start: ${message}. The course's files on this server are not those it was packaged with; copy the package there again, whole.`);
  });
})();
