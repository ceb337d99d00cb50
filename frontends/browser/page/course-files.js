// The course's files as the page fetches them: the list course/files.json, then every file
// on it with a bounded number of requests in flight (a course of thousands of pictures
// would otherwise exhaust the browser's connections), each name encoded into its URL, and
// each answer checked against what `course package web` wrote before the course starts.
// See docs/browser.md.
(() => {
  'use strict';

  const listName = 'files.json';
  const folder = 'course';
  // Requests in flight at once: far more than HTTP/1.1's six connections a host, so that
  // no connection waits for the page between two files (a 20,000-file course started in
  // 19 s with 32, 35 s with 12), and far fewer than the thousands that exhaust the browser.
  const inFlight = 32;
  // A request that fails without an answer (a dropped connection) is made again so often.
  const retries = 2;
  const pictureMarker = 0xfd;
  const pictureHeaderBytes = 7;

  class PackageError extends Error {}

  // "course/A#B.SCR" as a URL path: every part of the name encoded, "/" kept.
  function urlOf(name) {
    return [folder, ...name.split('/')].map(encodeURIComponent).join('/');
  }

  async function fetchOnce(name) {
    for (let attempt = 0; ; attempt += 1) {
      let response;
      try {
        response = await fetch(urlOf(name));
      } catch (error) {
        if (attempt < retries) continue;
        throw new PackageError(`${folder}/${name} could not be fetched (${error.message})`);
      }
      if (!response.ok) {
        throw new PackageError(`${folder}/${name}: the server answered ${response.status} ${response.statusText}`.trim());
      }
      return { bytes: new Uint8Array(await response.arrayBuffer()), type: response.headers.get('Content-Type') || '' };
    }
  }

  function describe(answer) {
    return /html/i.test(answer.type) ? ' (the server answered with a web page)' : '';
  }

  async function fetchList() {
    const answer = await fetchOnce(listName);
    let list;
    try {
      list = JSON.parse(new TextDecoder().decode(answer.bytes));
    } catch (error) {
      throw new PackageError(`${folder}/${listName} is not the package's list of files${describe(answer)}`);
    }
    if (!list || typeof list.plan !== 'string' || !Array.isArray(list.files)
        || !list.files.every((name) => typeof name === 'string')) {
      throw new PackageError(`${folder}/${listName} is not the package's list of files (expected "plan" and "files")`);
    }
    return list;
  }

  // What is wrong with a fetched file, or null: its size must be the one the package
  // recorded, and a picture must be one (its marker, and the data its header announces).
  function problemOf(name, answer, expectedSize) {
    const { bytes } = answer;
    if (typeof expectedSize === 'number' && bytes.length !== expectedSize) {
      return `${folder}/${name} is ${bytes.length} bytes, but the package holds ${expectedSize}${describe(answer)}`;
    }
    if (!/\.scr$/i.test(name)) return null;
    if (bytes.length < pictureHeaderBytes || bytes[0] !== pictureMarker) {
      return `${folder}/${name} is not a picture file (its first byte is not 0xFD)${describe(answer)}`;
    }
    const length = bytes[5] | (bytes[6] << 8);
    if (pictureHeaderBytes + length > bytes.length) {
      return `${folder}/${name} is cut short: its header announces ${length} bytes of data, it holds ${bytes.length - pictureHeaderBytes}`;
    }
    return null;
  }

  // Fetches every file of the list, at most `inFlight` at a time; the first that fails
  // stops the rest.
  async function fetchFiles(list) {
    const sizes = list.sizes || {};
    const files = new Array(list.files.length);
    let next = 0;
    let failed = false;
    async function worker() {
      while (!failed && next < list.files.length) {
        const index = next;
        next += 1;
        const name = list.files[index];
        try {
          const answer = await fetchOnce(name);
          const problem = problemOf(name, answer, sizes[name]);
          if (problem) throw new PackageError(problem);
          files[index] = answer.bytes;
        } catch (error) {
          failed = true;
          throw error;
        }
      }
    }
    await Promise.all(Array.from({ length: Math.min(inFlight, list.files.length) }, worker));
    return files;
  }

  async function fetchCourse() {
    const list = await fetchList();
    return { list, files: await fetchFiles(list) };
  }

  window.CoursePage = Object.assign(window.CoursePage || {}, { fetchCourse, PackageError });
})();
