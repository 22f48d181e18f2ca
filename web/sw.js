// Keeps every file of one build in one cache named by the build, so that after
// one visit the game starts with the network off. A new build is fetched
// whole beside the old one and takes over once the old build's pages are
// closed (a page never mixes the files of two builds); the old cache goes then.
// Builds served from one origin under other folders keep caches of their own.
const BUILD = "@BUILD@";
const FILES = ["@FILES@"];
// Each file's SHA-256, in the order of FILES.
const DIGESTS = ["@DIGESTS@"];
const SCOPE = self.registration.scope;
const CACHE = `terka-${BUILD} ${SCOPE}`;

// A cache of an older build of this scope: named so, or (named before caches
// carried their scope) holding this scope's page.
async function older(key) {
  if (!key.startsWith("terka-") || key === CACHE) return false;
  if (key.includes(" ")) return key.endsWith(` ${SCOPE}`);
  return Boolean(await (await caches.open(key)).match(SCOPE));
}

async function digest(response) {
  const bytes = await response.clone().arrayBuffer();
  return [...new Uint8Array(await crypto.subtle.digest("SHA-256", bytes))]
    .map((b) => b.toString(16).padStart(2, "0")).join("");
}

// One file of this build. On a first visit the page has just loaded the game
// from the network: the browser's HTTP cache holds those files, and asking
// the server whether they changed costs a round trip, not their bytes. A
// file that is not this build's (an older one kept somewhere on the way) is
// fetched again past every cache; still another build's, the install fails
// and is tried again at the next visit.
async function fetchOne(file, want) {
  for (const cache of ["no-cache", "reload"]) {
    const response = await fetch(new Request(file, { cache }));
    if (response.ok && (await digest(response)) === want) return response;
  }
  throw new Error(`${file} is not of build ${BUILD}`);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(FILES.map((f, i) => fetchOne(f, DIGESTS[i]).then((r) => cache.put(f, r))))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.map(async (k) => { if (await older(k)) await caches.delete(k); })))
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

// The page's tap on its "new version" line: this build takes over now; and
// the page asking which build this is.
self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "skipWaiting") self.skipWaiting();
  if (event.data && event.data.type === "build" && event.ports[0]) event.ports[0].postMessage({ build: BUILD });
});
