// What the web package tests share: the package of the bundled demo made with the course
// program, a static server for it on 127.0.0.1, the two browsers (Debian's Chromium
// through playwright-core, Firefox ESR through puppeteer-core) behind one small page
// interface, key scripts typed as the learner types them, and the headless run of the
// same keys to compare with.
import { execFileSync, spawnSync } from 'node:child_process';
import {
  copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceRoot = resolve(here, '..', '..', '..');
export const courseBinary = process.env.COURSE_BINARY || join(sourceRoot, 'build', 'course');
export const webRuntime = process.env.COURSE_WEB_RUNTIME || join(sourceRoot, 'build-web', 'web');

// A page waits this long at most for the course to reach a state; a test that fails
// says what it waited for.
const patience = 20000;

export function scratchFolder() {
  return mkdtempSync(join(tmpdir(), 'course-web-test-'));
}

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}

// The web package of `course` (a course folder; the bundled demo when not given).
export function makeWebPackage(folder, course) {
  execFileSync(courseBinary, ['package', 'web', '--runtime', webRuntime, ...(course ? [course] : []), folder],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  return folder;
}

// A copy of the bundled demo's built package (plan, course text, labels, pictures) in
// `folder`, for a test to change.
export function copyDemoCourse(folder) {
  const demo = join(dirname(courseBinary), 'courses', 'demo');
  mkdirSync(folder, { recursive: true });
  for (const name of readdirSync(demo)) {
    if (/^course\.|\.SCR$/.test(name)) copyFileSync(join(demo, name), join(folder, name));
  }
  return folder;
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.xml': 'application/xml',
};

// Answers with the file at `path` under the folder `root`, or 404 where there is none
// (a path climbing out of `root` included).
export function sendFile(response, root, path) {
  const file = normalize(join(root, path));
  if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  response.end(readFileSync(file));
}

// Lists `count` more pictures in the web package `site` (copies of one of its own, under
// course/more/), as a course whose pictures folder holds that many: the page fetches
// whatever its list names.
export function addPicturesToPackage(site, count) {
  const listFile = join(site, 'course', 'files.json');
  const list = JSON.parse(readFileSync(listFile, 'utf8'));
  const picture = readFileSync(join(site, 'course', list.files.find((name) => name.endsWith('.SCR'))));
  mkdirSync(join(site, 'course', 'more'), { recursive: true });
  for (let i = 0; i < count; i += 1) {
    const name = `more/${String(i).padStart(5, '0')}.SCR`;
    writeFileSync(join(site, 'course', name), picture);
    list.files.push(name);
    list.sizes[name] = picture.length;
  }
  writeFileSync(listFile, JSON.stringify(list));
}

// Counts the page's fetches from its next navigation on, as they go out and as their
// bodies come in: window.fetchesInFlight {now, most, made}.
export function countFetches(playwrightPage) {
  return playwrightPage.addInitScript(() => {
    const fetchOf = window.fetch.bind(window);
    window.fetchesInFlight = { now: 0, most: 0, made: 0 };
    window.fetch = async (...request) => {
      const count = window.fetchesInFlight;
      count.now += 1;
      count.made += 1;
      count.most = Math.max(count.most, count.now);
      try {
        const response = await fetchOf(...request);
        await response.clone().arrayBuffer();
        return response;
      } finally {
        count.now -= 1;
      }
    };
  });
}

// `answer(path, response)`, when given, may answer a request itself (a server that
// gives something else than the package's file) and return true.
export async function serve(folder, answer) {
  const root = resolve(folder);
  const http = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      response.writeHead(400);
      response.end();
      return;
    }
    if (!answer || !answer(path, response)) sendFile(response, root, path);
  });
  await new Promise((ready) => http.listen(0, '127.0.0.1', ready));
  return {
    url: `http://127.0.0.1:${http.address().port}/index.html`,
    close: () => new Promise((done) => http.close(done)),
  };
}

// Chromium's flags for a machine with no network beyond loopback: without them it keeps
// trying to reach its update and sync services.
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// One browser with a profile of its own; `profile` keeps the browser's storage across
// launches (a closed browser opened again).
// `audioOutput`: whether its audio context can run here; headless Firefox finds no
// audio device on a machine without a sound server, and its context stays suspended.
// Playwright's Chromium also gives its `context`, for more pages of the same profile.
export const engines = {
  chromium: {
    audioOutput: true,
    async launch(profile) {
      const options = {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: chromiumArgs,
      };
      const context = await chromium.launchPersistentContext(profile, options);
      const page = context.pages()[0] || await context.newPage();
      const text = {
        insert: (characters) => page.keyboard.insertText(characters),
        // A real input method's composition, committed as a whole.
        async compose(characters) {
          const session = await context.newCDPSession(page);
          const end = characters.length;
          await session.send('Input.imeSetComposition', { text: characters, selectionStart: end, selectionEnd: end });
          await session.send('Input.insertText', { text: characters });
          await session.detach();
        },
      };
      return { page: wrapPage(page, text), raw: page, context, close: () => context.close() };
    },
  },
  firefox: {
    audioOutput: false,
    async launch(profile) {
      const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        userDataDir: profile,
        headless: true,
      });
      const page = (await browser.pages())[0] || await browser.newPage();
      const text = {
        // Firefox types each character as text (execCommand insertText), no key events.
        async insert(characters) {
          for (const character of characters) await page.keyboard.sendCharacter(character);
        },
        // WebDriver has no input methods: the events one sends, as Firefox orders them.
        compose: (characters) => page.evaluate((composed) => {
          const field = document.activeElement;
          field.dispatchEvent(new CompositionEvent('compositionstart', { bubbles: true }));
          field.dispatchEvent(new CompositionEvent('compositionupdate', { bubbles: true, data: composed }));
          field.value = composed;
          field.dispatchEvent(new InputEvent('input', { bubbles: true, data: composed, inputType: 'insertCompositionText', isComposing: true }));
          field.dispatchEvent(new CompositionEvent('compositionend', { bubbles: true, data: composed }));
        }, characters),
      };
      return { page: wrapPage(page, text), raw: page, close: () => browser.close() };
    },
  },
};

// The calls the tests make, which Playwright's and Puppeteer's pages spell alike, and
// `text`: text typed without key presses (insert, as on-screen keyboards and dictation
// give it; compose, as an input method does).
export function wrapPage(page, text) {
  return {
    text,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    async pressWith(modifier, key) {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    },
    click: (selector) => page.click(selector),
    // Each character of `text` as a key, without waiting for the course between them.
    async pressEach(text) {
      for (const key of text) await page.keyboard.press(key);
    },
  };
}

// A page that is reloading (after "Start again", say) drops the call under way; that is
// not yet an answer, so such a call is made again.
const navigating = /context was destroyed|navigat|Cannot find context/i;

// Waits until `fn` (run in the page) gives a true value, and returns it.
export async function waitFor(page, what, fn, arg) {
  const until = Date.now() + patience;
  for (;;) {
    let value;
    try {
      value = await page.evaluate(fn, arg);
    } catch (error) {
      if (!navigating.test(String(error?.message)) || Date.now() > until) throw error;
    }
    if (value) return value;
    if (Date.now() > until) throw new Error(`the page did not come to this: ${what}`);
    await new Promise((wake) => setTimeout(wake, 20));
  }
}

export async function openCourse(page, url) {
  await page.goto(url);
  await waitForKeyWait(page);
}

export function waitForKeyWait(page) {
  return waitFor(page, 'the course waits for a key', () => window.courseTest && window.courseTest.waiting);
}

export function screenText(page) {
  return page.evaluate(() => window.courseTest.screenText());
}

export function waitForText(page, text) {
  // During a reload the new page has no hook yet.
  return waitFor(page, `the screen shows "${text}"`,
    (t) => window.courseTest && window.courseTest.screenText().includes(t), text);
}

// A key script as the headless front end reads it (docs/console.md): characters, and
// named keys in braces. Gives the key names both browsers' press() know.
const keyNames = { space: ' ', enter: 'Enter', backspace: 'Backspace', esc: 'Escape' };
export function keysOf(script) {
  const keys = [];
  for (let at = 0; at < script.length;) {
    if (script[at] === '{') {
      const end = script.indexOf('}', at);
      const name = script.slice(at + 1, end);
      keys.push(keyNames[name.toLowerCase()] || name);
      at = end + 1;
    } else {
      keys.push(script[at]);
      at += 1;
    }
  }
  return keys;
}

// Types each key when the course waits for one, as a learner who reads before typing.
export async function typeKeys(page, script) {
  for (const key of keysOf(script)) {
    await waitForKeyWait(page);
    await page.press(key);
  }
  await waitForKeyWait(page);
}

export async function focusCourse(page) {
  await page.click('#stage');
}

// The canvas's pixels as RGB bytes, with its size.
export async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < pixels.length; i += 4) {
      binary += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    return { width: canvas.width, height: canvas.height, data: btoa(binary) };
  });
  return { width, height, rgb: Buffer.from(data, 'base64') };
}

// Waits until the screen's text and the canvas both equal `expected` ({text, width,
// height, rgb}): a blinking cursor, blinking text or an answer field's blinking mark shows
// each of its phases within a second. Returns what the last look found: the text and the
// number of differing pixels (0 when equal).
export async function screenMatches(page, expected) {
  const until = Date.now() + 3000;
  for (;;) {
    const text = await screenText(page);
    const shown = await canvasPixels(page);
    const differing = shown.width === expected.width && shown.height === expected.height
      ? countDiffering(shown.rgb, expected.rgb) : shown.width * shown.height;
    if ((text === expected.text && differing === 0) || Date.now() > until) return { text, differing };
    await new Promise((wake) => setTimeout(wake, 30));
  }
}

// Waits until the screen's text is `expected` (an answer field's mark blinks) and
// returns the last text seen.
export async function textMatches(page, expected) {
  const until = Date.now() + 3000;
  for (;;) {
    const text = await screenText(page);
    if (text === expected || Date.now() > until) return text;
    await new Promise((wake) => setTimeout(wake, 30));
  }
}

function countDiffering(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count += 1;
  }
  return count;
}

// The same keys played headless from a fresh start: the screenshot's pixels, the screen
// text and the sound log's tones ({frequency, duration} in Hz and ms).
export function playHeadless(script) {
  const folder = scratchFolder();
  try {
    const run = spawnSync(courseBinary, ['play', '--front', 'headless', '--state-dir', join(folder, 'state'),
      '--keys', script, '--screenshot', join(folder, 'screen.png'), '--screen-text', join(folder, 'screen.txt'),
      '--sound-log', join(folder, 'sound.txt')], { encoding: 'utf8' });
    // 3: the keys ran out while the course waited for the next, as it does here.
    if (run.status !== 3) throw new Error(`headless run of ${script} ended with ${run.status}: ${run.stderr}`);
    const png = PNG.sync.read(readFileSync(join(folder, 'screen.png')));
    const rgb = Buffer.alloc(png.width * png.height * 3);
    for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) png.data.copy(rgb, j, i, i + 3);
    const tones = readFileSync(join(folder, 'sound.txt'), 'utf8').split('\n').filter(Boolean).map((line) => {
      const [, frequency, duration] = line.trim().split(/\s+/).map(Number);
      return { frequency, duration };
    });
    return { width: png.width, height: png.height, rgb, text: readFileSync(join(folder, 'screen.txt'), 'utf8'), tones };
  } finally {
    removeFolder(folder);
  }
}

// For a suite in Chromium alone: the demo's package served, and a browser of its own
// (each new context a fresh profile). close() ends both and removes the package.
export async function servedInChromium() {
  const folder = scratchFolder();
  makeWebPackage(join(folder, 'site'));
  const server = await serve(join(folder, 'site'));
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
  return {
    folder, site: join(folder, 'site'), url: server.url, browser,
    async close() {
      await browser.close();
      await server.close();
      removeFolder(folder);
    },
  };
}

// Whether the browser tests can run here: the web runtime is built and the browsers
// are installed. Gives the reason they cannot, or null.
export function missingForBrowserTests() {
  if (!existsSync(join(webRuntime, 'course.wasm'))) {
    return `no web runtime in ${webRuntime} (cmake --preset web && cmake --build --preset web)`;
  }
  if (!existsSync(courseBinary)) return `no course program at ${courseBinary}`;
  return null;
}
