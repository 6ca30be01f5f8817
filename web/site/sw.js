// Offline play: the site is cached at install and served from the cache first. A new build is a new
// sw.js (its version below changes), installed in the background and taking over at the next start.
'use strict';
const VERSION = '__VERSION__';
const CACHE = 'velmora-' + VERSION;
const SITE = __SITE_FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(SITE)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith('velmora-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(event.request, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(event.request);
    // Position files arrive level by level (the fallback font when a text needs it), the word list and
    // the sounds after the first frame; each is kept for offline play once fetched.
    if (response.ok && url.pathname.includes('/lazy/')) event.waitUntil(cache.put(event.request, response.clone()));
    return response;
  }));
});
