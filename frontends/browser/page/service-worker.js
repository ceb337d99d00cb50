// The package kept for visits with no network. On the first visit the worker fetches
// every file of the package into a cache of this version's own, and from then on answers
// the page from it, asking the network only for what it does not keep. A rebuilt package
// brings a worker of a new version (`course package web` writes the version and the list
// of files into this file): it fills a cache of its own and takes over, dropping the old
// cache whole, only once no page of the old version runs, or when a page that has taken
// no key yet asks it to (offline.js). So a page never mixes files of two versions.
'use strict';

const version = '{{VERSION}}';
const files = [/*FILES*/];
const prefix = `course ${self.registration.scope} `;
const kept = prefix + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kept).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(prefix) && name !== kept)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The package's folder itself is its page.
  const asked = request.mode === 'navigate' && url.pathname.endsWith('/') ? new URL('index.html', url).href : request;
  event.respondWith(caches.open(kept)
    .then((cache) => cache.match(asked, { ignoreSearch: true }))
    .then((found) => found || fetch(request)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});
