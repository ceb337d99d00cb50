// The SCORM packages' adapter between the page and the learning management system (LMS):
// it finds the LMS's API object, gives the page the learner's name and saved progress,
// and after every save reports to the LMS where the learner is, the saved progress,
// completion, the score, each quiz question answered and the session time. Loaded before
// page.js, after adapter-shared.js; scorm-version.js beside it sets window.courseScormVersion
// to "1.2" or "2004".
'use strict';

(() => {
  const version = window.courseScormVersion === '2004' ? '2004' : '1.2';

  // The two versions' names of the same calls and data model elements.
  const forms = {
    '1.2': {
      api: 'API',
      initialize: 'LMSInitialize', getValue: 'LMSGetValue', setValue: 'LMSSetValue',
      commit: 'LMSCommit', terminate: 'LMSFinish', lastError: 'LMSGetLastError',
      errorText: 'LMSGetErrorString', diagnostic: 'LMSGetDiagnostic',
      name: 'cmi.core.student_name', entry: 'cmi.core.entry', location: 'cmi.core.lesson_location',
      exit: 'cmi.core.exit', sessionTime: 'cmi.core.session_time', score: 'cmi.core.score',
      response: 'student_response', wrong: 'wrong',
    },
    '2004': {
      api: 'API_1484_11',
      initialize: 'Initialize', getValue: 'GetValue', setValue: 'SetValue', commit: 'Commit',
      terminate: 'Terminate', lastError: 'GetLastError', errorText: 'GetErrorString',
      diagnostic: 'GetDiagnostic',
      name: 'cmi.learner_name', entry: 'cmi.entry', location: 'cmi.location', exit: 'cmi.exit',
      sessionTime: 'cmi.session_time', score: 'cmi.score',
      response: 'learner_response', wrong: 'incorrect',
    },
  };
  const form = forms[version];
  // SCORM 1.2's cmi.suspend_data; 2004 keeps 64000, but an LMS may keep no more than this.
  const kSuspendDataLength = 4096;
  // How far up the parent chain SCORM's discovery looks.
  const kMostParents = 500;

  // --- Finding the API: the window's parents, then the opener's (SCORM's own search).
  function apiInChain(start) {
    let win = start;
    for (let hops = 0; win && hops <= kMostParents; ++hops) {
      try {
        if (win[form.api]) return win[form.api];
      } catch (crossOrigin) {
        // A frame of another site: its API is not ours to use; its parents may hold one.
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }

  function findApi() {
    const api = apiInChain(window);
    if (api) return api;
    for (const opener of [window.opener, window.top && window.top.opener]) {
      try {
        const found = opener && apiInChain(opener);
        if (found) return found;
      } catch (closed) {
        // The opener went away or is of another site.
      }
    }
    return null;
  }

  // --- Calls: every failure is logged with the LMS's error code and text, and the course
  // goes on.
  let api = findApi();

  function describeError() {
    try {
      const code = String(api[form.lastError]());
      const text = String(api[form.errorText](code));
      const detail = String(api[form.diagnostic](code) || '');
      return `error ${code}: ${text}${detail && detail !== text ? ` (${detail})` : ''}`;
    } catch (error) {
      return `no error code (${error})`;
    }
  }

  function logFailure(call, what) {
    console.error(`course: the LMS refused ${call}: ${what}`);
  }

  // A call that answers "true" or "false".
  function callDone(method, ...args) {
    const call = `${method}(${args.map((a) => JSON.stringify(a)).join(', ')})`;
    try {
      if (String(api[method](...args)) === 'true') return true;
      logFailure(call, describeError());
    } catch (error) {
      logFailure(call, `it threw ${error}`);
    }
    return false;
  }

  // 2004's answer for an element the LMS holds no value of yet: not a failure.
  const kNotInitialized = '403';

  // A value, or null when the LMS gives none (an error code other than 0).
  function getValue(element) {
    try {
      const value = api[form.getValue](element);
      const code = String(api[form.lastError]());
      if (code === '0' || code === '') return String(value);
      if (version === '2004' && code === kNotInitialized) return '';
      logFailure(`${form.getValue}("${element}")`, describeError());
    } catch (error) {
      logFailure(`${form.getValue}("${element}")`, `it threw ${error}`);
    }
    return null;
  }

  const setValue = (element, value) => callDone(form.setValue, element, String(value));

  // --- Formats.
  function twoDigits(n) {
    return String(n).padStart(2, '0');
  }

  // SCORM 1.2's CMITimespan (HHHH:MM:SS.SS) and 2004's ISO 8601 duration (PT#H#M#S).
  function sessionTimeText(ms) {
    const hundredths = Math.floor(ms / 10);
    const seconds = Math.floor(hundredths / 100) % 60;
    const minutes = Math.floor(hundredths / 6000) % 60;
    const hours = Math.floor(hundredths / 360000);
    const fraction = twoDigits(hundredths % 100);
    if (version === '1.2') {
      return `${String(Math.min(hours, 9999)).padStart(4, '0')}:${twoDigits(minutes)}:` +
             `${twoDigits(seconds)}.${fraction}`;
    }
    return `PT${hours}H${minutes}M${seconds}.${fraction}S`;
  }

  // An interaction's time from the course's ISO 8601 time in UTC ("2026-12-24T11:35:00Z"):
  // 1.2's time of day (CMITime, in UTC too), 2004's timestamp (which takes a zone only
  // after a fraction of a second).
  function interactionTime(iso) {
    if (!/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(iso || '')) return null;
    return version === '1.2' ? iso.slice(11, 19) : `${iso.slice(0, 19)}.0Z`;
  }

  // An interaction identifier of letters, digits and '_' only, as both versions take it.
  function interactionId(step, question) {
    return `${step}_q${question}`.replace(/[^A-Za-z0-9_]/g, '_');
  }

  const kWithoutLms = 'Your progress is kept in this browser only, not by a learning ' +
                      'management system.';
  if (!api) {
    window.courseAdapter.showNotice(`No learning management system was found. ${kWithoutLms}`);
    return;
  }
  if (!callDone(form.initialize, '')) {
    window.courseAdapter.showNotice(`The learning management system did not open a session. ${kWithoutLms}`);
    return;
  }

  // --- What the LMS holds at the start of the session.

  // A number the LMS gives as text, or null when it gives none. A value that is not a
  // plain decimal number from `low` to `high` ("80%", "eighty") is noted in the console and
  // taken as none: a misread number would pass or fail the learner wrongly.
  function numberSetting(element, low, high) {
    const text = getValue(element);
    if (text === null || text.trim() === '') return null;
    const value = /^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$/.test(text) ? Number(text) : NaN;
    if (value >= low && value <= high) return value;
    console.warn(`course: the LMS gave ${element} as ${JSON.stringify(text)}, not a number ` +
                 `from ${low} to ${high}; the course takes it as not given`);
    return null;
  }

  const started = performance.now();
  const entry = getValue(form.entry);
  const lmsName = getValue(form.name) || '';
  const suspendData = getValue('cmi.suspend_data') || '';
  // The score to reach: 1.2's mastery score is on the raw score's scale, 0 to 100; 2004's
  // passing score on the scaled score's, -1 to 1.
  const passingScore = version === '1.2' ? numberSetting('cmi.student_data.mastery_score', 0, 100)
                                         : numberSetting('cmi.scaled_passing_score', -1, 1);
  // An LMS that keeps no interactions refuses _count, or answers it with no number.
  const countText = getValue('cmi.interactions._count');
  const keepsInteractions = countText !== null && /^\s*\d+\s*$/.test(countText);
  let interactionCount = keepsInteractions ? Number(countText) : 0;

  // What the attempt has earned: the results of a run of the course finished in an
  // earlier session, or in this one. A retake never takes them back.
  const rawHeld = numberSetting(`${form.score}.raw`, 0, 100);
  function earnedBefore() {
    const status = getValue(version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status');
    const success = version === '1.2' ? status : getValue('cmi.success_status');
    const finishedBefore = ['completed', 'passed', 'failed'].includes(status);
    return {
      finished: finishedBefore,
      passed: success === 'passed' ? true : (success === 'failed' ? false : null),
      raw: finishedBefore ? rawHeld : null,
    };
  }
  const earned = earnedBefore();

  // Quiz attempts already sent: "step time".
  const reported = new Set();
  let finished = false;
  let commitFailed = false;
  let terminated = false;
  let scoreReported = rawHeld !== null;
  let closedNoticeShown = false;

  function reportInteractions(quiz) {
    const key = `${quiz.step} ${quiz.time}`;
    if (!keepsInteractions || !Array.isArray(quiz.answers) || reported.has(key)) return;
    reported.add(key);
    const time = interactionTime(quiz.time);
    quiz.answers.forEach((letter, i) => {
      const n = `cmi.interactions.${interactionCount++}`;
      setValue(`${n}.id`, interactionId(quiz.step, i + 1));
      setValue(`${n}.type`, 'choice');
      // 1.2 takes a choice as one of 0-9 and a-z.
      setValue(`${n}.${form.response}`, version === '1.2' ? letter.toLowerCase() : letter);
      setValue(`${n}.result`, quiz.marks && quiz.marks[i] ? 'correct' : form.wrong);
      if (time) setValue(`${n}.${version === '1.2' ? 'time' : 'timestamp'}`, time);
    });
  }

  // The score: the quizzes passed (the latest attempt at each) of the quizzes in the
  // course, raw 0 to 100 and scaled 0 to 1; none before a quiz was taken.
  function scoreOf(summary) {
    if (summary.quizzes.length === 0) return null;
    const scaled = window.courseAdapter.quizzesPassedShare(summary);
    return { raw: Math.round(100 * scaled), scaled: Number(scaled.toFixed(4)) };
  }

  function reportScore(score) {
    setValue(`${form.score}.min`, 0);
    setValue(`${form.score}.max`, 100);
    setValue(`${form.score}.raw`, score.raw);
    if (version === '2004') setValue('cmi.score.scaled', score.scaled);
    scoreReported = true;
  }

  function reportStatus(summary) {
    const score = scoreOf(summary);
    if (!summary.finished) {
      // A retake: the results of the finished run stand until this one is finished.
      if (earned.finished) return;
      // Started again: a score reported before is this run's no longer.
      if (score || scoreReported) reportScore(score || { raw: 0, scaled: 0 });
      setValue(version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status', 'incomplete');
      return;
    }
    // Passed or failed only where the LMS gives the score to reach, and only at the end; the
    // better of this run and one finished before stands.
    const success = score === null || passingScore === null ? null
        : (version === '1.2' ? score.raw : score.scaled) >= passingScore;
    if (score && (earned.raw === null || score.raw >= earned.raw)) {
      reportScore(score);
      earned.raw = score.raw;
    }
    if (success !== null) earned.passed = earned.passed === true || success;
    earned.finished = true;
    if (version === '1.2') {
      const status = earned.passed === null ? 'completed' : (earned.passed ? 'passed' : 'failed');
      setValue('cmi.core.lesson_status', status);
    } else {
      setValue('cmi.completion_status', 'completed');
      if (earned.passed !== null) setValue('cmi.success_status', earned.passed ? 'passed' : 'failed');
    }
  }

  function commit() {
    setValue(form.sessionTime, sessionTimeText(performance.now() - started));
    const done = callDone(form.commit, '');
    if (done && commitFailed) console.info('course: the LMS took the commit that failed before');
    commitFailed = !done;
  }

  // The exit for where the learner is: a course not finished is suspended, to resume.
  function setExit() {
    setValue(form.exit, finished ? (version === '1.2' ? '' : 'normal') : 'suspend');
  }

  // Ends the session; true when the LMS took the end.
  function terminate() {
    if (terminated) return false;
    terminated = true;
    setExit();
    commit();
    return callDone(form.terminate, '');
  }

  // A save after the session was ended (a page back from the browser's cache whose LMS had
  // closed the session): a new session where the LMS opens one, else the learner is told
  // that what follows is not reported.
  function reopen() {
    if (callDone(form.initialize, '')) {
      terminated = false;
      console.info('course: the LMS opened a new session');
      return true;
    }
    if (!closedNoticeShown) {
      closedNoticeShown = true;
      window.courseAdapter.showNotice('The learning management system has closed this session: what you do from ' +
                 'here is not reported to it. Open the course again from the learning ' +
                 'management system to go on with your record.');
    }
    console.warn('course: a save was not reported: the LMS session is closed');
    return false;
  }

  window.courseHost = {
    learnerName() {
      return window.courseAdapter.learnerName(lmsName);
    },

    savedProgress() {
      return entry !== 'ab-initio' && suspendData ? suspendData : null;
    },

    progressResumed(summary) {
      for (const quiz of summary.quizzes) reported.add(`${quiz.step} ${quiz.time}`);
    },

    progressSaved(text, summary) {
      if (terminated && !reopen()) return;
      finished = summary.finished;
      if (version === '1.2' && text.length > kSuspendDataLength) {
        console.warn(`course: the saved progress has ${text.length} characters; an LMS ` +
                     `may keep only ${kSuspendDataLength}`);
      }
      setValue('cmi.suspend_data', text);
      setValue(form.location, summary.step);
      reportStatus(summary);
      for (const quiz of summary.quizzes) reportInteractions(quiz);
      // Every save commits, so one that failed is tried again with the next.
      commit();
    },

    // "hidden": the page may come back; "cached": it was put in the browser's back-forward
    // cache and is likely to come back, with the session still open; "pagehide": it goes.
    pageHidden(reason) {
      if (reason === 'pagehide') {
        terminate();
      } else if (!terminated) {
        if (reason === 'cached') setExit();
        commit();
      }
    },

    // The course program has ended, normally or not: nothing more will be saved, so the
    // session ends now either way, for the LMS to record the attempt. Returns the line the
    // page shows the learner.
    courseEnded() {
      if (terminated) return '';
      return terminate()
        ? 'The learning management system has been told: you may close this page.'
        : 'The learning management system did not take the end of the session; it keeps ' +
          'what was saved before.';
    },
  };
})();
