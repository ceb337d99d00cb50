// The web package of the demo course in Chromium and Firefox, as a learner meets it:
// the screen pixel for pixel against the headless front end, progress that survives a
// reload and a closed browser, the speaker's tones, and keys only while the course has
// the focus.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import {
  engines, focusCourse, makeWebPackage, missingForBrowserTests, openCourse, playHeadless,
  removeFolder, scratchFolder, screenMatches, screenText, serve, textMatches, typeKeys, waitFor,
  waitForKeyWait, waitForText,
} from './harness.mjs';

const missing = missingForBrowserTests();
const signIn = 'Pat{Enter}Lee{Enter}';

// Key scripts from a fresh start, and the screen each ends on.
const screens = [
  { name: 'the sign-in form', keys: '' },
  { name: 'the sign-in form, half filled in', keys: 'Pat{Enter}Le' },
  { name: 'a text page of the course frame', keys: signIn },
  { name: 'the topic menu with its logo', keys: `${signIn}{Space}` },
  { name: 'a graphics page with pictures', keys: `${signIn}{Space}1{Space}` },
  { name: 'the 80-column exercise', keys: `${signIn}{Space}1{Space}{Space}` },
];

for (const [engineName, engine] of Object.entries(engines)) {
  describe(`web package in ${engineName}`, { skip: missing ?? false }, () => {
    let folder;
    let session;

    before(async () => {
      folder = scratchFolder();
      makeWebPackage(join(folder, 'site'));
      session = await engine.launch(join(folder, 'profile'));
    });

    after(async () => {
      await session?.close();
      removeFolder(folder);
    });

    // Each run gets a server of its own: a new origin, so the browser's storage is fresh.
    async function freshStart(keys) {
      const server = await serve(join(folder, 'site'));
      await openCourse(session.page, server.url);
      await focusCourse(session.page);
      await typeKeys(session.page, keys);
      return server;
    }

    test('the canvas shows exactly the headless screenshot of the same keys', async (t) => {
      for (const screen of screens) {
        await t.test(screen.name, async () => {
          const expected = playHeadless(screen.keys);
          const server = await freshStart(screen.keys);
          try {
            const shown = await screenMatches(session.page, expected);
            assert.equal(shown.text, expected.text);
            assert.equal(shown.differing, 0, 'pixels differ from the headless screenshot');
          } finally {
            await server.close();
          }
        });
      }
    });

    test('the tones played are those of the headless sound log', async () => {
      // A wrong key at the menu beeps, and so does a refused answer in the exercise.
      const toMenu = `${signIn}{Space}9`;
      const rest = '{Space}1{Space}{Space}C{Enter}D{Enter}';
      const expected = playHeadless(toMenu + rest);
      assert.ok(expected.tones.length >= 2);
      const server = await freshStart(toMenu);
      try {
        await waitFor(session.page, 'the status region says beep', () => document.getElementById('status').textContent === 'beep');
        await typeKeys(session.page, rest);
        const tones = await session.page.evaluate(() => window.courseTest.tones);
        assert.deepEqual(tones.map(({ frequency, duration }) => ({ frequency: Number(frequency.toFixed(2)), duration })),
          expected.tones);
        assert.ok(tones.every((tone, i) => i === 0 || tone.start >= tones[i - 1].start));
      } finally {
        await server.close();
      }
    });

    test('keys reach the course only while it has the focus; the browser keeps its own', async () => {
      const server = await serve(join(folder, 'site'));
      const { page } = session;
      try {
        await openCourse(page, server.url);
        await page.evaluate(() => {
          window.keysSeen = [];
          document.addEventListener('keydown', (event) => window.keysSeen.push([event.key, event.defaultPrevented]));
        });
        assert.equal(await page.evaluate(() => document.getElementById('focus-notice').hidden), false);
        await page.press('X');
        assert.equal(await page.evaluate(() => window.courseTest.waiting), true, 'a key reached the course');
        assert.doesNotMatch(await screenText(page), /First name: X/);

        await focusCourse(page);
        await waitFor(page, 'the focus notice is gone', () => document.getElementById('focus-notice').hidden);
        await page.press('P');
        await waitForText(page, 'First name: P');
        await page.pressWith('Control', 'a');
        await page.press('Tab');
        const seen = await page.evaluate(() => window.keysSeen);
        assert.deepEqual(seen.filter(([key]) => key !== 'Control'), [['X', false], ['P', true], ['a', false], ['Tab', false]]);
        // Tab leaves the course for the page's controls: the course is no keyboard trap.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'mute');
        await waitForKeyWait(page);
        assert.match(await screenText(page), /First name: P$/m);
      } finally {
        await server.close();
      }
    });

    test('text typed without key presses reaches the sign-in form; what the PC lacks beeps', async () => {
      const server = await serve(join(folder, 'site'));
      const { page } = session;
      try {
        await openCourse(page, server.url);
        assert.equal(await page.evaluate(() => document.title), 'Customer Planning \u2014 Type your first name, then Enter');
        assert.equal(await page.evaluate(() => document.getElementById('key-hint').textContent), 'Type your first name, then Enter');
        await focusCourse(page);
        // Where the course reads text the text field has the focus, for input methods.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
        await page.text.insert('Zo\u00EB Dvo\u0159\u00E1k');
        await waitForText(page, 'First name: Zo\u00EB Dvo\u00E1k');
        // The PC has no \u0159: the form refuses it with the beep, as the window does.
        await waitFor(page, 'a beep', () => window.courseTest.tones.length === 1 && window.courseTest.tones[0].frequency === 800);
        await page.press('Backspace');
        await page.press('Enter');
        await waitForText(page, 'Last name:');
        assert.equal(await page.evaluate(() => document.title), 'Customer Planning \u2014 Type your last name, then Enter');
        await page.text.compose('Zo\u00EB');
        await waitForText(page, 'Last name:  Zo\u00EB');
        // A phone's keyboard that deletes with no key press, and a keyboard's Enter.
        await page.evaluate(() => {
          const field = document.getElementById('typing');
          field.dispatchEvent(new InputEvent('beforeinput', { bubbles: true, cancelable: true, inputType: 'deleteContentBackward' }));
        });
        await waitFor(page, 'the last letter taken back', () => /Last name: {2}Zo$/m.test(window.courseTest.screenText()));
        await page.text.insert('e');
        await page.press('Enter');
        await waitFor(page, 'the learner signed in', () => window.courseTest.summary?.learner === 'Zo\u00EB Dvo\u00E1 Zoe');
        assert.equal(await page.evaluate(() => document.getElementById('typing').value), '', 'the field shows a copy of the text');
      } finally {
        await server.close();
      }
    });

    test('sound waits for a gesture, and says so until then', async () => {
      const server = await serve(join(folder, 'site'));
      const { page } = session;
      try {
        await openCourse(page, server.url);
        // Headless browsers start audio without a gesture: a suspended context stands in
        // for a real browser's first visit.
        await page.evaluate(() => window.courseTest.suspendAudio());
        assert.equal(await page.evaluate(() => document.getElementById('sound-notice').hidden), false);
        assert.equal(await page.evaluate(() => document.getElementById('sound-notice').textContent), 'sound is off: press a key');
        await focusCourse(page);
        await page.press('P');
        if (engine.audioOutput) {
          await waitFor(page, 'the audio runs and the notice is gone', () =>
            window.courseTest.audioState() === 'running' && document.getElementById('sound-notice').hidden);
        }
        await page.click('#mute');
        assert.equal(await page.evaluate(() => document.getElementById('mute').getAttribute('aria-pressed')), 'true');
      } finally {
        await server.close();
      }
    });
  });

  describe(`progress in ${engineName} survives a reload and a closed browser`, { skip: missing ?? false }, () => {
    let folder;
    let server;

    before(async () => {
      folder = scratchFolder();
      makeWebPackage(join(folder, 'site'));
      server = await serve(join(folder, 'site'));
    });

    after(async () => {
      await server?.close();
      removeFolder(folder);
    });

    // The welcome-back page stands in for the lesson page that was on screen; the space
    // bar goes on to what came after that page.
    const intoLesson2 = `${signIn}{Space}2`;
    const afterLessonPage = playHeadless(`${intoLesson2}{Space}`).text;

    async function comesBack(page) {
      await waitForText(page, 'Welcome back, Pat Lee.');
      await focusCourse(page);
      await typeKeys(page, '{Space}');
      assert.equal(await textMatches(page, afterLessonPage), afterLessonPage);
    }

    test('the course goes on at the step in progress', async () => {
      const profile = join(folder, 'profile');
      let session = await engine.launch(profile);
      try {
        await openCourse(session.page, server.url);
        await focusCourse(session.page);
        await typeKeys(session.page, intoLesson2);
        assert.match(await screenText(session.page), /2\. CUSTOMER OBJECTIVES/);
        await session.page.reload();
        await comesBack(session.page);
      } finally {
        await session.close();
      }
      session = await engine.launch(profile);
      try {
        await session.page.goto(server.url);
        await comesBack(session.page);
      } finally {
        await session.close();
      }
    });

    test('"Start again" and "Sign in as someone else" leave the progress behind', async () => {
      const other = await serve(join(folder, 'site'));
      const session = await engine.launch(join(folder, 'buttons-profile'));
      const { page } = session;
      try {
        await openCourse(page, other.url);
        await focusCourse(page);
        await typeKeys(page, intoLesson2);
        await page.click('#start-again');
        // The same learner from the first page, with no welcome back.
        await waitForText(page, 'This is CUSTOMER PLANNING, a');
        assert.doesNotMatch(await screenText(page), /Welcome back/);
        await page.click('#sign-in');
        await waitForText(page, 'Please sign in.');
        await focusCourse(page);
        await typeKeys(page, 'Kim{Enter}Ray{Enter}');
        await waitFor(page, 'a save for the new learner', () => window.courseTest.summary?.learner === 'Kim Ray');
      } finally {
        await session.close();
        await other.close();
      }
    });
  });
}
