// The web package on a phone and a tablet, with touch and no keyboard (Chromium's mobile
// emulation): the whole demo walkthrough by taps alone, on the key row, on the screen and
// into the text field as an on-screen keyboard types (insertText); the canvas against the
// headless screenshot in portrait, landscape and on a tablet; the key row against the
// hint; the screen fitting the viewport, and rotating mid-lesson; axe-core and the size of
// every control.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import {
  courseBinary, keysOf, missingForBrowserTests, playHeadless, removeFolder,
  scratchFolder, screenMatches, screenText, servedInChromium, sourceRoot, textMatches, waitFor, waitForKeyWait, waitForText,
} from './harness.mjs';

const missing = missingForBrowserTests();
const signIn = 'Pat{Enter}Lee{Enter}';
const walkthrough = readFileSync(join(sourceRoot, 'courses', 'demo', 'walkthrough.keys'), 'utf8').replace(/\n/g, '');

const devices = {
  'phone, portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  'phone, landscape': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  tablet: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
};

// The keys the page offers now: the buttons' names and the key each sends.
function keyRow(page) {
  return page.evaluate(() => [...document.querySelectorAll('#key-row button')].map((button) => button.textContent));
}

function hint(page) {
  return page.evaluate(() => document.getElementById('key-hint').textContent);
}

// One key of a key script, by touch as a learner without a keyboard gives it: its button
// in the key row or, for the space bar where `onScreen` says so, a tap on the screen
// itself; a character no button offers is typed into the text field, which a tap on the
// screen gives the focus, as the phone's keyboard types it.
async function tapKey(page, key, onScreen) {
  await waitForKeyWait(page);
  const button = `#key-row button[data-key="${key === '"' ? '\\"' : key}"]`;
  const where = await waitFor(page, `the page offers ${JSON.stringify(key)}`, ([selector, character]) => {
    const typing = document.activeElement && document.activeElement.id === 'typing';
    if (document.querySelector(selector)) return 'button';
    const hintSaysTyping = /^Type /.test(document.getElementById('key-hint').textContent);
    return [...character].length === 1 && (typing || hintSaysTyping) ? 'field' : null;
  }, [button, key]);
  if (key === ' ' && onScreen) {
    await page.tap('#screen');
  } else if (where === 'button') {
    await page.tap(button);
  } else {
    if (await page.evaluate(() => document.activeElement.id) !== 'typing') await page.tap('#screen');
    await page.keyboard.insertText(key);
  }
}

// Taps the keys of `script`, then waits for the course to wait again (unless it ends).
async function tapKeys(page, script, { courseEnds = false } = {}) {
  let spaces = 0;
  let typed = 0;
  for (const key of keysOf(script)) {
    // Every other space bar by a tap on the screen, the rest on the key row.
    try {
      await tapKey(page, key, key === ' ' && (spaces++ % 2 === 0));
    } catch (error) {
      error.message += ` (key ${typed} of ${script}, at:\n${await screenText(page)})`;
      throw error;
    }
    typed += 1;
  }
  if (!courseEnds) await waitForKeyWait(page);
}

// The sign-in by the phone's keyboard: each name in one piece of text, as a keyboard's
// suggestion or a dictation gives it, then the Enter button.
async function signInByTouch(page) {
  await waitForKeyWait(page);
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.keyboard.insertText('Pat');
  await tapKey(page, 'Enter');
  await page.keyboard.insertText('Lee');
  await tapKey(page, 'Enter');
  await waitForKeyWait(page);
}

// The results log the page keeps in IndexedDB (Emscripten's IDBFS: one database for the
// saves folder, each file a record under its path).
function browserResultsLog(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const all = store.getAll();
      const keys = store.getAllKeys();
      all.onsuccess = () => keys.onsuccess = () => {
        const at = keys.result.findIndex((key) => key.endsWith('/results.jsonl'));
        resolve(at < 0 ? '' : new TextDecoder().decode(all.result[at].contents));
      };
    };
  }));
}

// The same keys headless from a fresh start, to the course's end: its results log.
function headlessResultsLog(script) {
  const folder = scratchFolder();
  try {
    const run = spawnSync(courseBinary, ['play', '--front', 'headless', '--state-dir', folder, '--keys', script],
      { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`headless run ended with ${run.status}: ${run.stderr}`);
    const found = spawnSync('find', [folder, '-name', 'results.jsonl'], { encoding: 'utf8' }).stdout.trim();
    return readFileSync(found, 'utf8');
  } finally {
    removeFolder(folder);
  }
}

// A results log without the times of its entries, which no two runs share.
function withoutTimes(log) {
  return log.split('\n').filter(Boolean).map((line) => {
    const { time, ...entry } = JSON.parse(line);
    assert.ok(time);
    return entry;
  });
}

describe('web package on touch devices', { skip: missing ?? false }, () => {
  let served;

  before(async () => { served = await servedInChromium(); });
  after(async () => { await served?.close(); });

  // A fresh context is a fresh device: its storage starts empty.
  async function device(name) {
    const context = await served.browser.newContext({ ...devices[name], hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(served.url);
    await waitForKeyWait(page);
    return { page, close: () => context.close() };
  }

  test('the whole walkthrough by taps alone ends with the results log of the headless run', async () => {
    const { page, close } = await device('phone, portrait');
    try {
      await signInByTouch(page);
      await tapKeys(page, walkthrough, { courseEnds: true });
      await waitFor(page, 'the course ends', () => window.courseTest.ended === '');
      assert.match(await screenText(page), /Pat Lee/);
      assert.deepEqual(withoutTimes(await browserResultsLog(page)), withoutTimes(headlessResultsLog(signIn + walkthrough)));
    } finally {
      await close();
    }
  });

  test('the canvas shows exactly the headless screenshot, fitted to the device', async (t) => {
    const screens = [
      { name: 'the sign-in form', keys: '' },
      { name: 'the topic menu', keys: `${signIn}{Space}` },
      { name: 'a graphics page with pictures', keys: `${signIn}{Space}1{Space}` },
    ];
    for (const name of Object.keys(devices)) {
      await t.test(name, async () => {
        const { page, close } = await device(name);
        try {
          const { width, height } = devices[name].viewport;
          let typed = '';
          for (const screen of screens) {
            // Each screen goes on from the one before.
            let rest = screen.keys.slice(typed.length);
            if (rest.startsWith(signIn)) {
              await signInByTouch(page);
              rest = rest.slice(signIn.length);
            }
            if (rest) await tapKeys(page, rest);
            typed = screen.keys;
            const expected = playHeadless(screen.keys);
            const shown = await screenMatches(page, expected);
            assert.equal(shown.text, expected.text, screen.name);
            assert.equal(shown.differing, 0, `${screen.name}: pixels differ from the headless screenshot`);
          }
          const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
          // The largest 4:3 area: the whole width in portrait, the whole height in
          // landscape, with room for the rest of the page below or beside it.
          if (width < height) assert.equal(box.width, width);
          else assert.equal(box.height, height);
          assert.equal(Math.floor((box.width * 3) / 4), box.height);
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height);
          const row = await page.evaluate(() => document.getElementById('key-row').getBoundingClientRect().toJSON());
          assert.ok(width < height ? row.top >= box.bottom : row.left >= box.right, 'the key row covers the screen');
        } finally {
          await close();
        }
      });
    }
  });

  test('the key row holds exactly the keys of the hint, and a tap on the screen goes on', async () => {
    const { page, close } = await device('phone, portrait');
    try {
      assert.equal(await hint(page), 'Type your first name, then Enter');
      assert.deepEqual(await keyRow(page), ['Enter', 'Backspace']);
      assert.equal(await page.evaluate(() => document.title), 'Customer Planning \u2014 Type your first name, then Enter');
      await signInByTouch(page);
      assert.equal(await hint(page), 'Space: go on \u00B7 Q: back to the menu');
      assert.deepEqual(await keyRow(page), ['Space', 'Q']);
      // A tap on the screen is the space bar here.
      await page.tap('#screen');
      await waitForText(page, 'Type 1,2,3,4 or C');
      await waitForKeyWait(page);
      assert.equal(await hint(page), 'Type 1, 2, 3, 4 or C');
      assert.deepEqual(await keyRow(page), ['1', '2', '3', '4', 'C']);
      await tapKeys(page, '2{Space}');
      await waitFor(page, 'the quiz asks', () => document.getElementById('key-hint').textContent.startsWith('Type A, B'));
      assert.equal(await hint(page), 'Type A, B, C, D or E, then Enter \u00B7 Backspace: take back');
      assert.deepEqual(await keyRow(page), ['A', 'B', 'C', 'D', 'E', 'Enter', 'Backspace']);
      // A tap on the screen where the course reads text opens the keyboard: it types nothing.
      const before = await screenText(page);
      await page.tap('#screen');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
      await waitForKeyWait(page);
      assert.equal(await screenText(page), before);
      // Full screen keeps the key row with the screen.
      await page.tap('#full-screen');
      await waitFor(page, 'the page in full screen', () => document.fullscreenElement === document.documentElement);
      assert.deepEqual(await keyRow(page), ['A', 'B', 'C', 'D', 'E', 'Enter', 'Backspace']);
      assert.equal(await page.evaluate(() => document.getElementById('key-row').hidden), false);
    } finally {
      await close();
    }
  });

  test('rotating mid-lesson keeps the course where it is', async () => {
    const { page, close } = await device('phone, portrait');
    try {
      await signInByTouch(page);
      await tapKeys(page, '{Space}1{Space}');
      const before = await screenText(page);
      await page.setViewportSize({ width: 844, height: 390 });
      await waitFor(page, 'the screen takes the height', () => document.getElementById('screen').getBoundingClientRect().height === 390);
      assert.equal(await screenText(page), before);
      await tapKeys(page, '{Space}');
      // The answer field's mark blinks.
      const expected = playHeadless(`${signIn}{Space}1{Space}{Space}`).text;
      assert.equal(await textMatches(page, expected), expected);
      await page.setViewportSize({ width: 390, height: 844 });
      await waitFor(page, 'the screen takes the width', () => document.getElementById('screen').getBoundingClientRect().width === 390);
    } finally {
      await close();
    }
  });

  test('axe-core finds nothing on the phone layout, and every control is 44x44 or more', async () => {
    const { page, close } = await device('phone, portrait');
    try {
      for (const keys of ['', `${signIn}{Space}`]) {
        if (keys) {
          await signInByTouch(page);
          await tapKeys(page, keys.slice(signIn.length));
        }
        const results = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
        assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
        const small = await page.evaluate(() => [...document.querySelectorAll('button')]
          .filter((button) => button.offsetParent !== null)
          .map((button) => [button.textContent, button.getBoundingClientRect()])
          .filter(([, box]) => box.width < 44 || box.height < 44)
          .map(([name, box]) => `${name} ${box.width}x${box.height}`));
        assert.deepEqual(small, []);
      }
    } finally {
      await close();
    }
  });
});
