// The learner's saves in the browser's storage: the program's save folder (an in-memory
// folder) mirrored, file by file, into IndexedDB. Only what this tab changed is written, in
// one transaction a save, so tabs of other learners never write back each other's stale
// copies; a results log is appended to as it stands in storage, never replaced by this
// tab's copy. A transaction that fails, aborts (the storage is full) or does not answer
// is reported, and the learner chooses to go on without keeping progress or to stop. A
// browser that keeps no site data gives a store that keeps nothing, and says so.
//
// The records are those of Emscripten's IDBFS (database "/saves", store FILE_DATA, each
// path with {timestamp, mode, contents}), which earlier versions of the page wrote, so
// what a learner kept with them is read as it is. See docs/browser.md.
(() => {
  'use strict';

  const storeName = 'FILE_DATA';
  const databaseVersion = 21;
  const fileMode = 0o100644;
  const folderMode = 0o40755;
  // A storage that has not answered in this time is taken to have failed.
  const patienceMs = 10000;

  const appendedTo = (path) => /\.(jsonl|log)$/.test(path);
  const keptFile = (path) => !path.endsWith('.lock');

  function withPatience(promise, what, onTimeout) {
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => {
        if (onTimeout) onTimeout();
        reject(new Error(`the browser's storage did not answer within ${patienceMs / 1000} seconds (${what})`));
      }, patienceMs);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  function openDatabase(name) {
    return withPatience(new Promise((resolve, reject) => {
      const request = indexedDB.open(name, databaseVersion);
      request.onupgradeneeded = () => {
        const database = request.result;
        const files = database.objectStoreNames.contains(storeName)
          ? request.transaction.objectStore(storeName) : database.createObjectStore(storeName);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('another tab holds an older version of the storage open'));
    }), 'opening');
  }

  // Runs `work(store)` in one transaction; resolves when it is written, rejects when it
  // fails, aborts or does not answer (and is then aborted, so nothing of it is kept).
  function transact(database, mode, work) {
    let transaction;
    const done = new Promise((resolve, reject) => {
      transaction = database.transaction(storeName, mode);
      transaction.oncomplete = () => resolve();
      transaction.onerror = (event) => event.preventDefault();
      transaction.onabort = () => reject(transaction.error || new Error('the browser ended the write'));
      work(transaction.objectStore(storeName));
    });
    return withPatience(done, 'writing', () => {
      try { transaction.abort(); } catch (error) { /* it ended meanwhile */ }
    });
  }

  function readAll(database) {
    const records = new Map();
    return transact(database, 'readonly', (store) => {
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        records.set(cursor.key, cursor.value);
        cursor.continue();
      };
    }).then(() => records);
  }

  function concat(first, second) {
    const joined = new Uint8Array(first.length + second.length);
    joined.set(first);
    joined.set(second, first.length);
    return joined;
  }

  function sameBytes(a, b) {
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  function describe(error) {
    if (error && error.name === 'QuotaExceededError') return 'the browser\'s storage for this site is full';
    return String(error && error.message ? error.message : error).replace(/\.$/, '');
  }

  // The files under `folder` in the in-memory file system: path to size.
  function localFiles(FS, folder) {
    const files = new Map();
    const visit = (path) => {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const child = `${path}/${name}`;
        const stat = FS.stat(child);
        if (FS.isDir(stat.mode)) visit(child);
        else if (keptFile(child)) files.set(child, stat.size);
      }
    };
    visit(folder);
    return files;
  }

  function readTail(FS, path, from, size) {
    const bytes = new Uint8Array(size - from);
    const stream = FS.open(path, 'r');
    try {
      FS.read(stream, bytes, 0, bytes.length, from);
    } finally {
      FS.close(stream);
    }
    return bytes;
  }

  function writeLocal(FS, path, contents) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, contents);
  }

  class ProgressStore {
    constructor(folder, database, records) {
      this.FS = null;
      this.folder = folder;
      this.database = database;
      // What storage holds of each file as far as this tab knows: its bytes (a log's
      // size only), as read or last written.
      this.known = new Map();
      this.folders = new Set([folder]);
      this.failing = false;
      // What storage held when the store was opened, for the folder once it is attached.
      this.opened = records;
    }

    get kept() { return this.database !== null; }

    // The program's file system, whose folder (made already) the store mirrors: what
    // storage held when the store was opened goes into it.
    attach(FS) {
      this.FS = FS;
      if (this.opened) this.place(this.opened);
      this.opened = null;
    }

    // Puts what storage holds into the folder, leaving what this tab changed and has
    // not kept yet: its own lines at the end of a log, its own saves.
    async read() {
      if (!this.database) return;
      this.place(await readAll(this.database));
    }

    place(records) {
      const { FS } = this;
      for (const [path, record] of records) {
        if (!path.startsWith(`${this.folder}/`)) continue;
        if (!record.contents) {
          FS.mkdirTree(path);
          this.folders.add(path);
          continue;
        }
        const exists = FS.analyzePath(path).exists;
        const known = this.known.get(path);
        if (appendedTo(path)) {
          // Lines of a log this tab has not kept are its own, after those in storage.
          const size = exists ? FS.stat(path).size : 0;
          const own = size > (known || 0) ? readTail(FS, path, known || 0, size) : new Uint8Array();
          writeLocal(FS, path, concat(record.contents, own));
          this.known.set(path, record.contents.length);
        } else if (!exists || known === undefined || sameBytes(FS.readFile(path), known)) {
          writeLocal(FS, path, record.contents);
          this.known.set(path, record.contents);
        }
      }
    }

    // Writes what changed since the last keep, in one transaction.
    keepChanges() {
      const { FS } = this;
      const local = localFiles(FS, this.folder);
      const written = new Map();
      const folders = [];
      return transact(this.database, 'readwrite', (store) => {
        const timestamp = new Date();
        for (const [path, size] of local) {
          const parents = path.slice(this.folder.length + 1).split('/').slice(0, -1)
            .map((_, i, parts) => `${this.folder}/${parts.slice(0, i + 1).join('/')}`);
          for (const parent of parents.filter((folder) => !this.folders.has(folder))) {
            store.put({ timestamp, mode: folderMode }, parent);
            folders.push(parent);
          }
          const known = this.known.get(path);
          if (appendedTo(path)) {
            // A log only grows, but for its rotation: what it gained is added to what
            // storage holds now, which other tabs may have added to as well.
            const from = known || 0;
            if (size === from) continue;
            if (size > from) {
              const added = readTail(FS, path, from, size);
              store.get(path).onsuccess = (event) => {
                const before = event.target.result ? event.target.result.contents : new Uint8Array();
                store.put({ timestamp, mode: fileMode, contents: concat(before, added) }, path);
              };
            } else {
              store.put({ timestamp, mode: fileMode, contents: FS.readFile(path) }, path);
            }
            written.set(path, size);
          } else {
            const contents = FS.readFile(path);
            if (known !== undefined && sameBytes(contents, known)) continue;
            store.put({ timestamp, mode: fileMode, contents }, path);
            written.set(path, contents);
          }
        }
        for (const path of this.known.keys()) {
          if (!local.has(path)) store.delete(path);
        }
      }).then(() => {
        for (const path of [...this.known.keys()]) if (!local.has(path)) this.known.delete(path);
        for (const [path, what] of written) this.known.set(path, what);
        for (const folder of folders) this.folders.add(folder);
      });
    }

    // Keeps the saves; when that fails, asks the learner whether to go on without
    // keeping them (resolves) or to stop (calls `stop`, and never resolves). Once the
    // learner chose to go on, later saves are tried again without asking.
    async keep(stop) {
      if (!this.database) return;
      const { askLearner } = window.CoursePage;
      try {
        await this.keepChanges();
        this.failing = false;
      } catch (error) {
        if (this.failing) return;
        const choice = await askLearner(`Your progress could not be kept in this browser: ${describe(error)}. `
          + 'You can go on without keeping it, or stop here; what was kept before stays.',
        [{ label: 'Go on without keeping it', value: 'go on' }, { label: 'Stop here', value: 'stop' }]);
        if (choice === 'stop') {
          stop('The course has stopped. Your progress up to the last page kept before is in this browser.');
          await new Promise(() => {});
        }
        this.failing = true;
      }
    }
  }

  // The store for the save folder `folder`, with what storage holds read, for the folder
  // once the program's file system is there (attach); `reason` says why nothing will be
  // kept, when the browser keeps no data. It needs no program: the page opens it while
  // the program compiles.
  async function openProgressStore(folder) {
    let database;
    try {
      database = await openDatabase(folder);
    } catch (error) {
      const store = new ProgressStore(folder, null, null);
      store.reason = `this browser does not let this site keep data (${describe(error)})`;
      return store;
    }
    return new ProgressStore(folder, database, await readAll(database));
  }

  window.CoursePage = Object.assign(window.CoursePage || {}, { openProgressStore });
})();
