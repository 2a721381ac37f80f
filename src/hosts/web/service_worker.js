// Keeps the whole program's site in the browser, so that it starts with no network once it has
// been opened. The network comes first, so a newer site replaces the kept one as soon as it is
// reached; the kept copy answers when the network does not.
const kSiteCache = 'jubilora-site';
const kSiteFiles = [
  './', 'index.html', 'index.js', 'index.wasm', 'GREETING.HTM', 'phone.css',
  'manifest.webmanifest', 'icons/jubilora-192.png', 'icons/jubilora-256.png',
  'icons/jubilora-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kSiteCache).then((cache) => cache.addAll(kSiteFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const kept = response.clone();
      event.waitUntil(caches.open(kSiteCache).then((cache) => cache.put(request, kept)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => {
    if (kept) return kept;
    return Response.error();
  })));
});
