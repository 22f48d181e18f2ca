// Keeps every file of one build in one cache named by the build, so that after
// one visit the game starts with the network off. A new build is fetched
// whole beside the old one and takes over once the old build's pages are
// closed (a page never mixes the files of two builds); the old cache goes then.
const BUILD = "@BUILD@";
const FILES = ["@FILES@"];
const CACHE = "terka-" + BUILD;

self.addEventListener("install", (event) => {
  // Past the HTTP cache, so that no file of an older build slips in. On a
  // first visit the page waits for this and then loads from the cache, so
  // nothing is downloaded twice.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("terka-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(request, { ignoreSearch: true })) ||
    (request.mode === "navigate" && (await cache.match("./"))) ||
    fetch(request)));
});

// The page's tap on its "new version" line: this build takes over now.
self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "skipWaiting") self.skipWaiting();
});
