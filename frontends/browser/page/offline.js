// The installable web app: where the package has a manifest (a package of its own, not
// one a learning management system serves), keepOffline registers its service worker,
// which keeps every file of the package for visits with no network. A new version of the
// package found while the page runs takes over at once when the learner has given no key
// yet, and the page opens again on it; otherwise it opens on the next visit.
(() => {
  'use strict';

  // The page registers the worker once the course shows its first page (or cannot
  // start): the worker's first fetch of the whole package would hold the start up.
  window.CoursePage = window.CoursePage || {};
  window.CoursePage.keepOffline = () => {};
  if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
  const { serviceWorker } = navigator;
  let touched = false;
  for (const type of ['keydown', 'pointerdown', 'beforeinput']) {
    addEventListener(type, () => { touched = true; }, { capture: true });
  }

  function takeOver(worker) {
    if (touched) return;
    let reloading = false;
    serviceWorker.addEventListener('controllerchange', () => {
      if (!reloading) location.reload();
      reloading = true;
    });
    worker.postMessage('take over');
  }

  function whenInstalled(worker) {
    if (worker.state === 'installed') takeOver(worker);
    else worker.addEventListener('statechange', () => { if (worker.state === 'installed') takeOver(worker); });
  }

  function register() {
    serviceWorker.register('service-worker.js').then((registration) => {
      // On a first visit there is no version before this one to take over from.
      if (!serviceWorker.controller) return;
      if (registration.waiting) takeOver(registration.waiting);
      if (registration.installing) whenInstalled(registration.installing);
      registration.addEventListener('updatefound', () => whenInstalled(registration.installing));
    }, () => {
      // No worker (a page not served over https, say): the page plays on without an
      // offline copy.
    });
  }

  let registered = false;
  window.CoursePage.keepOffline = () => {
    if (!registered) register();
    registered = true;
  };
})();
