// The SCORM packages in a test LMS (lms.html: scorm-again's API objects in the page that
// frames the course), played in Debian's Chromium: what the LMS holds after the whole
// walkthrough, a resumed session, learner names from the LMS, and an LMS that answers
// badly. Each session is a page of its own, closed by leaving the course's frame.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  closeSession, demoKeys, keysOf, lmsData, openSession, refusals,
  screenText, testLmsOfThisFile, typeKeys, walkthroughLines,
} from './harness.mjs';

const setup = testLmsOfThisFile();

// The walkthrough's answers to the three letter quizzes, and the interactions they make.
const quizAnswers = { t1_quiz: 'CDAB', t2_quiz: 'ABCABB', t3_quiz: 'BDCFAE' };
const interactionIds = Object.entries(quizAnswers)
  .flatMap(([quiz, letters]) => [...letters].map((_, i) => `${quiz}_q${i + 1}`));
const allLetters = Object.values(quizAnswers).join('');

describe('the whole walkthrough', () => {
  test('scorm12: the LMS holds completion, score, every answer and the session time', async () => {
    const session = await openSession(setup.lms, '1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } });
    await typeKeys(session.frame, demoKeys('walkthrough.keys'));
    await session.frame.waitForFunction(() => window.courseTest.ended !== null);
    assert.match(await screenText(session), /Quizzes passed: 3 of 3/);
    assert.deepEqual(refusals(session), []);
    const cmi = await closeSession(session);

    assert.equal(cmi.core.lesson_status, 'completed');
    // Quizzes passed of the quizzes in the course, on the percentage scale of a mastery score.
    assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], ['100', '0', '100']);
    assert.equal(cmi.core.exit, '');
    assert.equal(cmi.core.lesson_location, 'closing');
    assert.match(cmi.core.session_time, /^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/);
    assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length < 4096, `${cmi.suspend_data.length}`);
    // Compact: no blanks or line breaks spent on layout.
    assert.equal(cmi.suspend_data, `${JSON.stringify(JSON.parse(cmi.suspend_data))}\n`);
    const interactions = Object.values(cmi.interactions);
    assert.deepEqual(interactions.map((i) => i.id), interactionIds);
    assert.deepEqual(interactions.map((i) => i.student_response).join(''), allLetters.toLowerCase());
    for (const interaction of interactions) {
      assert.equal(interaction.type, 'choice');
      assert.equal(interaction.result, 'correct');
      assert.match(interaction.time, /^\d\d:\d\d:\d\d$/);
    }
  });
});

describe('resume', () => {
  test('scorm2004: closed in the middle of a quiz, the course goes on there with the lessons done kept', async () => {
    // Topic 1 done, then two of the six answers of topic 2's quiz.
    const quizLine = walkthroughLines.findIndex((line) => line.startsWith('{Space}A{Enter}{Space}B'));
    const first = await openSession(setup.lms, '2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' });
    await typeKeys(first.frame, keysOf(walkthroughLines.slice(0, quizLine).join('') +
                                       '{Space}A{Enter}{Space}B{Enter}'));
    await first.frame.waitForFunction(() => window.courseTest.waiting);
    const stopped = await closeSession(first);
    assert.equal(stopped.exit, 'suspend');
    assert.equal(stopped.completion_status, 'incomplete');
    assert.equal(stopped.location, 't2.quiz');
    assert.deepEqual(Object.values(stopped.interactions).map((i) => i.id), interactionIds.slice(0, 4));

    // The LMS launches the course again with what it keeps of the attempt.
    const second = await openSession(setup.lms, '2004', {
      learner_name: 'Lee, Pat', entry: 'resume', location: stopped.location,
      suspend_data: stopped.suspend_data, interactions: stopped.interactions,
    });
    assert.match(await screenText(second), /Welcome back, Pat Lee\./);
    await typeKeys(second.frame, keysOf(walkthroughLines.slice(quizLine).join('')));
    await second.frame.waitForFunction(() => window.courseTest.ended !== null);
    assert.match(await screenText(second), /Right answers: 4, 6, 6/);
    assert.deepEqual(refusals(second), []);
    const cmi = await closeSession(second);

    assert.equal(cmi.completion_status, 'completed');
    assert.equal(cmi.success_status, 'unknown');  // the LMS gave no passing score
    assert.deepEqual([cmi.score.raw, cmi.score.min, cmi.score.max, cmi.score.scaled], ['100', '0', '100', '1']);
    assert.equal(cmi.exit, 'normal');
    assert.match(cmi.session_time, /^PT\d+H\d+M\d+(\.\d\d?)?S$/);
    const interactions = Object.values(cmi.interactions);
    assert.deepEqual(interactions.map((i) => i.id), interactionIds);  // each attempt once
    assert.deepEqual(interactions.map((i) => i.learner_response).join(''), allLetters);
    for (const interaction of interactions) {
      assert.equal(interaction.result, 'correct');
      assert.match(interaction.timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.0Z$/);
    }
  });
});

describe('learner names from the LMS', () => {
  for (const { name, shown } of [
    { name: 'Müller-Lüdenscheidt, Zoë', shown: 'Zoë Müller-Lüdenscheidt' },
    // Both parts at the sign-in form's limit of 20 characters.
    { name: 'Abcdefghijklmnopqrst, Tuvwxyzabcdefghijklm', shown: 'Tuvwxyzabcdefghijklm Abcdefghijklmnopqrst' },
    // Letters outside the PC's characters lose their accent; a first name of three words
    // stays one name, cut at 20 characters.
    { name: 'Dvořák, Antonín Leopold Bartholomew', shown: 'Antonín\u00a0Leopold\u00a0Bart Dvorák' },
  ]) {
    test(`"${name}" is greeted as "${shown}"`, async () => {
      const session = await openSession(setup.lms, '1.2', { core: { student_name: name, entry: 'ab-initio' } });
      // The sign-on page, then topic 1, whose first page greets the learner.
      await typeKeys(session.frame, keysOf('{Space}1'));
      await session.frame.waitForFunction(() => window.courseTest.waiting);
      assert.equal(await session.frame.evaluate(() => window.courseTest.summary.learner), shown);
      const screen = (await screenText(session)).replace(/\s+/g, ' ');
      assert.ok(screen.includes(`Hello, ${shown.replace(/\u00a0/g, ' ')}.`), screen);
      assert.equal(await session.frame.locator('#sign-in').isHidden(), true);
      await closeSession(session);
    });
  }
});

describe('an LMS that answers badly', () => {
  test('saved progress that is not ours, or cut short, starts the course afresh and says so', async () => {
    // A real save to cut short: the learner's progress after the sign-on page.
    const earlier = await openSession(setup.lms, '1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } });
    await typeKeys(earlier.frame, keysOf('{Space}'));
    await earlier.frame.waitForFunction(() => window.courseTest.waiting);
    const save = (await closeSession(earlier)).suspend_data;

    for (const suspendData of ['{"progress": "of another course"}', 'not JSON at all',
                               save.slice(0, save.length / 2)]) {
      const session = await openSession(setup.lms, '1.2', {
        core: { student_name: 'Lee, Pat', entry: 'resume', lesson_location: 'menu' },
        suspend_data: suspendData,
      });
      const screen = await screenText(session);
      assert.doesNotMatch(screen, /Welcome back/);
      assert.match(screen, /This is CUSTOMER PLANNING/);
      assert.match(await session.frame.locator('#notes').innerText(), /starts afresh/);
      // The fresh start's own saves replaced what the LMS held.
      const cmi = await lmsData(session);
      assert.deepEqual(JSON.parse(cmi.suspend_data).quizzes, {});
      await closeSession(session);
    }
  });

  test('a failed commit is logged with the LMS\'s error and tried again at the next save', async () => {
    setup.lms.server.failCommits = 1;
    const session = await openSession(setup.lms, '2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' },
                                      { settings: { lmsCommitUrl: `${setup.lms.server.url}/commit` } });
    assert.equal(setup.lms.server.failCommits, 0);
    const [refusal] = refusals(session);
    assert.match(refusal, /^course: the LMS refused Commit\(""\): error \d+: \S/);
    // The menu's choice and topic 1's first page are the next saves.
    const committed = setup.lms.server.commits.length;
    await typeKeys(session.frame, keysOf('{Space}1'));
    await session.frame.waitForFunction(() => window.courseTest.waiting);
    assert.ok(setup.lms.server.commits.length > committed);
    assert.equal(setup.lms.server.commits.at(-1).cmi.location, 't1.facts');
    assert.ok(session.messages.includes('course: the LMS took the commit that failed before'));
    await session.page.close();
  });

  test('calls an LMS refuses after it ended the session are logged, and the course goes on', async () => {
    const session = await openSession(setup.lms, '2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' });
    await session.page.evaluate(() => window.lms.api.Terminate(''));
    await typeKeys(session.frame, keysOf('{Space}1'));
    await session.frame.waitForFunction(() => window.courseTest.waiting);
    assert.match(await screenText(session), /Hello, Pat Lee\./);
    const refused = refusals(session);
    assert.ok(refused.some((m) => /SetValue\("cmi\.suspend_data", .*\): error 1\d\d: \S/.test(m)),
              refused.join('\n'));
    await session.page.close();
  });

  test('an LMS that does not open the session leaves the plain web course, with a notice', async () => {
    const session = await openSession(setup.lms, '1.2', { core: { student_name: 'Lee, Pat' } }, { openedBefore: true });
    assert.match(await session.frame.locator('#lms-notice').innerText(),
                 /did not open a session/);
    assert.ok(refusals(session).some((m) => /^course: the LMS refused LMSInitialize\(""\): error \d+/.test(m)));
    // No name from the LMS: the course asks for it.
    assert.match(await screenText(session), /first name/i);
    await session.page.close();
  });

  test('a package opened without an LMS runs as the plain web course, with a notice', async () => {
    const page = await setup.lms.browser.newPage();
    await page.goto(`${setup.lms.server.url}/scorm12/index.html`);
    assert.match(await page.locator('#lms-notice').innerText(), /No learning management system was found/);
    await page.waitForFunction(() => window.courseTest && window.courseTest.waiting);
    assert.match(await page.evaluate(() => window.courseTest.screenText()), /first name/i);
    await page.close();
  });
});
