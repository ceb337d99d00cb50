// The page as assistive technology meets it, in Chromium: axe-core finds no WCAG 2.1 A
// or AA violation on the sign-in form, a text page, a graphics page and the closing page,
// and the accessibility tree holds the page's heading and then the text on the screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import AxeBuilder from '@axe-core/playwright';
import {
  engines, focusCourse, makeWebPackage, missingForBrowserTests, openCourse, removeFolder,
  scratchFolder, serve, typeKeys, waitFor,
} from './harness.mjs';

const signIn = 'Pat{Enter}Lee{Enter}';
const pages = [
  { name: 'the sign-in form', keys: '', shows: 'Please sign in.' },
  { name: 'a text page', keys: signIn, shows: 'This is CUSTOMER PLANNING, a' },
  { name: 'a graphics page with pictures', keys: `${signIn}{Space}1{Space}`, shows: 'FIVE FACTS ABOUT EVERY CUSTOMER' },
  { name: 'the closing page', keys: `${signIn}{Space}C`, shows: 'Thank you, Pat Lee.' },
];

describe('accessibility of the web package', { skip: missingForBrowserTests() ?? false }, () => {
  let folder;
  let session;

  before(async () => {
    folder = scratchFolder();
    makeWebPackage(join(folder, 'site'));
    session = await engines.chromium.launch(join(folder, 'profile'));
  });

  after(async () => {
    await session?.close();
    removeFolder(folder);
  });

  for (const shown of pages) {
    test(shown.name, async () => {
      const server = await serve(join(folder, 'site'));
      try {
        await openCourse(session.page, server.url);
        await focusCourse(session.page);
        await typeKeys(session.page, shown.keys);
        await waitFor(session.page, `the text mirror shows "${shown.shows}"`,
          (text) => document.getElementById('mirror-rows').textContent.includes(text), shown.shows);

        const { violations } = await new AxeBuilder({ page: session.raw })
          .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
        assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);

        const tree = await session.raw.locator('body').ariaSnapshot();
        const heading = tree.indexOf('heading "Customer Planning" [level=1]');
        assert.ok(heading >= 0, tree);
        assert.ok(tree.indexOf(shown.shows) > heading, tree);
        // One paragraph a row: each row is a line of its own in the tree.
        assert.ok(tree.includes(`- paragraph: ${shown.shows}`), tree);
      } finally {
        await server.close();
      }
    });
  }
});
