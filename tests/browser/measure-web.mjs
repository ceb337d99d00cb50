// Measures the web package of the demo course (docs/performance.md): its gzipped size
// without the course's files, the time from navigation to the first frame in Chromium
// (median of RUNS fresh contexts), the renderer processes' CPU and the frames presented
// while the course waits for a key, SECONDS long, on a page with a blinking cursor and
// on one without.
// The desktop's first frames are broken down into the moments that lead to them (see
// firstFrameMoments). For comparison, in the same run: the renderer's CPU for a page that
// holds nothing but a canvas of the course's size, blinking one cell as the cursor blinks.
// Usage: node tests/browser/measure-web.mjs  (COURSE_BINARY, COURSE_WEB_RUNTIME, RUNS, SECONDS)
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import {
  chromiumArgs, focusCourse, makeWebPackage, removeFolder, scratchFolder, serve, typeKeys, waitForKeyWait,
} from './web/harness.mjs';

const runs = Number(process.env.RUNS || 10);
const seconds = Number(process.env.SECONDS || 10);
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// utime + stime of every renderer process under `browserPid`, in clock ticks.
function rendererTicks(browserPid) {
  let ticks = 0;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!cmdline.includes('--type=renderer')) continue;
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (!isDescendant(Number(entry), browserPid)) continue;
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // The process ended while it was being read.
    }
  }
  return ticks;
}

function isDescendant(pid, ancestor) {
  for (let current = pid; current > 1;) {
    if (current === ancestor) return true;
    const stat = readFileSync(`/proc/${current}/stat`, 'utf8');
    current = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  }
  return false;
}

// Marks, from the page's navigation on, the moments on the way to the first frame: the
// program compiled and instantiated, the browser's storage opened, main called. The rest
// comes from the page's own timing entries.
function markFirstFrameMoments() {
  const moments = {};
  window.firstFrameMoments = moments;
  const { instantiateStreaming } = WebAssembly;
  WebAssembly.instantiateStreaming = (...call) => {
    moments.compileStart = performance.now();
    return instantiateStreaming(...call).then((result) => {
      moments.compiled = performance.now();
      return result;
    });
  };
  const { open } = IDBFactory.prototype;
  IDBFactory.prototype.open = function openMarked(...call) {
    const request = open.apply(this, call);
    moments.storeOpenStart ??= performance.now();
    request.addEventListener('success', () => { moments.storeOpened ??= performance.now(); });
    return request;
  };
  // course.js declares createCourseProgram with var: the accessor sees it given.
  let create;
  Object.defineProperty(window, 'createCourseProgram', {
    configurable: true,
    get: () => create,
    set(given) {
      create = (...call) => given(...call).then((program) => {
        const { callMain } = program;
        program.callMain = (...args) => {
          moments.mainCalled = performance.now();
          return callMain(...args);
        };
        return program;
      });
    },
  });
}

// The moments of one run, in ms from navigation: the page's HTML in, its scripts run
// (DOMContentLoaded follows the deferred scripts), the wasm in and compiled, the last of
// the course's files in, the storage opened, main called, the first frame drawn.
function firstFrameMoments() {
  const [navigation] = performance.getEntriesByType('navigation');
  const resources = performance.getEntriesByType('resource');
  const ended = (test) => Math.max(...resources.filter((entry) => test(new URL(entry.name).pathname))
    .map((entry) => entry.responseEnd));
  const moments = window.firstFrameMoments;
  return {
    'html in': navigation.responseEnd,
    'scripts run': navigation.domContentLoadedEventStart,
    'wasm asked': resources.find((entry) => entry.name.endsWith('/course.wasm')).startTime,
    'wasm in': ended((path) => path.endsWith('/course.wasm')),
    compiled: moments.compiled,
    'files in': ended((path) => path.includes('/course/')),
    'storage opened': moments.storeOpened,
    'main called': moments.mainCalled,
    'first frame': window.courseTest.firstFrame,
  };
}

// A page of one 320x200 canvas shown at 640x480 whose 8x8 cell at the bottom flips every
// 133 ms as the course's cursor does: a timer asks for an animation frame, which puts the
// cell alone. What the browser spends on a blink, whatever draws it.
const blinkingCellPage = `<!doctype html><html><head><meta charset="utf-8"><title>a blinking cell</title>
<style>html, body { margin: 0; background: #000; } canvas { display: block; width: 640px; height: 480px; image-rendering: pixelated; }</style>
</head><body><canvas width="320" height="200"></canvas><script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false });
const image = context.createImageData(320, 200);
const pixels = new Uint32Array(image.data.buffer);
let shown = false;
window.courseTest = { frames: 0 };
function flip() {
  shown = !shown;
  for (let y = 184; y < 192; y += 1) pixels.fill(shown ? 0xffaaaaaa : 0xff000000, y * 320 + 8, y * 320 + 16);
  context.putImageData(image, 0, 0, 8, 184, 8, 8);
  window.courseTest.frames += 1;
}
setInterval(() => requestAnimationFrame(flip), 133);
</script></body></html>`;

const folder = scratchFolder();
const site = makeWebPackage(join(folder, 'site'));
mkdirSync(join(folder, 'blinking-cell'));
writeFileSync(join(folder, 'blinking-cell', 'index.html'), blinkingCellPage);
// Everything of the package but the course's own files: what the page loads, and what
// only the installable app's worker and the browser fetch (the manifest, its icons, the
// worker itself).
const appFiles = (name) => name === 'app.webmanifest' || name === 'service-worker.js' || /^icon-/.test(name);
const gzipped = (names) => names.map((name) => [name, gzipSync(readFileSync(join(site, name)), { level: 9 }).length]);
const report = (what, sizes) => {
  const total = sizes.reduce((sum, [, size]) => sum + size, 0);
  console.log(`${what}: ${(total / 1024).toFixed(1)} KiB`
    + ` (${sizes.map(([name, size]) => `${name} ${(size / 1024).toFixed(1)}`).join(', ')})`);
};
const runtimeFiles = readdirSync(site).filter((name) => name !== 'course');
report('gzipped package without course files, as the page loads it', gzipped(runtimeFiles.filter((name) => !appFiles(name))));
report('gzipped files of the installable app besides', gzipped(runtimeFiles.filter(appFiles)));

const server = await serve(site);
const cellServer = await serve(join(folder, 'blinking-cell'));
const browserServer = await chromium.launchServer({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: chromiumArgs,
});
const browser = await chromium.connect(browserServer.wsEndpoint());
try {
  // A phone as the touch tests emulate it: the key row shown, the screen edge to edge.
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  for (const [device, options] of [['desktop', {}], ['phone', phone]]) {
    const firstFrames = [];
    const moments = [];
    for (let run = 0; run < runs; run += 1) {
      const context = await browser.newContext(options);
      const page = await context.newPage();
      if (device === 'desktop') await page.addInitScript(markFirstFrameMoments);
      await page.goto(server.url);
      await page.waitForFunction(() => window.courseTest && window.courseTest.firstFrame !== null);
      firstFrames.push(await page.evaluate(() => window.courseTest.firstFrame));
      if (device === 'desktop') moments.push(await page.evaluate(firstFrameMoments));
      await context.close();
    }
    console.log(`${device}: navigation to first frame: median ${median(firstFrames).toFixed(0)} ms of ${runs}`
      + ` (${firstFrames.map((ms) => ms.toFixed(0)).join(' ')})`);
    if (moments.length > 0) {
      console.log(`${device}: medians from navigation, ms: ${Object.keys(moments[0])
        .map((name) => `${name} ${median(moments.map((run) => run[name])).toFixed(0)}`).join(', ')}`);
    }
  }

  for (const [device, options] of [['desktop', {}], ['phone, key row shown', phone]]) {
    await waitAtThePages(device, options);
  }
  await waitAtTheBlinkingCell();
} finally {
  await browser.close();
  await browserServer.close();
  await server.close();
  await cellServer.close();
  removeFolder(folder);
}
console.log(`load average while measuring: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);

// The renderer processes' CPU and the frames presented over SECONDS from now.
async function spentWaiting(page) {
  const framesBefore = await page.evaluate(() => window.courseTest.frames);
  const ticksBefore = rendererTicks(browserServer.process().pid);
  await new Promise((wake) => setTimeout(wake, seconds * 1000));
  const ticks = rendererTicks(browserServer.process().pid) - ticksBefore;
  const frames = await page.evaluate(() => window.courseTest.frames) - framesBefore;
  return `renderer CPU ${((100 * ticks) / ticksPerSecond / seconds).toFixed(2)}% of a core over ${seconds} s, ${frames} frames presented`;
}

async function waitAtTheBlinkingCell() {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(cellServer.url);
  await new Promise((wake) => setTimeout(wake, 1000));
  console.log(`desktop, a page of one canvas blinking one cell: ${await spentWaiting(page)}`);
  await context.close();
}

async function waitAtThePages(device, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const pageOf = { evaluate: (fn, arg) => page.evaluate(fn, arg), press: (key) => page.keyboard.press(key),
    click: (selector) => page.click(selector) };
  await page.goto(server.url);
  await waitForKeyWait(pageOf);
  await focusCourse(pageOf);
  const waitAt = async (name) => {
    await waitForKeyWait(pageOf);
    console.log(`${device}, ${name}: ${await spentWaiting(page)}`);
  };
  await waitAt('waiting at the sign-in form (blinking cursor)');
  await typeKeys(pageOf, 'Pat{Enter}Lee{Enter}{Space}');
  await waitAt('waiting at the topic menu (nothing blinks)');
  await context.close();
}
