// What the LMS tests share, beside what they take from the web package tests' harness:
// the SCORM packages made with the course program, a web server for the test LMS, the
// unpacked packages and an LMS commit endpoint, Debian's Chromium through playwright-core,
// and the course in the LMS's frame played by a key script.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArgs, courseBinary, keysOf as keysOfScript, sendFile, sourceRoot } from '../web/harness.mjs';

export { removeFolder, scratchFolder, sourceRoot } from '../web/harness.mjs';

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

export function launchChromium() {
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath: chromiumPath,
    args: chromiumArgs,
  });
}

// The keys of a key script (docs/console.md), its lines joined.
export function keysOf(script) {
  return keysOfScript(script.replace(/[\r\n]/g, ''));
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
