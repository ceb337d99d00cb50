// The cmi5 package launched from the test LMS (test-lms.mjs) into a real LRS, in Debian's
// Chromium: the statements of the whole walkthrough read back and checked with
// xapi-validation and by cmi5's rules; Browse mode beside it; a learner resuming from the
// State API on a fresh browser profile; an LRS that answers 503 for a while; a launch
// opened twice.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  demoKeys, launchChromium, makePackage, removeFolder, scratchFolder, typeKeys, unpack,
} from '../lms/harness.mjs';
import { courseBinary } from '../web/harness.mjs';
import { lrsKey, lrsUser, startTestLms } from './test-lms.mjs';

const validate = createRequire(import.meta.url)('xapi-validation').default;
const folder = scratchFolder();
let lms;
let browser;

before(async () => {
  const unpacked = unpack(makePackage('cmi5', folder), join(folder, 'cmi5'));
  lms = await startTestLms(unpacked, join(folder, 'lrs'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await lms?.stop();
  removeFolder(folder);
});

const kVerbs = 'http://adlnet.gov/expapi/verbs/';
const kCmi5Category = 'https://w3id.org/xapi/cmi5/context/categories/cmi5';
const kMoveOnCategory = 'https://w3id.org/xapi/cmi5/context/categories/moveon';
const kSessionId = 'https://w3id.org/xapi/cmi5/context/extensions/sessionid';
const kDefined = ['launched', 'initialized', 'completed', 'passed', 'failed', 'terminated'];
const kUuid = /^[0-9a-f]{8}-[0-9a-f]{4}-[1-5][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const kUtc = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z$/;

// `course progress --json` of the demo, with the LRS client's credentials in the
// environment as a trainer gives them. Run beside the test LMS, which answers it from this
// process.
function progressReport(args, environment = {}) {
  return new Promise((done) => {
    execFile(courseBinary, ['progress', '--json', ...args], {
      env: { ...process.env, COURSE_LRS_USER: lrsUser, COURSE_LRS_KEY: lrsKey, ...environment },
    }, (error, stdout, stderr) => done({ status: error ? error.code : 0, stdout, stderr }));
  });
}

// A state folder whose results log holds `results` (the page's lines of its session).
function stateWith(results) {
  const state = join(folder, `state-${Math.random().toString(36).slice(2)}`);
  mkdirSync(join(state, 'demo'), { recursive: true });
  writeFileSync(join(state, 'demo', 'results.jsonl'), results.map((r) => `${JSON.stringify(r)}\n`).join(''));
  return state;
}

const verbOf = (statement) => statement.verb.id.replace(kVerbs, '');
const categoriesOf = (statement) =>
  ((statement.context.contextActivities || {}).category || []).map((c) => c.id);
const actor = (name, account) => ({ objectType: 'Agent', name, account: { homePage: 'http://lms.test', name: account } });

async function open(context, url) {
  const page = await context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  await page.goto(url);
  return { page, messages };
}

async function waitForCourse(page) {
  await page.waitForFunction(() => window.courseTest && window.courseTest.waiting, null, { timeout: 30000 });
}

// cmi5's rules for the statements of one session (one launch), from launched on.
function checkSession(statements, { sessionId, registration, masteryScore }) {
  for (const statement of statements) {
    assert.deepEqual(validate(statement), [], JSON.stringify(statement));
    assert.match(statement.id, kUuid);
    assert.match(statement.timestamp, kUtc);
    assert.equal(statement.context.registration, registration);
    assert.equal(statement.context.extensions[kSessionId], sessionId, verbOf(statement));
    const verb = verbOf(statement);
    const categories = categoriesOf(statement);
    assert.equal(categories.includes(kCmi5Category), kDefined.includes(verb), `cmi5 category on ${verb}`);
    assert.equal(categories.includes(kMoveOnCategory), ['completed', 'passed', 'failed'].includes(verb),
      `moveOn category on ${verb}`);
    if (verb === 'passed') assert.ok(statement.result.score.scaled >= masteryScore);
    if (verb === 'failed') assert.ok(statement.result.score.scaled < masteryScore);
  }
  const verbs = statements.map(verbOf);
  for (const verb of kDefined) assert.ok(verbs.filter((v) => v === verb).length <= 1, `${verb} repeated`);
  assert.equal(verbs[0], 'launched');
  assert.equal(verbs[1], 'initialized');
  assert.equal(verbs.at(-1), 'terminated', verbs.join(' '));
  return verbs;
}

test('the walkthrough in Normal and Browse modes: every statement by cmi5\'s rules', async () => {
  const context = await browser.newContext();
  const returned = `${lms.url}/package/course/files.json`;
  const launches = {
    normal: await lms.launch({ actor: actor('Pat Lee', 'pat'), masteryScore: 0.8, returnURL: returned }),
    browse: await lms.launch({ actor: actor('Kim Ray', 'kim'), masteryScore: 0.8, launchMode: 'Browse' }),
  };
  const sessions = {};
  let normalResults = [];
  await Promise.all(Object.entries(launches).map(async ([mode, launch]) => {
    const session = await open(context, launch.url);
    sessions[mode] = session;
    await waitForCourse(session.page);
    // The learner is the launch's actor: no sign-in form.
    assert.equal(await session.page.evaluate(() => window.courseTest.summary.learner),
      mode === 'normal' ? 'Pat Lee' : 'Kim Ray');
    assert.equal(await session.page.locator('#sign-in').isHidden(), true);
    // ... and the one the pages greet, after the menu's first topic.
    const keys = demoKeys('walkthrough.keys');
    const [toFirstTopic, rest] = [keys.slice(0, 2), keys.slice(2)];
    assert.deepEqual(toFirstTopic, [' ', '1']);
    await typeKeys(session.page, toFirstTopic);
    await session.page.waitForFunction(() => window.courseTest.waiting);
    assert.match(await session.page.evaluate(() => window.courseTest.screenText()),
      mode === 'normal' ? /Hello, Pat Lee\./ : /Hello, Kim Ray\./);
    await typeKeys(session.page, rest);
    await session.page.waitForFunction(() => window.courseTest.ended !== null, null, { timeout: 60000 });
    if (mode === 'normal') normalResults = await session.page.evaluate(() => window.courseTest.results);
  }));

  // The course ended: terminated sent, then the LMS's return address opened.
  await sessions.normal.page.waitForURL(returned);
  const statements = await lms.statements(launches.normal.registration);
  const verbs = checkSession(statements, { ...launches.normal, masteryScore: 0.8 });
  assert.deepEqual(verbs.filter((v) => kDefined.includes(v)),
    ['launched', 'initialized', 'completed', 'passed', 'terminated']);
  const finishedRun = statements.findIndex((s) => verbOf(s) === 'experienced' && s.result.completion);
  assert.ok(finishedRun > 0 && verbs.indexOf('completed') > finishedRun);
  assert.equal(statements.find((s) => verbOf(s) === 'passed').result.score.scaled, 1);
  assert.equal(statements[0].actor.name, 'Pat Lee');

  // Each quiz question answered, with the letter, whether it was right and the quiz's step.
  const answered = statements.filter((s) => verbOf(s) === 'answered');
  assert.deepEqual(answered.map((s) => s.result.response).join(''), 'CDABABCABBBDCFAE');
  assert.ok(answered.every((s) => s.result.success === true));
  assert.ok(answered[0].object.id.includes('/step/t1.quiz/question/1'), answered[0].object.id);
  assert.equal(answered[0].context.contextActivities.parent[0].id.endsWith('/step/t1.quiz'), true);
  // One experienced statement a module run, in order, and a progressed one a lesson.
  const experienced = statements.filter((s) => verbOf(s) === 'experienced');
  assert.ok(experienced.length > 20);
  assert.deepEqual(statements.filter((s) => verbOf(s) === 'progressed')
    .map((s) => s.result.extensions['https://w3id.org/xapi/cmi5/result/extensions/progress']), [25, 50, 75, 100]);

  // The trainer's report from the LRS is the report from the results log of the same runs.
  assert.ok(normalResults.length > 20);
  const fromLrs = await progressReport(['--lrs', `${lms.url}/xapi/`]);
  assert.equal(fromLrs.status, 0, fromLrs.stderr);
  const local = await progressReport(['--state-dir', stateWith(normalResults)]);
  assert.equal(local.status, 0, local.stderr);
  assert.deepEqual(JSON.parse(fromLrs.stdout), JSON.parse(local.stdout));
  assert.equal(JSON.parse(fromLrs.stdout)[0].learner, 'Pat Lee');
  assert.equal(JSON.parse(fromLrs.stdout)[0].finished, true);
  for (const run of [fromLrs, local]) assert.doesNotMatch(run.stdout + run.stderr, new RegExp(lrsKey));
  const refused = await progressReport(['--lrs', `${lms.url}/xapi/`], { COURSE_LRS_KEY: 'not-the-secret' });
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, /the record store refused the credentials \(HTTP 401\)/);
  assert.doesNotMatch(refused.stderr, /not-the-secret/);

  const browsed = await lms.statements(launches.browse.registration);
  const browseVerbs = checkSession(browsed, { ...launches.browse, masteryScore: 0.8 });
  assert.deepEqual(browseVerbs, ['launched', 'initialized', 'terminated']);
  await context.close();
});

test('a learner resumes from the State API on a fresh browser profile, and Review changes nothing', async () => {
  const learner = actor('Sam Doe', 'sam');
  const first = await lms.launch({ actor: learner });
  const context = await browser.newContext();
  const session = await open(context, first.url);
  await waitForCourse(session.page);
  // Up to the topic menu and into lesson 1.
  await typeKeys(session.page, demoKeys('walkthrough.keys').slice(0, 12));
  await session.page.waitForFunction(() => window.courseTest.saves >= 3 && window.courseCmi5.queued() === 0);
  const step = await session.page.evaluate(() => window.courseTest.summary.step);
  await session.page.close({ runBeforeUnload: true });
  await context.close();
  // Leaving the page sends terminated on its way out.
  let firstStatements = [];
  for (let tries = 0; tries < 50 && verbOf(firstStatements.at(-1) || { verb: { id: '' } }) !== 'terminated'; tries += 1) {
    await new Promise((wait) => setTimeout(wait, 100));
    firstStatements = await lms.statements(first.registration);
  }
  checkSession(firstStatements, first);

  // Another device: a browser context is a profile of its own, which never saw the course.
  const secondContext = await browser.newContext();
  const second = await lms.launch({ actor: learner, registration: first.registration });
  const resumed = await open(secondContext, second.url);
  await waitForCourse(resumed.page);
  const screen = await resumed.page.evaluate(() => window.courseTest.screenText());
  assert.match(screen, /welcome back/i);
  assert.equal(await resumed.page.evaluate(() => window.courseTest.summary.step), step);
  await secondContext.close();

  // Review shows the learner's progress and changes nothing: no results, no progress kept.
  const progressKey = [...lms.states.keys()].find((key) => key.includes(first.registration) && key.includes('course-progress'));
  const kept = JSON.stringify(lms.states.get(progressKey));
  const review = await lms.launch({ actor: learner, registration: first.registration, launchMode: 'Review' });
  const reviewContext = await browser.newContext();
  const reviewing = await open(reviewContext, review.url);
  await waitForCourse(reviewing.page);
  assert.match(await reviewing.page.evaluate(() => window.courseTest.screenText()), /welcome back/i);
  // On from the welcome-back page through the customer planning exercise, taken again
  // from its start, to the module after it.
  await typeKeys(reviewing.page, [' ', ...demoKeys('walkthrough.keys').slice(3, 33)]);
  await reviewing.page.waitForFunction(() => window.courseTest.waiting && window.courseCmi5.queued() === 0);
  assert.ok(await reviewing.page.evaluate(() => window.courseTest.saves) > 0,
    await reviewing.page.evaluate(() => window.courseTest.screenText()));
  await reviewContext.close();
  assert.equal(JSON.stringify(lms.states.get(progressKey)), kept);
  const reviewVerbs = (await lms.statements(first.registration))
    .filter((s) => s.context.extensions[kSessionId] === review.sessionId).map(verbOf);
  assert.ok(['launched initialized', 'launched initialized terminated'].includes(reviewVerbs.join(' ')), reviewVerbs.join(' '));
});

test('statements made while the LRS answers 503 arrive later, in order, each once', async () => {
  const launch = await lms.launch({ actor: actor('Lou Tan', 'lou') });
  const context = await browser.newContext();
  const session = await open(context, launch.url);
  await waitForCourse(session.page);
  const before = lms.statementRequests;
  lms.failStatements = 6;
  await typeKeys(session.page, demoKeys('walkthrough.keys').slice(0, 12));
  // Waiting for a key, the course saves nothing more: everything it saved is then sent.
  await session.page.waitForFunction(() => window.courseTest.saves >= 3 && window.courseTest.waiting &&
    window.courseCmi5.queued() === 0, null, { timeout: 60000 });
  assert.equal(lms.failStatements, 0);
  const results = await session.page.evaluate(() => window.courseTest.results);
  const statements = await lms.statements(launch.registration);
  const experienced = statements.filter((s) => verbOf(s) === 'experienced')
    .map((s) => s.result.extensions['urn:customer-planning:xapi:result-entry']);
  assert.deepEqual(experienced, results);
  assert.equal(new Set(statements.map((s) => s.id)).size, statements.length);
  assert.ok(lms.statementRequests - before > statements.length);
  assert.ok(session.messages.some((m) => m.includes('could not be reached')), session.messages.join('\n'));
  await context.close();
});

test('a launch opened a second time is refused, and the page says so', async () => {
  const launch = await lms.launch({ actor: actor('Ada Moe', 'ada') });
  const context = await browser.newContext();
  const first = await open(context, launch.url);
  await waitForCourse(first.page);
  const again = await open(context, launch.url);
  await again.page.waitForFunction(() => window.courseTest && window.courseTest.ended !== null);
  assert.match(await again.page.locator('#ended').textContent(),
    /this launch was already opened once; open the course again from the learning management system/);
  await context.close();
});
