// Keeps the game's own files so it plays offline after the first visit. The cache is named after
// the build; a new build's worker fills its own and drops the old one.
const CACHE = 'chores-@VERSION@';
const FILES = ['./', 'index.html', 'chores.js', 'chores.wasm', 'chores.data', 'manifest.webmanifest',
  'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('chores-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The address's query only says what to play; the page is the same file.
  event.respondWith(caches.match(event.request, { ignoreSearch: true, cacheName: CACHE })
    .then((hit) => hit || fetch(event.request)));
});
