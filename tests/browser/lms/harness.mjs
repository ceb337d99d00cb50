// What the LMS tests share, beside what they take from the web package tests' harness:
// the SCORM packages made with the course program, a web server for the test LMS, the
// unpacked packages and an LMS commit endpoint, Debian's Chromium through playwright-core,
// and the course in the LMS's frame played by a key script.
import { execFileSync, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import {
  chromiumArgs, courseBinary, keysOf as keysOfScript, removeFolder, scratchFolder, sendFile, sourceRoot,
} from '../web/harness.mjs';

export { removeFolder, scratchFolder, sourceRoot } from '../web/harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// The saved progress of the bundled demo after the headless course has played `keys` (a
// key script) for `learner` ("First Last"): the very text the page hands to an LMS.
export function nativeSave(keys, learner = 'Pat Lee') {
  const state = scratchFolder();
  try {
    const run = spawnSync(courseBinary, ['play', '--front', 'headless', '--restart', '--learner', learner,
      '--state-dir', state, '--keys', keys], { encoding: 'utf8' });
    // 3: the keys ran out while the course waited, as they do before its end.
    if (run.status !== 0 && run.status !== 3) throw new Error(`course play: ${run.stderr}`);
    const folder = join(state, 'demo');
    const [save] = readdirSync(folder).filter((name) => name.endsWith('.save.json'));
    return readFileSync(join(folder, save), 'utf8');
  } finally {
    removeFolder(state);
  }
}

// Makes the package of the bundled demo: "scorm12" or "scorm2004". Returns the zip's path.
export function makePackage(kind, folder) {
  const zip = join(folder, `${kind}.zip`);
  execFileSync(courseBinary, ['package', kind, zip], { stdio: ['ignore', 'ignore', 'inherit'] });
  return zip;
}

export function zipListing(zip) {
  return execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
}

export function unpack(zip, folder) {
  execFileSync('unzip', ['-q', '-o', zip, '-d', folder]);
  return folder;
}

// A server for `mounts` (URL prefix -> folder) and an LMS commit endpoint, /commit, that
// answers with HTTP 500 while failCommits > 0 (counting down) and keeps every body.
export async function startServer(mounts) {
  const server = {
    commits: [],
    failCommits: 0,
  };
  const http = createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (url === '/commit') {
      let body = '';
      request.on('data', (chunk) => { body += chunk; });
      request.on('end', () => {
        const fail = server.failCommits > 0;
        if (fail) server.failCommits -= 1;
        else server.commits.push(JSON.parse(body));
        response.writeHead(fail ? 500 : 200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(fail ? { result: false, errorCode: 101 }
                                          : { result: true, errorCode: 0 }));
      });
      return;
    }
    const prefix = Object.keys(mounts).find((p) => url.startsWith(p));
    if (!prefix) {
      response.writeHead(404);
      response.end();
      return;
    }
    sendFile(response, resolve(mounts[prefix]), url.slice(prefix.length));
  });
  await new Promise((ready) => http.listen(0, '127.0.0.1', ready));
  server.url = `http://127.0.0.1:${http.address().port}`;
  server.close = () => new Promise((done) => http.close(done));
  return server;
}

// `options`: more of playwright's launch options.
export function launchChromium(options = {}) {
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath: chromiumPath,
    args: chromiumArgs,
    ...options,
  });
}

// The test LMS (lms.html) with scorm-again and both packages of the bundled demo, made in
// `folder`, and Chromium. Returns { server, browser, stop() }.
export async function startTestLms(folder) {
  const mounts = {
    '/lms/': `${here}/`,
    '/scorm-again/': join(here, '..', 'node_modules', 'scorm-again', 'dist') + '/',
  };
  for (const kind of ['scorm12', 'scorm2004']) {
    mounts[`/${kind}/`] = unpack(makePackage(kind, folder), join(folder, kind)) + '/';
  }
  const server = await startServer(mounts);
  const browser = await launchChromium();
  return {
    server,
    browser,
    async stop() {
      await browser.close();
      await server.close();
    },
  };
}

// The test LMS for the tests of one file: started before them in a scratch folder of its
// own (`folder`), stopped after them. `lms` is startTestLms's once it runs.
export function testLmsOfThisFile() {
  const setup = { folder: scratchFolder(), lms: null };
  before(async () => {
    setup.lms = await startTestLms(setup.folder);
  });
  after(async () => {
    await setup.lms?.stop();
    removeFolder(setup.folder);
  });
  return setup;
}

export const packageOf = { '1.2': 'scorm12', 2004: 'scorm2004' };

// Opens the course in the test LMS, which holds `cmi` for the learner (in scorm-again's
// loadFromJSON form); `options` as lms.js's openCourse takes them. Returns the session:
// { page, frame, messages } (the console's lines).
export async function openSession(lms, version, cmi, options = {}, browser = lms.browser) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  await page.goto(`${lms.server.url}/lms/lms.html`);
  await page.evaluate((opened) => window.openCourse(opened), {
    version, cmi, ...options, packageUrl: `/${packageOf[version]}/index.html`,
  });
  const frame = await (await page.$('#course')).contentFrame();
  await frame.waitForURL(/index\.html$/);
  await frame.waitForFunction(() => window.courseTest && window.courseTest.waiting);
  return { page, frame, messages };
}

// The learner leaves the course: the frame's page is hidden and goes away. Returns what
// the LMS holds then.
export async function closeSession(session) {
  await session.page.evaluate(() => { document.getElementById('course').src = 'about:blank'; });
  await session.page.waitForFunction(() => window.lms.terminated);
  const data = await lmsData(session);
  await session.page.close();
  return data;
}

// What the LMS holds now.
export const lmsData = (session) => session.page.evaluate(() => window.lmsData().cmi);
export const screenText = (session) => session.frame.evaluate(() => window.courseTest.screenText());
export const refusals = (session) => session.messages.filter((m) => m.startsWith('course: the LMS refused'));

// The keys of a key script (docs/console.md), its lines joined.
export function keysOf(script) {
  return keysOfScript(script.replace(/[\r\n]/g, ''));
}

// The lines of the demo's walkthrough key script, blank lines left out.
export const walkthroughLines = readFileSync(join(sourceRoot, 'courses', 'demo', 'walkthrough.keys'), 'utf8')
  .split('\n').filter((line) => line.trim());

export function demoKeys(name) {
  return keysOf(readFileSync(join(sourceRoot, 'courses', 'demo', name), 'utf8'));
}

// Types each key when the course waits for one, as the headless front end does.
export async function typeKeys(frame, keys) {
  await frame.locator('#stage').focus();
  for (const key of keys) {
    await frame.waitForFunction(() => window.courseTest && window.courseTest.waiting);
    await frame.locator('#stage').press(key === ' ' ? 'Space' : key);
  }
}
