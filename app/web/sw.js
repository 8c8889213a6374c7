// The game's files kept for play without a network, in a cache named by the build's version.
// A new build is a new sw.js (its version changes with any file), which the browser installs
// beside the running one; it takes over once no page of the old one is open, so a page never
// mixes the files of two versions, and then removes the old caches.
const VERSION = '@FARM_PAGE_VERSION@';
const FILES = [@FARM_PAGE_FILES@];
const CACHE = 'farm-' + VERSION;

self.addEventListener('install', (event) => {
  // The page registers this worker only once its own files have arrived, so these mostly come
  // from the browser's HTTP cache rather than a second download.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('farm-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own switches (?autoplay) are not other files; "./" is the game too.
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const url = new URL(request.url);
    const hit = await cache.match(url.pathname.endsWith('/') ? 'farm.html' : request, {ignoreSearch: true});
    return hit || fetch(request);
  }));
});
