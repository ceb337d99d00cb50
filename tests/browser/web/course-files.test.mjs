// How the page takes the course's files from its server, in Chromium: names that mean
// something in a URL, a course of thousands of files, and a server that answers with
// something else than what was packaged, which must stop the course before it starts.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import {
  addPicturesToPackage, copyDemoCourse, countFetches, engines, makeWebPackage, missingForBrowserTests, openCourse,
  removeFolder, scratchFolder, screenText, serve, waitFor,
} from './harness.mjs';

const missing = missingForBrowserTests();

describe('the course\'s files in chromium', { skip: missing ?? false }, () => {
  let folder;
  let session;

  before(async () => {
    folder = scratchFolder();
    session = await engines.chromium.launch(join(folder, 'profile'));
  });

  after(async () => {
    await session?.close();
    removeFolder(folder);
  });

  async function withServer(site, answer, run) {
    const server = await serve(site, answer);
    try {
      await run(server.url);
    } finally {
      await server.close();
    }
  }

  test('file names with #, % and ? are fetched as the files they name', async () => {
    // The logo A#B.SCR and every picture in the folder "Q? #1", the course text 100%.txt.
    const course = copyDemoCourse(join(folder, 'names'));
    const pictures = 'Q? #1';
    const plan = readFileSync(join(course, 'course.toml'), 'utf8');
    const logo = plan.match(/^logo = "(.*)"$/m)[1];
    mkdirSync(join(course, pictures));
    for (const name of readdirSync(course).filter((file) => file.endsWith('.SCR'))) {
      renameSync(join(course, name), join(course, pictures, name === logo ? 'A#B.SCR' : name));
    }
    for (const name of ['course.txt', 'course.txt.labels.json']) {
      renameSync(join(course, name), join(course, name.replace('course', '100%')));
    }
    writeFileSync(join(course, 'course.toml'), plan.replace(/^text = .*$/m, 'text = "100%.txt"')
      .replace(/^pictures = .*$/m, `pictures = "${pictures}"`).replace(/^logo = .*$/m, 'logo = "A#B.SCR"'));
    const site = makeWebPackage(join(folder, 'names-site'), course);
    await withServer(site, null, async (url) => {
      await openCourse(session.page, url);
      assert.match(await screenText(session.page), /Please sign in\./);
      assert.equal(await session.page.evaluate(() => window.courseTest.ended), null);
    });
  });

  test('a course of thousands of files starts, with a few requests in flight at a time', async () => {
    const site = makeWebPackage(join(folder, 'many-site'));
    addPicturesToPackage(site, 4000);
    await countFetches(session.raw);
    await withServer(site, null, async (url) => {
      await openCourse(session.page, url);
      const count = await session.page.evaluate(() => window.fetchesInFlight);
      assert.ok(count.made > 4000, `only ${count.made} files fetched`);
      // The course's files, and the program's course.wasm beside them.
      assert.ok(count.most <= 33, `${count.most} requests in flight at once`);
    });
  });

  // Each a server that gives one file otherwise than the package holds it, and what the
  // page must say of it before the course starts.
  const html = '<!doctype html><html><body>Not here</body></html>\n';
  const answers = [
    { name: 'a picture answered with a web page', path: '/course/TENT.SCR', status: 200, type: 'text/html',
      body: () => html, says: /course\/TENT\.SCR is \d+ bytes, but the package holds \d+ \(the server answered with a web page\)/ },
    { name: 'a picture cut short', path: '/course/TRAN.SCR', status: 200, type: 'application/octet-stream',
      body: (site) => readFileSync(join(site, 'course', 'TRAN.SCR')).subarray(0, 100),
      says: /course\/TRAN\.SCR is 100 bytes, but the package holds \d+/ },
    { name: 'a picture that is not there', path: '/course/COTT.SCR', status: 404, type: 'text/plain',
      body: () => 'Not found', says: /course\/COTT\.SCR: the server answered 404/ },
    { name: 'the list of files answered with a web page', path: '/course/files.json', status: 200, type: 'text/html',
      body: () => html, says: /course\/files\.json is not the package's list of files \(the server answered with a web page\)/ },
  ];

  test('a file the server gives otherwise than it was packaged stops the course before it starts', async (t) => {
    const site = makeWebPackage(join(folder, 'served-site'));
    for (const answer of answers) {
      await t.test(answer.name, async () => {
        const replace = (path, response) => {
          if (path !== answer.path) return false;
          response.writeHead(answer.status, { 'Content-Type': answer.type });
          response.end(answer.body(site));
          return true;
        };
        await withServer(site, replace, async (url) => {
          await session.page.goto(url);
          const said = await waitFor(session.page, 'the page says the course cannot start',
            () => !document.getElementById('ended').hidden && document.getElementById('ended').textContent);
          assert.match(said, /^The course cannot start: /);
          assert.match(said, answer.says);
          assert.equal(await session.page.evaluate(() => window.courseTest.frames), 0, 'the course started');
        });
      });
    }
  });
});
