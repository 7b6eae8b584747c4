// Keeps the game's own files so it plays offline after the first visit. Each build's files live
// together in a cache named after the build, and a page is served from one build only: a new
// build's worker fills its own cache straight from the server, and takes over once no page of
// the old build is open, so the player gets it whole at the next launch.
const CACHE = 'chores-@VERSION@';
const FILES = ['@FILES@'];  // every file of the build, filled in by scripts/web.sh

// The browser's HTTP cache may still hold the old build's files; 'reload' goes past it.
async function fetchBuild() {
  const responses = await Promise.all(FILES.map(async (file) => {
    const response = await fetch(new Request(file, { cache: 'reload' }));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    return response;
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fetchBuild().catch(async (err) => {
    await caches.delete(CACHE);  // half a build is no build
    throw err;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('chores-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The address's query only says what to play, and the folder's address is its index.html.
  const file = url.pathname.endsWith('/') ? new Request('index.html') : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(file, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
