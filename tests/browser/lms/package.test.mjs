// The SCORM packages as an LMS takes them in: a manifest that meets the SCORM schemas
// (checked by xmllint through a wrapper schema of each version's namespaces) and lists
// every file of the zip, no more and no fewer, and a page that names nothing outside it.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { makePackage, removeFolder, scratchFolder, sourceRoot, unpack, zipListing } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const folder = scratchFolder();
after(() => removeFolder(folder));

function validate(manifest, schema) {
  return spawnSync('xmllint', ['--noout', '--schema', resolve(here, schema), manifest],
                   { encoding: 'utf8' });
}

function attributes(xmlFile, xpath) {
  const found = execFileSync('xmllint', ['--xpath', xpath, xmlFile], { encoding: 'utf8' });
  return [...found.matchAll(/="([^"]*)"/g)].map((m) => m[1]);
}

for (const { kind, schema, version } of [
  { kind: 'scorm12', schema: 'scorm12.xsd', version: '1.2' },
  { kind: 'scorm2004', schema: 'scorm2004.xsd', version: '2004 4th Edition' },
]) {
  test(`${kind}: the manifest meets the schemas and lists exactly the zip's files`, () => {
    const zip = makePackage(kind, folder);
    const unpacked = unpack(zip, join(folder, kind));
    const manifest = join(unpacked, 'imsmanifest.xml');
    const result = validate(manifest, schema);
    assert.equal(result.status, 0, result.stderr);

    const inZip = zipListing(zip).filter((f) => f !== 'imsmanifest.xml' && !f.endsWith('/'));
    const listed = attributes(manifest, '//*[local-name()="file"]/@href').map(decodeURIComponent);
    assert.deepEqual([...listed].sort(), [...inZip].sort());
    assert.deepEqual(attributes(manifest, '//*[local-name()="resource"]/@href'), ['index.html']);
    assert.deepEqual(attributes(manifest, '/*/@identifier'), ['demo']);
    const text = readFileSync(manifest, 'utf8');
    assert.match(text, /<title>Customer Planning<\/title>/);
    assert.match(text, new RegExp(`<schemaversion>${version}</schemaversion>`));

    // The page loads only files of the package, by relative paths (or data it holds).
    const page = readFileSync(join(unpacked, 'index.html'), 'utf8');
    const references = [...page.matchAll(/(?:src|href)="([^"]+)"/g)].map((m) => m[1])
      .filter((reference) => !reference.startsWith('data:'));
    assert.ok(references.includes('lms/scorm.js'), references.join(' '));
    for (const reference of references) assert.ok(inZip.includes(reference), reference);
  });
}

test('cmi5: the course structure meets cmi5\'s schema and launches a page of the zip', () => {
  const zip = makePackage('cmi5', folder);
  const unpacked = unpack(zip, join(folder, 'cmi5'));
  const structure = join(unpacked, 'cmi5.xml');
  const result = validate(structure, join(sourceRoot, 'tests', 'data', 'cmi5', 'CourseStructure.xsd'));
  assert.equal(result.status, 0, result.stderr);
  const inZip = zipListing(zip);
  const url = execFileSync('xmllint', ['--xpath', 'string(//*[local-name()="url"])', structure],
                           { encoding: 'utf8' }).trim();
  assert.ok(inZip.includes(url), url);
  assert.deepEqual(attributes(structure, '//*[local-name()="au"]/@id'),
                   ['urn:customer-planning:course:demo/au']);
});

test('the wrapper schemas refuse a manifest that breaks the SCORM schemas', () => {
  const zip = makePackage('scorm12', folder);
  const unpacked = unpack(zip, join(folder, 'broken'));
  const manifest = join(unpacked, 'imsmanifest.xml');
  writeFileSync(manifest, readFileSync(manifest, 'utf8').replace('scormtype="sco"', 'scormtype="lesson"'));
  const result = validate(manifest, 'scorm12.xsd');
  assert.notEqual(result.status, 0);
  assert.match(result.stderr, /scormtype/);
});
