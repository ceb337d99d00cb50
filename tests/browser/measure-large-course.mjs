// Measures the start of a course of many pictures in the browser (docs/performance.md):
// the demo's web package with PICTURES more pictures listed (20,000 by default), served
// from 127.0.0.1, opened in Debian's Chromium in a fresh context RUNS times: the time from
// navigation to the first frame, and the requests the page had in flight at most.
// Usage: node tests/browser/measure-large-course.mjs  (COURSE_BINARY, COURSE_WEB_RUNTIME,
//        PICTURES, RUNS)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  addPicturesToPackage, chromiumArgs, countFetches, makeWebPackage, removeFolder, scratchFolder, serve,
} from './web/harness.mjs';

const pictures = Number(process.env.PICTURES || 20000);
const runs = Number(process.env.RUNS || 5);

const folder = scratchFolder();
const site = makeWebPackage(join(folder, 'site'));
addPicturesToPackage(site, pictures);
const files = JSON.parse(readFileSync(join(site, 'course', 'files.json'), 'utf8')).files.length;
const server = await serve(site);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
try {
  const starts = [];
  let most = 0;
  for (let run = 0; run < runs; run += 1) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await countFetches(page);
    await page.goto(server.url);
    await page.waitForFunction(() => window.courseTest && window.courseTest.firstFrame !== null, null,
      { timeout: 600000 });
    starts.push(await page.evaluate(() => window.courseTest.firstFrame));
    most = Math.max(most, await page.evaluate(() => window.fetchesInFlight.most));
    await context.close();
  }
  starts.sort((a, b) => a - b);
  console.log(`${files} files: navigation to first frame median ${starts[Math.floor(runs / 2)].toFixed(0)} ms of ${runs}`
    + ` (${starts.map((ms) => ms.toFixed(0)).join(' ')}), at most ${most} requests in flight`);
} finally {
  await browser.close();
  await server.close();
  removeFolder(folder);
}
console.log(`load average while measuring: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
