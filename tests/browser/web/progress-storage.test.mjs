// The learner's progress in the browser's storage when it is shared or fails, in
// Chromium: two tabs of the same profile, storage that is full or does not answer, and a
// browser that keeps no site data.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import {
  engines, focusCourse, makeWebPackage, missingForBrowserTests, openCourse, removeFolder, scratchFolder,
  screenText, serve, typeKeys, waitFor, waitForText, wrapPage,
} from './harness.mjs';

const missing = missingForBrowserTests();
const signIn = (first, last) => `${first}{Enter}${last}{Enter}`;

// The saves and the results log as the browser's storage holds them.
function storedSaves(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/saves');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const files = {};
      const cursor = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) {
          resolve(files);
          return;
        }
        if (cursor.result.value.contents) {
          files[cursor.result.key] = new TextDecoder().decode(cursor.result.value.contents);
        }
        cursor.result.continue();
      };
    };
  }));
}

function loggedLearners(files) {
  return files['/saves/demo/results.jsonl'].split('\n').filter(Boolean).map((line) => JSON.parse(line).learner);
}

function savedStep(files, learner) {
  return JSON.parse(files[`/saves/demo/${learner}.save.json`]).step;
}

const question = (page) => page.evaluate(() => document.getElementById('question')?.textContent ?? null);

function waitForQuestion(page, text) {
  return waitFor(page, `the page asks: ${text}`,
    (t) => (document.getElementById('question')?.textContent ?? '').includes(t), text);
}

describe('progress in chromium\'s storage', { skip: missing ?? false }, () => {
  let folder;
  let site;

  before(() => {
    folder = scratchFolder();
    site = makeWebPackage(join(folder, 'site'));
  });

  after(() => removeFolder(folder));

  // A browser of its own and a server of its own (a fresh origin) for each test.
  async function withBrowser(name, run, prepareProfile) {
    const profile = join(folder, name);
    if (prepareProfile) prepareProfile(profile);
    const session = await engines.chromium.launch(profile);
    const server = await serve(site);
    try {
      await run(session, server.url);
    } finally {
      await session.close();
      await server.close();
    }
  }

  test('two tabs of two learners keep both learners\' progress and every line of the log', async () => {
    await withBrowser('two-learners', async (session, url) => {
      // Tab B, open at the menu since before.
      const tabB = session.page;
      await openCourse(tabB, url);
      await focusCourse(tabB);
      await typeKeys(tabB, `${signIn('Kim', 'Ray')}{Space}`);
      await waitForText(tabB, '1. Identify customer characteristics');
      // Tab A: offered to take over from Kim Ray, someone else signs in there instead
      // and plays into lesson 1.
      const tabA = wrapPage(await session.context.newPage());
      await tabA.goto(url);
      await waitForQuestion(tabA, 'The course is open for Kim Ray in another tab or window.');
      await tabA.click('#sign-in');
      await waitForText(tabA, 'Please sign in.');
      await focusCourse(tabA);
      await typeKeys(tabA, `${signIn('Pat', 'Lee')}{Space}1{Space}{Space}`);
      const patStep = await tabA.evaluate(() => window.courseTest.summary.step);
      // Tab B goes on with the copy of the saves it read before.
      await typeKeys(tabB, '2');
      const kimStep = await tabB.evaluate(() => window.courseTest.summary.step);
      await waitFor(tabB, 'tab B kept its save', () => window.courseTest.saves >= 3);

      const stored = await storedSaves(tabA);
      assert.equal(savedStep(stored, 'pat-lee'), patStep);
      assert.equal(savedStep(stored, 'kim-ray'), kimStep);
      const learners = loggedLearners(stored);
      assert.ok(learners.includes('Pat Lee') && learners.includes('Kim Ray'), `the log names ${learners}`);
      const patLines = learners.filter((name) => name === 'Pat Lee').length;
      assert.ok(patLines >= 3, `${patLines} lines of Pat Lee's`);
    });
  });

  test('a second tab of the same learner says so, and takes over when asked', async () => {
    await withBrowser('same-learner', async (session, url) => {
      const first = session.page;
      await openCourse(first, url);
      await focusCourse(first);
      await typeKeys(first, `${signIn('Pat', 'Lee')}{Space}2`);
      const second = wrapPage(await session.context.newPage());
      await second.goto(url);
      await waitForQuestion(second, 'The course is open for Pat Lee in another tab or window.');
      assert.equal(await second.evaluate(() => document.getElementById('stage').hidden), true);
      assert.equal(await second.evaluate(() => window.courseTest.saves), 0);

      // The first tab plays on meanwhile; the second takes over from where it got to.
      await typeKeys(first, '{Space}');
      const step = await first.evaluate(() => window.courseTest.summary.step);
      await second.click('#question button');
      await waitForText(second, 'Welcome back, Pat Lee.');
      assert.equal(await second.evaluate(() => window.courseTest.summary.step), step);
      await waitForQuestion(first, 'The course was taken over for Pat Lee in another tab or window.');
      const savesBefore = await first.evaluate(() => window.courseTest.saves);
      await first.evaluate(() => document.getElementById('stage').hidden = false);
      await focusCourse(first);
      await first.press(' ');
      await new Promise((wait) => setTimeout(wait, 500));
      assert.equal(await first.evaluate(() => window.courseTest.saves), savesBefore, 'the stopped tab saved again');
    });
  });

  test('a tab waiting for a learner goes on by itself once the other tab is closed', async () => {
    await withBrowser('closed-tab', async (session, url) => {
      const first = wrapPage(await session.context.newPage());
      await first.goto(url);
      await focusCourse(first);
      await typeKeys(first, `${signIn('Pat', 'Lee')}{Space}`);
      const second = session.page;
      await second.goto(url);
      await waitForQuestion(second, 'The course is open for Pat Lee in another tab or window.');
      await session.context.pages().find((page) => page !== session.raw).close();
      await waitForText(second, 'Welcome back, Pat Lee.');
      assert.equal(await question(second), null);
    });
  });

  // Storage that refuses or never finishes a write: Chromium's own quota set to almost
  // nothing for the origin, or every write kept busy so that it never ends.
  const failures = [
    {
      name: 'storage full',
      says: 'the browser\'s storage for this site is full',
      async prepare(session, url) {
        const cdp = await session.context.newCDPSession(session.raw);
        await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 });
      },
    },
    {
      name: 'a write that never ends',
      says: 'the browser\'s storage did not answer within 10 seconds',
      async prepare(session) {
        await session.raw.addInitScript(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function busyPut(...args) {
            const spin = () => { this.get('').onsuccess = spin; };
            spin();
            return put.apply(this, args);
          };
        });
      },
    },
  ];

  for (const failure of failures) {
    test(`${failure.name}: the page says progress was not kept, and the learner goes on or stops`, async () => {
      await withBrowser(`failing-${failure.name}`, async (session, url) => {
        const { page } = session;
        await failure.prepare(session, url);
        await openCourse(page, url);
        await focusCourse(page);
        // The sign-in's save fails: the course waits on the question, not for a key.
        await typeKeys(page, 'Pat{Enter}');
        await page.pressEach('Lee');
        await page.press('Enter');
        await waitForQuestion(page, `Your progress could not be kept in this browser: ${failure.says}`);
        await page.click('#question button:first-of-type');
        await waitForText(page, 'This is CUSTOMER PLANNING, a');
        // Later saves fail too, without asking again.
        await typeKeys(page, '{Space}');
        await waitForText(page, '1. Identify customer characteristics');
        assert.equal(await question(page), null);

        await page.reload();
        await waitForText(page, 'Please sign in.');
        await focusCourse(page);
        await typeKeys(page, 'Kim{Enter}');
        await page.pressEach('Ray');
        await page.press('Enter');
        await waitForQuestion(page, 'Your progress could not be kept in this browser');
        await page.click('#question button:last-of-type');
        await waitForQuestion(page, 'The course has stopped.');
        assert.doesNotMatch(await screenText(page), /This is CUSTOMER PLANNING/);
      });
    });
  }

  // Site data blocked in the profile's settings (Chromium's own refusal), or an
  // IndexedDB that throws SecurityError, as some browsers' private modes do.
  const blocked = [
    {
      name: 'site data blocked in the browser\'s settings',
      profile(profile) {
        mkdirSync(join(profile, 'Default'), { recursive: true });
        writeFileSync(join(profile, 'Default', 'Preferences'),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
      },
    },
    {
      name: 'IndexedDB throwing SecurityError',
      async page(session) {
        await session.raw.addInitScript(() => {
          IDBFactory.prototype.open = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
        });
      },
    },
  ];

  for (const block of blocked) {
    test(`${block.name}: the course plays and says its progress is not kept`, async () => {
      await withBrowser(`blocked-${block.name}`, async (session, url) => {
        const { page } = session;
        if (block.page) await block.page(session);
        await openCourse(page, url);
        const notes = await page.evaluate(() => document.getElementById('notes').textContent);
        assert.match(notes, /^Your progress cannot be kept: this browser does not let this site keep data \(.+\)\. You can take the course, but it starts afresh next time\.$/);
        await focusCourse(page);
        await typeKeys(page, `${signIn('Pat', 'Lee')}{Space}`);
        await waitForText(page, '1. Identify customer characteristics');
        assert.equal(await page.evaluate(() => window.courseTest.ended), null);
      }, block.profile);
    });
  }
});
