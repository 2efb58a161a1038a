// The game's service worker: after a first visit the game starts offline, and a new version that
// the site serves is taken at once. Every request of the site goes to the network first and
// refreshes the copy; the copy answers only when the network cannot. The whole game is copied
// when the worker installs, since the first visit's own requests come before the worker runs.
'use strict';

const CACHE = 'daub-site';
const GAME = [
  './',
  'index.html',
  'daub.js',
  'daub.wasm',
  'daub.data',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(GAME.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

function fromCopy(request) {
  return caches.match(request, {ignoreSearch: true}).then((copy) => {
    if (copy) return copy;
    if (request.mode === 'navigate') return caches.match('./');
    return Response.error();
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok && response.type === 'basic') {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => fromCopy(request)));
});
