// The web package as an installable web app that plays offline once opened (Chromium):
// after one visit, a page opened with no network opens the course, resumes the learner
// and saves; a rebuilt package with a changed file is taken whole on the next visit with
// the network, its files never mixed with the old ones.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  courseBinary, focusCourse, keysOf, missingForBrowserTests, servedInChromium, waitFor, waitForKeyWait, waitForText, webRuntime,
} from './harness.mjs';

const missing = missingForBrowserTests();

// The course's files as the page's worker keeps them: the cache's names and, for each of
// its files, the text of course/course.toml.
function keptPackage(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('course '));
    const plans = await Promise.all(names.map(async (name) => {
      const cache = await caches.open(name);
      const plan = await cache.match('course/course.toml');
      return { name, files: (await cache.keys()).length, plan: plan ? await plan.text() : null };
    }));
    return plans;
  });
}

// Types each key of a key script when the course waits for one (a Playwright page).
async function typeKeys(page, script) {
  for (const key of keysOf(script)) {
    await waitForKeyWait(page);
    await page.keyboard.press(key);
  }
  await waitForKeyWait(page);
}

describe('web package offline', { skip: missing ?? false }, () => {
  let served;

  before(async () => { served = await servedInChromium(); });
  after(async () => { await served?.close(); });

  test('after one visit the course opens, resumes and saves with no network', async () => {
    const context = await served.browser.newContext();
    try {
      const first = await context.newPage();
      await first.goto(served.url);
      await waitFor(first, 'the package kept whole', async () => {
        const names = await caches.keys();
        if (names.length !== 1 || !navigator.serviceWorker.controller) return false;
        const list = await (await fetch('course/files.json')).json();
        return (await (await caches.open(names[0])).keys()).length >= list.files.length + 10;
      });
      await focusCourse(first);
      await typeKeys(first, 'Pat{Enter}Lee{Enter}');
      await first.close();

      await context.setOffline(true);
      const offline = await context.newPage();
      await offline.goto(served.url);
      await waitForText(offline, 'Welcome back, Pat Lee.');
      await focusCourse(offline);
      await typeKeys(offline, '{Space}');
      await waitForText(offline, 'Type 1,2,3,4 or C');
      // The choice hands on to the lesson, which the course saves.
      await typeKeys(offline, '1');
      await waitFor(offline, 'a save with no network', () => window.courseTest.saves >= 1);
      assert.equal(await offline.evaluate(() => document.getElementById('ended').hidden), true);
    } finally {
      await context.close();
    }
  });

  test('a rebuilt package is taken whole on the next visit', async () => {
    const context = await served.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(served.url);
      await waitFor(page, 'the package kept', () => navigator.serviceWorker.controller !== null);
      const [before] = await keptPackage(page);
      await page.close();

      // The same course with another title, packaged into the same folder.
      const course = join(served.folder, 'course');
      cpSync(join(dirname(courseBinary), 'courses', 'demo'), course, { recursive: true });
      const plan = join(course, 'course.toml');
      writeFileSync(plan, readFileSync(plan, 'utf8').replace('title = "Customer Planning"', 'title = "Customer Planning Two"'));
      execFileSync(courseBinary, ['package', 'web', '--runtime', webRuntime, course, served.site],
        { stdio: ['ignore', 'ignore', 'inherit'] });

      const next = await context.newPage();
      await next.goto(served.url);
      // The page opens from the old version; the new one, fetched meanwhile, takes over
      // before the learner gives a key, and the page opens again on it.
      await waitFor(next, 'the new version shown', () => document.title.startsWith('Customer Planning Two'));
      await waitForKeyWait(next);
      const kept = await keptPackage(next);
      assert.equal(kept.length, 1, 'the old version is kept beside the new one');
      assert.notEqual(kept[0].name, before.name);
      assert.match(kept[0].plan, /title = "Customer Planning Two"/);
      assert.equal(kept[0].files, before.files);
    } finally {
      await context.close();
    }
  });
});
