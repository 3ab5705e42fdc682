// The page works offline once loaded: every file it fetched from its own
// host is kept here and served when the network is not there. Online,
// every request goes to the network first, so a new build is seen at once.
// A file is kept by its path, without the query: the page's address holds
// the inputs, and every address is the same page. One version of each file,
// the last fetched, in one cache.
const kCache = 'korvane-page';

// The key a request is kept under: its address without query or fragment.
function keyOf(url) {
  const key = new URL(url);
  key.search = '';
  key.hash = '';
  return key.href;
}

self.addEventListener('install', () => self.skipWaiting());
// Caches of other names, and entries kept under a query by an earlier
// worker, go.
self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) if (name !== kCache) await caches.delete(name);
  const cache = await caches.open(kCache);
  for (const request of await cache.keys())
    if (keyOf(request.url) !== request.url) await cache.delete(request);
  await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const key = keyOf(request.url);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(key, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(key);
      if (kept) return kept;
      throw error;
    }
  })());
});
