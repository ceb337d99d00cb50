// The test LMS: makes scorm-again's API object for the version asked, loads what the LMS
// holds for the learner, keeps every commit and opens the course in the frame. The test
// calls openCourse() through Playwright and reads window.lms afterwards.
'use strict';

window.lms = { commits: [], terminated: false, api: null };

// A sloppy LMS in front of scorm-again: `answers` gives an element's value as this LMS
// answers it (a mastery score of "80%", say), `refuses` the error code it answers an
// element's GetValue with; everything else is scorm-again's.
function sloppy(api, version, { answers = {}, refuses = {} }) {
  const [getValue, lastError] = version === '2004' ? ['GetValue', 'GetLastError']
                                                   : ['LMSGetValue', 'LMSGetLastError'];
  // The code of this LMS's own last answer; null when scorm-again gave it.
  let lastCode = null;
  return new Proxy(api, {
    get(target, name) {
      if (name === getValue) {
        return (element) => {
          lastCode = element in refuses ? String(refuses[element]) : (element in answers ? '0' : null);
          if (lastCode === null) return target[getValue](element);
          return lastCode === '0' ? answers[element] : '';
        };
      }
      if (name === lastError) return () => (lastCode === null ? target[lastError]() : lastCode);
      const value = target[name];
      if (typeof value !== 'function') return value;
      return (...args) => {
        // Error texts are of the last call, which was this LMS's own.
        if (!/Error|Diagnostic/.test(String(name))) lastCode = null;
        return value.apply(target, args);
      };
    },
  });
}

// version: "1.2" or "2004"; cmi: what the LMS holds, in scorm-again's loadFromJSON form;
// settings: more scorm-again settings (say, an lmsCommitUrl); openedBefore: the LMS has
// already initialised the session itself, so the course's Initialize fails; sloppiness:
// what a sloppy LMS answers instead of scorm-again (sloppy above).
window.openCourse = ({ version, cmi, settings, openedBefore, sloppiness, packageUrl }) => {
  const API = version === '2004' ? Scorm2004API : Scorm12API;
  const api = new API({ autocommit: false, logLevel: 5, ...settings });
  api.loadFromJSON(cmi || {}, '');
  const commitEvent = version === '2004' ? 'Commit' : 'LMSCommit';
  const terminateEvent = version === '2004' ? 'Terminate' : 'LMSFinish';
  api.on(commitEvent, () => window.lms.commits.push(api.renderCommitCMI(true)));
  api.on(terminateEvent, () => { window.lms.terminated = true; });
  window.lms.api = api;
  window[version === '2004' ? 'API_1484_11' : 'API'] = sloppiness ? sloppy(api, version, sloppiness) : api;
  if (openedBefore) api[version === '2004' ? 'Initialize' : 'LMSInitialize']('');
  document.getElementById('course').src = packageUrl;
};

// What the LMS holds now, as its commits render it.
window.lmsData = () => window.lms.api.renderCommitCMI(true);
