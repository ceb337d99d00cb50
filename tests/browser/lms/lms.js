// The test LMS: makes scorm-again's API object for the version asked, loads what the LMS
// holds for the learner, keeps every commit and opens the course in the frame. The test
// calls openCourse() through Playwright and reads window.lms afterwards.
'use strict';

window.lms = { commits: [], terminated: false, api: null };

// version: "1.2" or "2004"; cmi: what the LMS holds, in scorm-again's loadFromJSON form;
// settings: more scorm-again settings (say, an lmsCommitUrl); openedBefore: the LMS has
// already initialised the session itself, so the course's Initialize fails.
window.openCourse = ({ version, cmi, settings, openedBefore, packageUrl }) => {
  const API = version === '2004' ? Scorm2004API : Scorm12API;
  const api = new API({ autocommit: false, logLevel: 5, ...settings });
  api.loadFromJSON(cmi || {}, '');
  const commitEvent = version === '2004' ? 'Commit' : 'LMSCommit';
  const terminateEvent = version === '2004' ? 'Terminate' : 'LMSFinish';
  api.on(commitEvent, () => window.lms.commits.push(api.renderCommitCMI(true)));
  api.on(terminateEvent, () => { window.lms.terminated = true; });
  window.lms.api = api;
  window[version === '2004' ? 'API_1484_11' : 'API'] = api;
  if (openedBefore) api[version === '2004' ? 'Initialize' : 'LMSInitialize']('');
  document.getElementById('course').src = packageUrl;
};

// What the LMS holds now, as its commits render it.
window.lmsData = () => window.lms.api.renderCommitCMI(true);
