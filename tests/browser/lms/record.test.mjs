// The learner's record is the LMS's (lms.html: scorm-again, sometimes behind a sloppy LMS
// of lms.js): the saved progress is resumed whatever name the LMS shows, no one else signs
// in, starting again and the back-forward cache keep the session, a retake takes back
// nothing earned, the score is judged on the LMS's own scale, and the session is finished
// when the course ends. Saved progress to start from is made by the headless course.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { engines } from '../web/harness.mjs';
import {
  closeSession, keysOf, launchChromium, lmsData, nativeSave, openSession, packageOf, refusals,
  screenText, testLmsOfThisFile, typeKeys, walkthroughLines,
} from './harness.mjs';

const setup = testLmsOfThisFile();

// Saved progress after the first `lines` lines of the walkthrough.
const saveAfter = (lines) => nativeSave(walkthroughLines.slice(0, lines).join(''));
const lessonOneTaken = () => saveAfter(6);
const lessonsOf = (suspendData) => JSON.parse(suspendData).lessonsTaken;
// Every lesson taken, the learner back at the menu: C and the closing page end the course.
const endingKeys = keysOf('{Space}C{Space}');
const beforeTheEnd = () => saveAfter(walkthroughLines.length - 2);
// A save with the latest attempt at the quiz of `step` failed.
function withQuizFailed(save, step) {
  const progress = JSON.parse(save);
  progress.quizzes[step].quizResult = 1;
  return `${JSON.stringify(progress)}\n`;
}

function resumeData(version, name, suspendData, more = {}) {
  return version === '1.2'
    ? { core: { student_name: name, entry: 'resume', ...more.core }, suspend_data: suspendData, ...more.top }
    : { learner_name: name, entry: 'resume', suspend_data: suspendData, ...more.top };
}

const waitForKeyWait = (session) =>
  session.frame.waitForFunction(() => window.courseTest.waiting);

describe('who the learner is', () => {
  for (const { name, shown } of [
    { name: 'Lee, Patricia', shown: 'Patricia Lee' },
    { name: 'Lee-Smith, Pat', shown: 'Pat Lee-Smith' },
  ]) {
    test(`progress saved as "Lee, Pat" is resumed for "${name}", greeted by that name`, async () => {
      const session = await openSession(setup.lms, '1.2', resumeData('1.2', name, lessonOneTaken()));
      assert.match(await screenText(session), new RegExp(`Welcome back, ${shown}\\.`));
      assert.equal(await session.frame.locator('#notes').isHidden(), true);
      // The menu's welcome page, then topic 2: the next save still holds lesson 1.
      await typeKeys(session.frame, keysOf('{Space}2'));
      await waitForKeyWait(session);
      const progress = JSON.parse((await lmsData(session)).suspend_data);
      assert.deepEqual(progress.lessonsTaken, [1]);
      assert.equal(`${progress.learner.first} ${progress.learner.last}`, shown);
      await closeSession(session);
    });
  }

  test('Firefox: progress saved under another name is resumed', async () => {
    const firefox = await engines.firefox.launch(join(setup.folder, 'firefox'));
    try {
      const page = firefox.raw;
      await page.goto(`${setup.lms.server.url}/lms/lms.html`);
      await page.evaluate((options) => window.openCourse(options), {
        version: '2004', cmi: resumeData('2004', 'Lee, Patricia', lessonOneTaken()),
        packageUrl: `/${packageOf[2004]}/index.html`,
      });
      const frame = await page.waitForFrame((f) => f.url().endsWith('/index.html'));
      const waiting = () => frame.waitForFunction(() => window.courseTest && window.courseTest.waiting);
      await waiting();
      assert.match(await frame.evaluate(() => window.courseTest.screenText()), /Welcome back, Patricia Lee\./);
      await frame.focus('#stage');
      for (const key of [' ', '2']) {
        await page.keyboard.press(key);
        await waiting();
      }
      assert.deepEqual(lessonsOf(await page.evaluate(() => window.lmsData().cmi.suspend_data)), [1]);
    } finally {
      await firefox.close();
    }
  });

  test('N on the welcome-back page signs no one else in over the LMS learner', async () => {
    const save = lessonOneTaken();
    const session = await openSession(setup.lms, '1.2', resumeData('1.2', 'Lee, Pat', save));
    assert.doesNotMatch(await screenText(session), /Someone else/);
    assert.doesNotMatch(await session.frame.locator('#key-hint').innerText(), /someone else/i);
    await typeKeys(session.frame, ['N']);
    await waitForKeyWait(session);
    const screen = await screenText(session);
    assert.match(screen, /Welcome back, Pat Lee\./);
    assert.doesNotMatch(screen, /sign in|first name/i);
    assert.equal((await lmsData(session)).suspend_data, save);
    await typeKeys(session.frame, keysOf('{Space}2'));
    await waitForKeyWait(session);
    assert.deepEqual(lessonsOf((await lmsData(session)).suspend_data), [1]);
    await closeSession(session);
  });
});

describe('one session, one attempt', () => {
  test('Start again starts the course afresh in the same session', async () => {
    const session = await openSession(setup.lms, '2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' });
    await typeKeys(session.frame, keysOf('{Space}1'));
    await waitForKeyWait(session);
    assert.equal((await lmsData(session)).location, 't1.facts');
    await session.frame.click('#start-again');
    await session.frame.waitForFunction(() => /This is CUSTOMER PLANNING/.test(window.courseTest.screenText()));
    assert.equal((await lmsData(session)).location, 'signon');
    await typeKeys(session.frame, keysOf('{Space}'));
    await waitForKeyWait(session);
    assert.equal((await lmsData(session)).location, 'menu');
    assert.equal(await session.page.evaluate(() => window.lms.terminated), false);
    assert.deepEqual(refusals(session), []);
    assert.equal(await session.frame.locator('#lms-notice').count(), 0);
    const cmi = await closeSession(session);
    assert.equal(cmi.exit, 'suspend');
    assert.equal(JSON.parse(cmi.suspend_data).step, 'menu');
  });

  test('a page back from the back-forward cache goes on reporting to the LMS', async () => {
    // Playwright turns the cache off by default.
    const browser = await launchChromium({ ignoreDefaultArgs: ['--disable-back-forward-cache'] });
    try {
      const session = await openSession(setup.lms, '1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } },
                                        {}, browser);
      await typeKeys(session.frame, keysOf('{Space}'));
      await waitForKeyWait(session);
      await session.frame.evaluate(() => {
        window.addEventListener('pageshow', (event) => { window.restored = event.persisted; });
      });
      const committed = await session.page.evaluate(() => window.lms.commits.length);
      await session.page.goto(`${setup.lms.server.url}/lms/lms.html?elsewhere`);
      // A page from the cache has no load event.
      await session.page.goBack({ waitUntil: 'commit' });
      // Playwright loses the frames of a page from the cache: the course is reached through
      // the LMS page.
      const course = (fn) => session.page.evaluate(`(${fn})(document.getElementById('course').contentWindow)`);
      await session.page.waitForFunction(() => document.getElementById('course').contentWindow.restored);
      await course((win) => win.document.getElementById('stage').focus());
      await session.page.keyboard.press('1');
      await session.page.waitForFunction(
        () => document.getElementById('course').contentWindow.courseTest.summary.step === 't1.facts');
      const lmsNow = await session.page.evaluate(() => ({
        terminated: window.lms.terminated, commits: window.lms.commits.length,
        location: window.lmsData().cmi.core.lesson_location,
      }));
      assert.equal(lmsNow.terminated, false);
      assert.ok(lmsNow.commits > committed, `${lmsNow.commits} commits, ${committed} before`);
      assert.equal(lmsNow.location, 't1.facts');
      await session.page.close();
    } finally {
      await browser.close();
    }
  });

  test('a save after the session was finished is not dropped silently', async () => {
    const session = await openSession(setup.lms, '1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } });
    // The page was hidden as if it went away, and stayed.
    await session.frame.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    await session.page.waitForFunction(() => window.lms.terminated);
    // The menu's choice is the next save.
    await typeKeys(session.frame, keysOf('{Space}1'));
    await waitForKeyWait(session);
    // scorm-again opens no second session: the learner is told.
    assert.match(await session.frame.locator('#lms-notice').innerText(),
                 /has closed this session: what you do from here is not reported/);
    assert.ok(session.messages.includes('course: a save was not reported: the LMS session is closed'));
    await session.page.close();
  });
});

describe('a retake', () => {
  for (const version of ['1.2', '2004']) {
    test(`${packageOf[version]}: taking the course again after passing keeps "passed" and the score`, async () => {
      const finished = nativeSave(walkthroughLines.join(''));
      const earned = version === '1.2'
        ? { core: { lesson_status: 'passed', score: { raw: '100', min: '0', max: '100' } },
            top: { student_data: { mastery_score: '80' } } }
        : { top: { completion_status: 'completed', success_status: 'passed', scaled_passing_score: '0.8',
                   score: { raw: '100', min: '0', max: '100', scaled: '1' } } };
      const session = await openSession(setup.lms, version, resumeData(version, 'Lee, Pat', finished, earned));
      assert.match(await screenText(session), /You have finished the course\./);
      await typeKeys(session.frame, keysOf('T{Space}'));
      await waitForKeyWait(session);
      assert.match(await screenText(session), /Choose a lesson/);
      const cmi = await closeSession(session);
      assert.equal(JSON.parse(cmi.suspend_data).finished, false);
      if (version === '1.2') {
        assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw, cmi.core.exit], ['passed', '100', 'suspend']);
      } else {
        assert.deepEqual([cmi.completion_status, cmi.success_status, cmi.score.raw, cmi.exit],
                         ['completed', 'passed', '100', 'suspend']);
      }
    });
  }
});

describe('the score, judged by the LMS\'s passing score, and the end of the session', () => {
  const threeOfThree = { passed: 3, save: () => beforeTheEnd() };
  const twoOfThree = { passed: 2, save: () => withQuizFailed(beforeTheEnd(), 't2.quiz') };
  for (const c of [
    { version: '1.2', given: '80', ...threeOfThree, status: 'passed' },
    { version: '1.2', given: '80', ...twoOfThree, status: 'failed' },
    { version: '1.2', given: null, ...threeOfThree, status: 'completed' },
    // A sloppy LMS's mastery score that is no number is taken as none.
    { version: '1.2', given: '80%', sloppy: true, ...threeOfThree, status: 'completed' },
    { version: '1.2', given: 'eighty', sloppy: true, ...twoOfThree, status: 'completed' },
    { version: '1.2', given: ' 8 0', sloppy: true, ...threeOfThree, status: 'completed' },
    { version: '2004', given: '0.8', ...threeOfThree, status: 'passed' },
    { version: '2004', given: '0.8', ...twoOfThree, status: 'failed' },
    { version: '2004', given: null, ...twoOfThree, status: 'unknown' },
    { version: '2004', given: '80%', sloppy: true, ...threeOfThree, status: 'unknown' },
  ]) {
    const element = c.version === '1.2' ? 'cmi.student_data.mastery_score' : 'cmi.scaled_passing_score';
    test(`${packageOf[c.version]}: ${c.passed} of 3 quizzes passed, passing score ${JSON.stringify(c.given)}: ` +
         `${c.status}`, async () => {
      const given = c.given === null || c.sloppy ? {} : (c.version === '1.2'
        ? { top: { student_data: { mastery_score: c.given } } } : { top: { scaled_passing_score: c.given } });
      const session = await openSession(setup.lms, c.version, resumeData(c.version, 'Lee, Pat', c.save(), given),
                                        c.sloppy ? { sloppiness: { answers: { [element]: c.given } } } : {});
      await typeKeys(session.frame, endingKeys);
      await session.frame.waitForFunction(() => window.courseTest.ended !== null);
      assert.match(await screenText(session), new RegExp(`Quizzes passed: ${c.passed} of 3`));
      const cmi = await lmsData(session);
      const raw = String(Math.round((100 * c.passed) / 3));
      if (c.version === '1.2') {
        assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], [raw, '0', '100']);
        assert.equal(cmi.core.lesson_status, c.status);
      } else {
        assert.deepEqual([cmi.score.raw, cmi.score.min, cmi.score.max, cmi.score.scaled],
                         [raw, '0', '100', String(Number((c.passed / 3).toFixed(4)))]);
        assert.deepEqual([cmi.completion_status, cmi.success_status], ['completed', c.status]);
      }
      if (c.sloppy) {
        assert.ok(session.messages.some((m) => m.startsWith(`course: the LMS gave ${element} as `)),
                  session.messages.join('\n'));
      }
      // Finished when the course ended, before the page is closed.
      assert.equal(await session.page.evaluate(() => window.lms.terminated), true);
      assert.match(await session.frame.locator('#ended').innerText(),
                   /The course has ended\. The learning management system has been told/);
      // A new session is the LMS's to open.
      assert.equal(await session.frame.locator('#start-again').isHidden(), true);
      if (c.version === '1.2') {
        assert.equal(cmi.core.exit, '');
        assert.match(cmi.core.session_time, /^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/);
      } else {
        assert.equal(cmi.exit, 'normal');
        assert.match(cmi.session_time, /^PT\d+H\d+M\d+(\.\d\d?)?S$/);
      }
      await session.page.close();
    });
  }

  test('an LMS that refuses cmi.interactions._count is sent no interactions', async () => {
    // Topic 1 up to its quiz, which is answered in the session.
    const session = await openSession(setup.lms, '1.2', resumeData('1.2', 'Lee, Pat', saveAfter(4)),
                                      { sloppiness: { refuses: { 'cmi.interactions._count': 401 } } });
    await typeKeys(session.frame, keysOf(walkthroughLines[4]));
    await session.frame.waitForFunction(() => window.courseTest.summary.quizzes.length === 1);
    await waitForKeyWait(session);
    const cmi = await closeSession(session);
    assert.deepEqual(Object.values(cmi.interactions || {}), []);
    assert.equal(cmi.core.score.raw, '33');
    assert.ok(refusals(session).some((m) => m.includes('cmi.interactions._count') && m.includes('error 401')),
              refusals(session).join('\n'));
    assert.ok(!refusals(session).some((m) => m.includes('cmi.interactions.0')), refusals(session).join('\n'));
  });
});
