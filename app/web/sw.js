// Keeps one build of the game for playing without a network. Each build has its own cache,
// filled whole before the worker takes over and the others deleted once it has, so a page
// never mixes the files of two builds. The page is asked from the network first (a new
// build shows at once when online); the game's files, whose names carry their content's
// hash, come from the cache.
const version = 'SIDESTRIKE_VERSION';
const files = SIDESTRIKE_FILES;
const cacheName = `sidestrike-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('sidestrike-') && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The address's query is the game's options; the page itself is one file.
    event.respondWith(
      fetch(request).catch(() => caches.open(cacheName).then((cache) => cache.match('./', { ignoreSearch: true }))),
    );
    return;
  }
  event.respondWith(
    caches.open(cacheName).then((cache) => cache.match(request).then((hit) => hit ?? fetch(request))),
  );
});
