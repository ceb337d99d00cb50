// What the LMS tests share: the SCORM packages made with the course program, a web
// server for the test LMS and the unpacked packages, Debian's Chromium through
// playwright-core, and the course played by a key script.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceRoot = resolve(here, '..', '..', '..');
// The course program: COURSE_BINARY, else the build folder's.
export const courseBinary = process.env.COURSE_BINARY || join(sourceRoot, 'build', 'course');

export function scratchFolder() {
  return mkdtempSync(join(tmpdir(), 'course-lms-test-'));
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

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.xml': 'application/xml',
};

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
    const file = prefix && normalize(join(mounts[prefix], url.slice(prefix.length)));
    if (!file || !file.startsWith(mounts[prefix]) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((ready) => http.listen(0, '127.0.0.1', ready));
  server.url = `http://127.0.0.1:${http.address().port}`;
  server.close = () => new Promise((done) => http.close(done));
  return server;
}

export function launchChromium() {
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The keys of a key script (docs/console.md), as Playwright names them; only what the
// demo's scripts use: characters, {Space}, {Enter} and {Backspace}.
export function keysOf(script) {
  const names = { space: ' ', enter: 'Enter', backspace: 'Backspace', esc: 'Escape' };
  const keys = [];
  const text = script.replace(/[\r\n]/g, '');
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '{') {
      const end = text.indexOf('}', i);
      const name = text.slice(i + 1, end).toLowerCase();
      if (!(name in names)) throw new Error(`key script: {${name}} is not a key these tests type`);
      keys.push(names[name]);
      i = end;
    } else {
      keys.push(text[i]);
    }
  }
  return keys;
}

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

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}
