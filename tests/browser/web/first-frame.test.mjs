// What the page does to come to its first frame soon and to stay cheap while it waits, in
// Chromium: the program and the list of the course's files are fetched once, on the
// page's preload hints, and the program compiles from that fetch; a blinking cursor
// redraws only its own row of cells, and every animation frame the page asks for draws.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  focusCourse, missingForBrowserTests, playHeadless, screenMatches, servedInChromium, wrapPage,
} from './harness.mjs';

const missing = missingForBrowserTests();

// Records, from the page's next navigation on, each putImageData's dirty rectangle and
// how many animation frames the page asked for.
function recordDrawing() {
  window.drawing = { puts: [], framesAsked: 0 };
  const { putImageData } = CanvasRenderingContext2D.prototype;
  CanvasRenderingContext2D.prototype.putImageData = function recorded(image, x, y, ...dirty) {
    const [left, top, width, height] = dirty.length === 4 ? dirty : [0, 0, image.width, image.height];
    window.drawing.puts.push({ left, top, width, height });
    return putImageData.call(this, image, x, y, ...dirty);
  };
  const { requestAnimationFrame } = window;
  window.requestAnimationFrame = (callback) => {
    window.drawing.framesAsked += 1;
    return requestAnimationFrame(callback);
  };
}

describe('the first frame and the waiting page in chromium', { skip: missing ?? false }, () => {
  let served;
  before(async () => { served = await servedInChromium(); });
  after(async () => { await served?.close(); });

  async function openPage() {
    const context = await served.browser.newContext();
    const raw = await context.newPage();
    await raw.addInitScript(recordDrawing);
    const page = wrapPage(raw);
    await page.goto(served.url);
    await raw.waitForFunction(() => window.courseTest && window.courseTest.waiting);
    return { context, raw, page };
  }

  test('the program and the list of files are fetched once, as the preload hints ask', async () => {
    const { context, raw } = await openPage();
    try {
      const fetches = await raw.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => ({ path: new URL(entry.name).pathname, initiator: entry.initiatorType })));
      for (const path of ['/course.wasm', '/course/files.json']) {
        // A hint the page's own fetch does not match (another credentials mode, say)
        // fetches the file twice.
        assert.deepEqual(fetches.filter((fetched) => fetched.path === path), [{ path, initiator: 'link' }], path);
      }
    } finally {
      await context.close();
    }
  });

  test('a blinking cursor redraws its own row of cells alone, on every frame asked for', async () => {
    const { context, raw, page } = await openPage();
    try {
      await focusCourse(page);
      // Counted in the page from just after a draw to just after the eighth draw after
      // it (the cursor flips every 133 ms), so that no frame asked for is still to come.
      const { blinks, asked, width } = await raw.evaluate(() => new Promise((done) => {
        const { drawing } = window;
        const next = drawing.puts.length + 1;
        let from = null;
        (function look() {
          if (from === null && drawing.puts.length >= next) from = { puts: drawing.puts.length, asked: drawing.framesAsked };
          if (from !== null && drawing.puts.length >= from.puts + 8) {
            done({ blinks: drawing.puts.slice(from.puts), asked: drawing.framesAsked - from.asked,
              width: document.getElementById('screen').width });
          } else {
            setTimeout(look, 2);
          }
        }());
      }));
      const cursorRow = blinks[0].top;
      assert.equal(cursorRow % 8, 0, 'the band starts at a row of cells');
      assert.deepEqual(blinks, blinks.map(() => ({ left: 0, top: cursorRow, width, height: 8 })));
      assert.equal(asked, blinks.length, 'an animation frame that draws nothing was asked for');
      // What the canvas holds after the partial draws is the screen, in either phase.
      const expected = playHeadless('');
      assert.deepEqual(await screenMatches(page, expected), { text: expected.text, differing: 0 });
    } finally {
      await context.close();
    }
  });
});
