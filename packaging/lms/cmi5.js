// The cmi5 packages' adapter between the page and the learning management system (LMS)
// with its Learning Record Store (LRS): it reads the launch, fetches the session's token,
// gives the page the learner (the launch's actor) and the progress kept in the LRS's State
// API, and sends the session's xAPI statements: initialized; an experienced statement for
// every module run and a progressed one for every lesson taken; each quiz question
// answered; completed, then passed or failed, when the course is finished; terminated at
// the end. Statements wait in the browser's storage until the LRS took them, in order.
// Loaded before page.js, after adapter-shared.js. docs/lms.md, "cmi5".
'use strict';

(() => {
  const kVerbs = 'http://adlnet.gov/expapi/verbs/';
  const kCmi5 = 'https://w3id.org/xapi/cmi5/';
  const kCmi5Category = { id: `${kCmi5}context/categories/cmi5` };
  const kMoveOnCategory = { id: `${kCmi5}context/categories/moveon` };
  const kSessionId = `${kCmi5}context/extensions/sessionid`;
  const kMasteryScore = `${kCmi5}context/extensions/masteryscore`;
  const kProgress = `${kCmi5}result/extensions/progress`;
  // The course's own record of a module run: the results log's line (docs/player.md).
  const kResultEntry = 'urn:customer-planning:xapi:result-entry';
  const kLessons = 4;
  const kXapiVersion = '1.0.3';
  const kFirstRetryMs = 1000;
  const kLongestRetryMs = 30000;


  const query = new URLSearchParams(location.search);
  const launch = {};
  for (const name of ['endpoint', 'fetch', 'actor', 'registration', 'activityId']) {
    launch[name] = query.get(name);
  }
  if (Object.values(launch).some((value) => !value)) {
    // Not a cmi5 launch: the plain web package, with the progress in this browser.
    window.courseAdapter.showNotice('This course was not launched by a learning management system. Your progress ' +
               'is kept in this browser only.');
    return;
  }

  const endpoint = launch.endpoint.endsWith('/') ? launch.endpoint : `${launch.endpoint}/`;
  let actor = null;
  try {
    actor = JSON.parse(launch.actor);
  } catch (error) {
    // start() says so.
  }
  const queueKey = `course-cmi5-queue ${launch.registration}`;
  const kProgressState = 'course-progress';
  let authorization = null;
  let launchData = null;
  // The registration's document in the State API: the saved progress, whether completed
  // and passed or failed were sent, and the lessons taken that progressed reported.
  let kept = { progress: '', completed: false, judged: false, lessonsTaken: 0 };
  let started = 0;
  let terminated = false;
  const reported = new Set();

  // --- Identifiers and times.
  function uuid() {
    if (crypto.randomUUID) return crypto.randomUUID();
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    const hex = [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
    return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
  }

  // An ISO 8601 duration of the time since the session began, to the hundredth.
  function duration() {
    const hundredths = Math.round((performance.now() - started) / 10);
    const hours = Math.floor(hundredths / 360000);
    const minutes = Math.floor(hundredths / 6000) % 60;
    const seconds = (hundredths % 6000) / 100;
    return `PT${hours}H${minutes}M${seconds}S`;
  }

  // --- Requests to the LMS and the LRS.
  function agentQuery() {
    return `agent=${encodeURIComponent(JSON.stringify(actor))}`;
  }

  function stateUrl(stateId) {
    return `${endpoint}activities/state?stateId=${encodeURIComponent(stateId)}` +
           `&activityId=${encodeURIComponent(launch.activityId)}&${agentQuery()}` +
           `&registration=${encodeURIComponent(launch.registration)}`;
  }

  function request(method, url, body, keepalive = false) {
    const headers = { 'X-Experience-API-Version': kXapiVersion, Authorization: authorization };
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    return fetch(url, {
      method, headers, keepalive, body: body === undefined ? undefined : JSON.stringify(body),
    });
  }

  async function readDocument(url) {
    const response = await request('GET', url);
    if (response.status === 404) return null;
    if (!response.ok) throw new Error(`the record store answered ${response.status}`);
    return response.json();
  }

  // The token is handed out once per launch: a second fetch (a reload) is refused.
  async function fetchToken() {
    let answer;
    try {
      const response = await fetch(launch.fetch, { method: 'POST' });
      answer = await response.json();
    } catch (error) {
      throw new Error(`the learning management system did not give this launch its key (${error})`);
    }
    if (answer['auth-token']) return `Basic ${answer['auth-token']}`;
    const reason = answer['error-code'] === '1'
      ? 'this launch was already opened once; open the course again from the learning ' +
        'management system'
      : `the learning management system refused this launch (error ${answer['error-code']}: ` +
        `${answer['error-text'] || 'no reason given'})`;
    throw new Error(reason);
  }

  // --- The queue: statements and progress documents in the order made, kept in the
  // browser's storage until the LRS took each; a statement keeps its id, so a resend of one
  // the LRS took before its answer was lost changes nothing.
  let queue = readQueue();
  let sending = false;
  let inFlight = null;
  let retryMs = kFirstRetryMs;
  let retryTimer = null;
  let drained = [];

  function readQueue() {
    try {
      return JSON.parse(localStorage.getItem(queueKey) || '[]');
    } catch (error) {
      return [];
    }
  }

  function writeQueue() {
    try {
      if (queue.length) localStorage.setItem(queueKey, JSON.stringify(queue));
      else localStorage.removeItem(queueKey);
    } catch (error) {
      console.warn(`course: the statements to send cannot be kept in this browser (${error})`);
    }
  }

  function enqueue(item) {
    // A newer progress document replaces one not yet sent (not one on its way).
    if (item.state) queue = queue.filter((waiting) => !waiting.state || waiting === inFlight);
    queue.push(item);
    writeQueue();
    send();
  }

  function sendItem(item, keepalive) {
    if (item.state) return request('PUT', stateUrl(kProgressState), item.state, keepalive);
    return request('PUT', `${endpoint}statements?statementId=${item.statement.id}`,
                   item.statement, keepalive);
  }

  // The LRS's answer to the first item, which stays first in the queue until it is taken.
  async function sendQueued() {
    while (queue.length) {
      const item = queue[0];
      inFlight = item;
      let response = null;
      try {
        response = await sendItem(item, false);
      } catch (noAnswer) {
        // Tried again below.
      }
      inFlight = null;
      // 409: a statement of this id is already stored (the LRS took an earlier send).
      const taken = response && (response.ok || response.status === 409);
      if (!taken && (!response || response.status >= 500 || response.status === 429)) {
        console.warn(`course: the record store could not be reached (${response ? response.status : 'no answer'}); ` +
                     `trying again in ${retryMs / 1000} s`);
        retryTimer = setTimeout(() => { retryTimer = null; send(); }, retryMs);
        retryMs = Math.min(2 * retryMs, kLongestRetryMs);
        return;
      }
      if (!taken) {
        console.error(`course: the record store refused ${item.state ? 'the progress' :
          `the statement ${item.statement.verb.id}`}: ${response.status}`);
      }
      retryMs = kFirstRetryMs;
      queue = queue.filter((waiting) => waiting !== item);
      writeQueue();
    }
    drained.forEach((resolve) => resolve());
    drained = [];
  }

  // One sender at a time; what was queued while it finished is sent by it too.
  function send() {
    if (sending || retryTimer || !authorization) return;
    sending = true;
    sendQueued().then(() => {
      sending = false;
      if (queue.length && !retryTimer) send();
    });
  }

  function sentAll() {
    if (!queue.length) return Promise.resolve();
    return new Promise((resolve) => { drained.push(resolve); send(); });
  }

  // --- Statements.
  function statement(verb, { object, result, defined = false, moveOn = false, extensions,
                             timestamp, parent } = {}) {
    const context = JSON.parse(JSON.stringify(launchData.contextTemplate || {}));
    context.registration = launch.registration;
    context.contextActivities = context.contextActivities || {};
    const categories = [...(context.contextActivities.category || [])];
    if (defined) categories.push(kCmi5Category);
    if (moveOn) categories.push(kMoveOnCategory);
    if (categories.length) context.contextActivities.category = categories;
    if (parent) context.contextActivities.parent = [parent];
    if (extensions) context.extensions = { ...(context.extensions || {}), ...extensions };
    const made = {
      id: uuid(),
      timestamp: timestamp || new Date().toISOString(),
      actor,
      verb: { id: `${kVerbs}${verb}`, display: { 'en-US': verb } },
      object: object || { objectType: 'Activity', id: launch.activityId },
      context,
    };
    if (result) made.result = result;
    return made;
  }

  function sendStatement(verb, options) {
    enqueue({ statement: statement(verb, options) });
  }

  const normal = () => launchData.launchMode === 'Normal';

  function stepActivity(step, name) {
    return {
      objectType: 'Activity',
      id: `${launch.activityId}/step/${encodeURIComponent(step)}`,
      definition: { name: { en: name || step } },
    };
  }

  // One statement a module run, the results log's line with it, so a trainer's report
  // (course progress --lrs) reads from the LRS what it reads from the log.
  function reportRun(entry) {
    const result = {};
    if (entry.quizResult !== undefined) {
      result.success = entry.quizResult === 2;
      const right = Number(entry.score);
      if (Number.isInteger(right) && Number.isInteger(entry.questions) && entry.questions > 0 &&
          right >= 0 && right <= entry.questions) {
        result.score = { raw: right, min: 0, max: entry.questions,
                         scaled: Number((right / entry.questions).toFixed(4)) };
      }
    }
    if (entry.finished) result.completion = true;
    result.extensions = { [kResultEntry]: entry };
    const timestamp = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(entry.time) ? entry.time : undefined;
    sendStatement('experienced', {
      object: stepActivity(entry.step, `${entry.step} (${entry.module})`), result, timestamp,
    });
    const taken = (entry.lessonsTaken || []).length;
    if (taken > kept.lessonsTaken) {
      kept.lessonsTaken = taken;
      sendStatement('progressed', {
        result: { extensions: { [kProgress]: Math.round((100 * taken) / kLessons) } }, timestamp,
      });
    }
  }

  function reportAnswers(quiz) {
    const key = `${quiz.step} ${quiz.time}`;
    if (!Array.isArray(quiz.answers) || reported.has(key)) return;
    reported.add(key);
    const quizActivity = stepActivity(quiz.step);
    quiz.answers.forEach((letter, i) => {
      sendStatement('answered', {
        object: {
          objectType: 'Activity',
          id: `${quizActivity.id}/question/${i + 1}`,
          definition: {
            type: 'http://adlnet.gov/expapi/activities/cmi.interaction',
            interactionType: 'choice',
            name: { en: `${quiz.step}, question ${i + 1}` },
          },
        },
        result: { response: letter, success: Boolean(quiz.marks && quiz.marks[i]) },
        timestamp: /Z$/.test(quiz.time || '') ? quiz.time : undefined,
        parent: quizActivity,
      });
    });
  }

  // completed once the course is finished, then passed or failed against the mastery
  // score: each once a registration, and neither outside the Normal launch mode.
  function reportFinish(summary) {
    if (!summary.finished || !normal()) return;
    if (!kept.completed) {
      kept.completed = true;
      sendStatement('completed', {
        result: { completion: true, duration: duration() }, defined: true, moveOn: true,
      });
    }
    // The score is the quizzes passed of the quizzes in the course, as the SCORM packages
    // report it.
    const mastery = launchData.masteryScore;
    const share = window.courseAdapter.quizzesPassedShare(summary);
    if (kept.judged || typeof mastery !== 'number' || share === null) return;
    kept.judged = true;
    const scaled = Number(share.toFixed(4));
    sendStatement(scaled >= mastery ? 'passed' : 'failed', {
      result: { success: scaled >= mastery, score: { scaled }, duration: duration() },
      defined: true, moveOn: true, extensions: { [kMasteryScore]: mastery },
    });
  }

  function terminate(keepalive) {
    if (terminated) return;
    terminated = true;
    sendStatement('terminated', { result: { duration: duration() }, defined: true });
    if (!keepalive) return;
    // The page is going: what is queued is sent now, and kept for the next launch too.
    for (const item of queue) sendItem(item, true).catch(() => {});
  }

  async function start() {
    if (!actor || typeof actor !== 'object') throw new Error('the launch names no learner (actor)');
    authorization = await fetchToken();
    launchData = await readDocument(stateUrl('LMS.LaunchData'));
    if (!launchData) throw new Error('the learning management system gave this launch no launch data');
    const preferences = await readDocument(`${endpoint}agents/profile?profileId=cmi5LearnerPreferences&${agentQuery()}`)
      .catch(() => null);
    kept = { ...kept, ...((await readDocument(stateUrl(kProgressState))) || {}) };
    started = performance.now();
    // What an earlier session left unsent goes first.
    send();
    sendStatement('initialized', { defined: true });
    return { preferences: preferences || {} };
  }

  // A launch that fails ends the course, and the page says why.
  const ready = start();

  window.courseHost = {
    async learnerName() {
      await ready;
      return window.courseAdapter.learnerName(actor.name || (actor.account && actor.account.name) || '');
    },

    async savedProgress() {
      await ready;
      // Browse starts afresh; Normal and Review go on from the registration's progress.
      return launchData.launchMode === 'Browse' ? '' : kept.progress;
    },

    async soundOff() {
      const { preferences } = await ready;
      return preferences.audioPreference === 'off';
    },

    progressResumed(summary) {
      for (const quiz of summary.quizzes) reported.add(`${quiz.step} ${quiz.time}`);
    },

    progressSaved(text, summary, result) {
      if (terminated || !normal()) return;
      if (result) reportRun(result);
      for (const quiz of summary.quizzes) reportAnswers(quiz);
      reportFinish(summary);
      kept.progress = text;
      enqueue({ state: { ...kept } });
    },

    pageHidden(reason) {
      if (reason === 'pagehide' && launchData) terminate(true);
    },

    // The course is over: terminated, and once the LRS has everything, back to the LMS.
    // The line is what the page shows after "The course has ended."
    courseEnded() {
      if (!launchData) return '';
      terminate(false);
      sentAll().then(() => {
        if (launchData.returnURL) location.assign(launchData.returnURL);
      });
      return launchData.returnURL
        ? 'Your results are sent to the learning management system, which then takes you back.'
        : 'Your results are sent to the learning management system.';
    },
  };

  // The test hook: how many statements and documents wait to be sent.
  window.courseCmi5 = { queued: () => queue.length };
})();
