// The SCORM packages in a test LMS (lms.html: scorm-again's API objects in the page that
// frames the course), played in Debian's Chromium: what the LMS holds after the whole
// walkthrough, a resumed session, learner names from the LMS, and an LMS that answers
// badly. Each session is a page of its own, closed by leaving the course's frame.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  demoKeys, keysOf, launchChromium, makePackage, removeFolder, scratchFolder, sourceRoot,
  startServer, typeKeys, unpack,
} from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const folder = scratchFolder();
let server;
let browser;

before(async () => {
  const mounts = {
    '/lms/': `${here}/`,
    '/scorm-again/': join(here, '..', 'node_modules', 'scorm-again', 'dist') + '/',
  };
  for (const kind of ['scorm12', 'scorm2004']) {
    mounts[`/${kind}/`] = unpack(makePackage(kind, folder), join(folder, kind)) + '/';
  }
  server = await startServer(mounts);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
  removeFolder(folder);
});

const kinds = { '1.2': 'scorm12', 2004: 'scorm2004' };

// Opens the course in the test LMS, which holds `cmi` for the learner.
async function openSession(version, cmi, { settings, openedBefore } = {}) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  await page.goto(`${server.url}/lms/lms.html`);
  await page.evaluate((options) => window.openCourse(options), {
    version, cmi, settings, openedBefore, packageUrl: `/${kinds[version]}/index.html`,
  });
  const frame = await (await page.$('#course')).contentFrame();
  await frame.waitForURL(/index\.html$/);
  await frame.waitForFunction(() => window.courseTest && window.courseTest.waiting);
  return { page, frame, messages };
}

// The learner leaves the course: the frame's page is hidden and goes away.
async function closeSession(session) {
  await session.page.evaluate(() => { document.getElementById('course').src = 'about:blank'; });
  await session.page.waitForFunction(() => window.lms.terminated);
  const data = await session.page.evaluate(() => window.lmsData().cmi);
  await session.page.close();
  return data;
}

const screenText = (session) => session.frame.evaluate(() => window.courseTest.screenText());
const refusals = (session) => session.messages.filter((m) => m.startsWith('course: the LMS refused'));
const walkthroughLines = readFileSync(join(sourceRoot, 'courses', 'demo', 'walkthrough.keys'), 'utf8')
  .split('\n').filter((line) => line.trim());

// The walkthrough's answers to the three letter quizzes, and the interactions they make.
const quizAnswers = { t1_quiz: 'CDAB', t2_quiz: 'ABCABB', t3_quiz: 'BDCFAE' };
const interactionIds = Object.entries(quizAnswers)
  .flatMap(([quiz, letters]) => [...letters].map((_, i) => `${quiz}_q${i + 1}`));
const allLetters = Object.values(quizAnswers).join('');

describe('the whole walkthrough', () => {
  test('scorm12: the LMS holds completion, score, every answer and the session time', async () => {
    const session = await openSession('1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } });
    await typeKeys(session.frame, demoKeys('walkthrough.keys'));
    await session.frame.waitForFunction(() => window.courseTest.ended !== null);
    assert.match(await screenText(session), /Quizzes passed: 3 of 3/);
    assert.deepEqual(refusals(session), []);
    const cmi = await closeSession(session);

    assert.equal(cmi.core.lesson_status, 'completed');
    assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], ['3', '0', '3']);
    assert.equal(cmi.core.exit, '');
    assert.equal(cmi.core.lesson_location, 'closing');
    assert.match(cmi.core.session_time, /^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/);
    assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length < 4096, `${cmi.suspend_data.length}`);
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
    const first = await openSession('2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' });
    await typeKeys(first.frame, keysOf(walkthroughLines.slice(0, quizLine).join('') +
                                       '{Space}A{Enter}{Space}B{Enter}'));
    await first.frame.waitForFunction(() => window.courseTest.waiting);
    const stopped = await closeSession(first);
    assert.equal(stopped.exit, 'suspend');
    assert.equal(stopped.completion_status, 'incomplete');
    assert.equal(stopped.location, 't2.quiz');
    assert.deepEqual(Object.values(stopped.interactions).map((i) => i.id), interactionIds.slice(0, 4));

    // The LMS launches the course again with what it keeps of the attempt.
    const second = await openSession('2004', {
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
    assert.deepEqual([cmi.score.raw, cmi.score.min, cmi.score.max, cmi.score.scaled], ['3', '0', '3', '1']);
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
  for (const { lms, shown } of [
    { lms: 'Müller-Lüdenscheidt, Zoë', shown: 'Zoë Müller-Lüdenscheidt' },
    // Both parts at the sign-in form's limit of 20 characters.
    { lms: 'Abcdefghijklmnopqrst, Tuvwxyzabcdefghijklm', shown: 'Tuvwxyzabcdefghijklm Abcdefghijklmnopqrst' },
    // Letters outside the PC's characters lose their accent; a first name of three words
    // stays one name, cut at 20 characters.
    { lms: 'Dvořák, Antonín Leopold Bartholomew', shown: 'Antonín\u00a0Leopold\u00a0Bart Dvorák' },
  ]) {
    test(`"${lms}" is greeted as "${shown}"`, async () => {
      const session = await openSession('1.2', { core: { student_name: lms, entry: 'ab-initio' } });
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
    const earlier = await openSession('1.2', { core: { student_name: 'Lee, Pat', entry: 'ab-initio' } });
    await typeKeys(earlier.frame, keysOf('{Space}'));
    await earlier.frame.waitForFunction(() => window.courseTest.waiting);
    const save = (await closeSession(earlier)).suspend_data;

    for (const suspendData of ['{"progress": "of another course"}', 'not JSON at all',
                               save.slice(0, save.length / 2)]) {
      const session = await openSession('1.2', {
        core: { student_name: 'Lee, Pat', entry: 'resume', lesson_location: 'menu' },
        suspend_data: suspendData,
      });
      const screen = await screenText(session);
      assert.doesNotMatch(screen, /Welcome back/);
      assert.match(screen, /This is CUSTOMER PLANNING/);
      assert.match(await session.frame.locator('#notes').innerText(), /starts afresh/);
      // The fresh start's own saves replaced what the LMS held.
      const cmi = await session.page.evaluate(() => window.lmsData().cmi);
      assert.deepEqual(JSON.parse(cmi.suspend_data).quizzes, {});
      await closeSession(session);
    }
  });

  test('a failed commit is logged with the LMS\'s error and tried again at the next save', async () => {
    server.failCommits = 1;
    const session = await openSession('2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' },
                                      { settings: { lmsCommitUrl: `${server.url}/commit` } });
    assert.equal(server.failCommits, 0);
    const [refusal] = refusals(session);
    assert.match(refusal, /^course: the LMS refused Commit\(""\): error \d+: \S/);
    // The menu's choice and topic 1's first page are the next saves.
    const committed = server.commits.length;
    await typeKeys(session.frame, keysOf('{Space}1'));
    await session.frame.waitForFunction(() => window.courseTest.waiting);
    assert.ok(server.commits.length > committed);
    assert.equal(server.commits.at(-1).cmi.location, 't1.facts');
    assert.ok(session.messages.includes('course: the LMS took the commit that failed before'));
    await session.page.close();
  });

  test('calls an LMS refuses after it ended the session are logged, and the course goes on', async () => {
    const session = await openSession('2004', { learner_name: 'Lee, Pat', entry: 'ab-initio' });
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
    const session = await openSession('1.2', { core: { student_name: 'Lee, Pat' } }, { openedBefore: true });
    assert.match(await session.frame.locator('#lms-notice').innerText(),
                 /did not open a session/);
    assert.ok(refusals(session).some((m) => /^course: the LMS refused LMSInitialize\(""\): error \d+/.test(m)));
    // No name from the LMS: the course asks for it.
    assert.match(await screenText(session), /first name/i);
    await session.page.close();
  });

  test('a package opened without an LMS runs as the plain web course, with a notice', async () => {
    const page = await browser.newPage();
    await page.goto(`${server.url}/scorm12/index.html`);
    assert.match(await page.locator('#lms-notice').innerText(), /No learning management system was found/);
    await page.waitForFunction(() => window.courseTest && window.courseTest.waiting);
    assert.match(await page.evaluate(() => window.courseTest.screenText()), /first name/i);
    await page.close();
  });
});
