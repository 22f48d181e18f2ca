// The page around the game: starts the wasm module on the canvas and joins the
// game to the browser: the back gesture, a hidden page, sound, links, the
// offline cache, ads on a phone and the scripted driver (window.terka).
import * as loading from "./loading.js";
import { systemOf, createAds } from "./ads.js";

const canvas = document.getElementById("canvas");

// Browsers start sound only after a touch: every audio context made is kept,
// and resumed on the first touch, key or click (again after a hidden page).
const contexts = new Set();
const RealAudioContext = window.AudioContext || window.webkitAudioContext;
if (RealAudioContext) {
  window.AudioContext = window.webkitAudioContext = class extends RealAudioContext {
    constructor(...args) { super(...args); contexts.add(this); }
  };
}
// While an ad covers the page, or the page is hidden, the game is silent:
// nothing resumes it then.
let adCovers = false;
function applySound() {
  const quiet = document.hidden || adCovers;
  for (const c of contexts) {
    if (quiet) c.suspend();
    else if (c.state === "suspended") c.resume();
  }
}
for (const type of ["touchend", "pointerup", "keydown"]) {
  window.addEventListener(type, applySound, { capture: true });
}

// The keys the game plays by are the game's alone: no quick find on "/",
// no help page on F1, no scrolling on Space or the arrows. A shortcut (with
// Ctrl, Alt or the system key) stays the browser's.
const GAME_KEYS = /^(Key[A-Z]|Digit\d|Numpad\d|NumpadEnter|Space|Minus|Slash|Backspace|Enter|Arrow(Up|Down)|Page(Up|Down)|Home|End|F1)$/;
window.addEventListener("keydown", (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  if (GAME_KEYS.test(event.code)) event.preventDefault();
}, { capture: true });

// The game's side of the joins, filled in by the module once it runs.
const game = {
  back: () => false,     // the back key; false when there is no game to take it
  pause: (_hidden) => {},
};

// The phone's back gesture: one history entry (the trap) is kept on top of
// the page's own (the base), and popping it is the game's back key. The
// title's back leaves the app. A reload lands on the trap, which then becomes
// the base: `depth` counts the game's own entries behind the base, which
// leaving must pass over too.
let trapped = false;
let depth = 0;
// A trap pushed outside a touch's or key's handler: WebKit (and Chrome's
// back button) skip the entry it was pushed from, so the player's back would
// leave the page. The next touch or key pushes it anew, inside its handler.
let bare = false;
function settle() {
  const s = history.state;
  if (s && s.terka === "trap") depth = (s.depth || 0) + 1;
  else if (s && s.terka === "base") depth = s.depth || 0;
  history.replaceState({ terka: "base", depth }, "");
  trap();
}
function trap() {
  if (!trapped) {
    history.pushState({ terka: "trap", depth }, "");
    trapped = true;
    bare = !(navigator.userActivation && navigator.userActivation.isActive);
  }
}
function trapByHand() {
  if (!window.terka.ready || left) return;
  if (trapped && bare) {
    // The bare trap becomes one more of the game's own entries, and a trap
    // pushed now stands on it.
    depth += 1;
    history.replaceState({ terka: "base", depth }, "");
    trapped = false;
  }
  trap();
  bare = false;
}
for (const type of ["pointerdown", "touchstart", "keydown"]) {
  window.addEventListener(type, trapByHand, { capture: true });
}
window.addEventListener("popstate", (event) => {
  // Forward onto the trap again: no back key.
  if (event.state && event.state.terka === "trap") { trapped = true; return; }
  trapped = false;
  if (ads && ads.back()) trap();
  else if (game.back()) trap();
  else history.back();
});
// The game has ended (the back key on its title): the page goes where it came
// from. The trap is the last entry and the base the one before it; when no
// entry stands before the game's own, there is nowhere to go (the page was
// opened from the home screen), and the game goes on: false.
let left = false;
function leave() {
  const base = history.length - 2;
  if (base - depth < 1) return false;
  left = true;
  history.go(-(depth + (trapped ? 2 : 1)));
  trapped = false;
  return true;
}
// Come back to through the browser's page cache, a game that ended starts anew.
window.addEventListener("pageshow", (event) => { if (event.persisted && left) location.reload(); });

// A hidden page pauses the game and its sound.
document.addEventListener("visibilitychange", () => {
  game.pause(document.hidden);
  applySound();
});

// Store links open in a new tab that has no hold on the game's page (it is
// opened blank, let go, then sent to the link: "noopener" would hide whether
// the tab was refused). A browser that refuses a tab outside a touch's
// handler (the game opens the link frames later) gets the link in this tab.
function openLink(url) {
  const tab = window.open("", "_blank");
  if (!tab) { location.href = url; return; }
  tab.opener = null;
  tab.location.href = url;
}

// A line or button of the page's own over the game, hidden until shown.
function overlay(tag, id, text, style) {
  const e = document.createElement(tag);
  e.id = id;
  e.textContent = text;
  e.style.cssText = "position:fixed;display:none;" + style;
  document.body.appendChild(e);
  return e;
}

// Sharing a level's picture (a PNG the game painted) with a line of text,
// through the system's share sheet: the file where the browser shares files,
// else the text and the page's address. The game asks a frame or two after
// the tap that asked for it; a browser that no longer counts that tap as
// the user's gesture refuses, and a "Bagikan" button over the game then
// takes the next tap and shares within it. Without a share sheet the picture
// is downloaded. Returns 1 when the sheet (or its button) takes it, 2 when
// downloaded, 0 when neither can.
const sharePrompt = overlay("button", "share", "Bagikan",
  "left:50%;top:50%;transform:translate(-50%,-50%);z-index:3;" +
  "padding:14px 34px;border:0;border-radius:26px;background:#2e7dd7;color:#fff;font:bold 20px sans-serif;" +
  "box-shadow:0 3px 10px #0009;touch-action:manipulation");
let shareWaiting = null;
let sharePromptTimer = 0;
function hideSharePrompt() {
  shareWaiting = null;
  sharePrompt.style.display = "none";
  clearTimeout(sharePromptTimer);
}
function offerShare(data) {
  shareWaiting = data;
  sharePrompt.style.display = "block";
  clearTimeout(sharePromptTimer);
  sharePromptTimer = setTimeout(hideSharePrompt, 15000);  // not asked for any more
}
function sendShare(data, fromPrompt) {
  hideSharePrompt();
  navigator.share(data).catch((e) => {
    // Refused for want of a gesture: the button asks for one (once).
    if (e && e.name === "NotAllowedError" && !fromPrompt) offerShare(data);
  });
}
sharePrompt.addEventListener("click", () => { if (shareWaiting) sendShare(shareWaiting, true); });
function share(text, fileName, bytes) {
  const file = new File([bytes], fileName, { type: "image/png" });
  if (typeof navigator.share === "function") {
    const withFile = { files: [file], text };
    let files = false;
    try { files = Boolean(navigator.canShare && navigator.canShare(withFile)); } catch (e) { files = false; }
    const data = files ? withFile : { text, url: location.href };
    const active = !navigator.userActivation || navigator.userActivation.isActive;
    if (active) sendShare(data, false);
    else offerShare(data);
    return 1;
  }
  try {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return 2;
  } catch (e) {
    console.warn("terka: the picture could not be shared:", e);
    return 0;
  }
}

// The scripted driver: each call runs in turn, and resolves to the JSON lines
// it printed, or rejects with the driver's message for a bad line.
let module = null;
let started;
let queue = new Promise((resolve) => { started = resolve; });
let finish = null;
const SCRIPT_LIMIT = 1 << 20;  // bytes, as the driver allows
function script(text) {
  const run = queue.then(() => new Promise((resolve, reject) => {
    const bytes = new TextEncoder().encode(String(text));
    if (bytes.length > SCRIPT_LIMIT) {
      reject(new Error(`terka: the script is ${bytes.length} bytes, longer than the ${SCRIPT_LIMIT} allowed`));
      return;
    }
    finish = (ok, out) => { finish = null; ok ? resolve(out) : reject(new Error(out)); };
    if (!module.terkaScript(bytes)) {
      finish = null;
      reject(new Error("terka: no memory for the script"));
    }
  }));
  queue = run.catch(() => {});
  return run;
}

// Where the game stands: the whole viewport, less the ad strip at its bottom
// while a banner is up (the canvas's rule in index.html reads the page's
// "banner" class). The game's window hears of its new size as of a resize.
const DISPLAY = { width: 432, height: 768 };
function layout(strip) {
  document.documentElement.classList.toggle("banner", Boolean(strip));
  window.dispatchEvent(new Event("resize"));
}
// Where a point of the game's display lies on the page, in CSS pixels.
function point(x, y) {
  const r = canvas.getBoundingClientRect();
  return { x: r.left + (x * r.width) / DISPLAY.width, y: r.top + (y * r.height) / DISPLAY.height };
}

// The phone's system, handed to the game at its start; on a phone the game
// shows ads. Their notices wait until the game runs.
const system = systemOf(navigator);
const adNotices = [];
function flushAds() {
  if (!module) return;
  for (const [k, c] of adNotices.splice(0)) module.ccall("terka_ad", null, ["string", "number"], [k, c]);
}
function postAd(kind, code) {
  adNotices.push([kind, code]);
  flushAds();
}
// An ad over the page: the game is muted and takes no input, its frames go on.
function adCover(on) {
  adCovers = on;
  if (module) module._terka_hold(on ? 1 : 0);
  applySound();
}
const networkTag = document.getElementById("ad-network");
const ads = system === "desktop" ? null : createAds({
  post: postAd, cover: adCover, layout, openLink,
  network: networkTag ? JSON.parse(networkTag.textContent) : null,
});

window.terka = {
  script, openLink, leave, game, ready: false, point, system,
  // True once the files that follow the title are in the game's file system.
  laterFiles: false,
  audio: () => [...contexts].map((c) => c.state),
  // True once every change of the store has reached IndexedDB.
  stored: () => Boolean(module && module.terkaStored()),
  // True when no copy to IndexedDB is under way.
  settled: () => Boolean(module && !module.terkaBusy()),
  // For the benchmark: when the first frame was shown (ms from navigation),
  // the cost of a display frame's tick (0 mean, 1 worst, 2 start again), the wasm heap.
  readyAt: 0,
  tickCost: (which) => (module ? module._terka_tick_cost(which) : 0),
  // When the last frame that answered a tap was presented (performance.now()'s ms), or -1.
  tapAnswered: () => (module ? module._terka_tap_answered() : -1),
  heapBytes: () => (module && module.HEAP8 ? module.HEAP8.buffer.byteLength : 0),
};

// A newer build waiting: a line over the title or the map says so, and a tap
// on it switches to it. Never in a level: the line waits for those screens.
let screen = "";
let waiting = null;
let switching = false;
const update = overlay("button", "update", "Versi baru siap \u2014 ketuk untuk memuat",
  "left:50%;top:calc(env(safe-area-inset-top, 0px) + 8px);" +
  "transform:translateX(-50%);z-index:2;padding:8px 14px;border:0;border-radius:16px;" +
  "background:#eef2f7;color:#1b2433;font:15px sans-serif;box-shadow:0 2px 6px #0008;touch-action:manipulation");
function showUpdate() {
  const shown = waiting && !switching && (screen === "r_home" || screen === "r_level");
  update.style.display = shown ? "block" : "none";
}
function offered(worker) {
  if (!worker || worker === waiting || !navigator.serviceWorker.controller) return;  // a first install is no update
  waiting = worker;
  worker.addEventListener("statechange", () => {
    if (worker.state === "redundant" && waiting === worker) waiting = null;
    showUpdate();
  });
  showUpdate();
}
function watchUpdates(registration) {
  offered(registration.waiting);
  const installing = (worker) => worker && worker.addEventListener("statechange", () => {
    if (worker.state === "installed") offered(worker);
  });
  installing(registration.installing);
  registration.addEventListener("updatefound", () => installing(registration.installing));
  // A worker that finished installing before these were listening.
  setInterval(() => offered(registration.waiting), 2000);
}
// A newer build, looked for by the page itself. The browser starts the new
// worker in this page's own process, and while the game draws its frames at
// a phone's density without a GPU that start waits about a minute (held
// still, some 2 s). So the page fetches the worker's script, and when it is
// another build's and the browser has not started it within a second, the
// game holds still a moment on the title or the map while it does.
const UPDATE_HOLD_MS = 10000;
const UPDATE_FREE_MS = 1000;  // what a browser with room to start it takes
function buildOf(worker) {
  return new Promise((resolve) => {
    if (!worker) { resolve(""); return; }
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve((e.data && e.data.build) || "");
    worker.postMessage({ type: "build" }, [channel.port2]);
    setTimeout(() => resolve(""), 3000);  // a build that does not answer is older
  });
}
const { pause } = loading;
async function lookForUpdate(registration) {
  const script = await (await fetch("sw.js", { cache: "no-store" })).text();
  const next = /const BUILD = "([^"]*)"/.exec(script);
  if (!next || next[1] === (await buildOf(navigator.serviceWorker.controller))) return;
  // Resolved once the new worker runs and installs (the rest is the worker's own thread).
  const started = registration.update().then(() => true, () => true);
  if (await Promise.race([started, pause(UPDATE_FREE_MS).then(() => false)])) return;
  while (screen !== "r_home" && screen !== "r_level") {
    if (await Promise.race([started, pause(500).then(() => false)])) return;
  }
  game.pause(true);
  try {
    await Promise.race([started, pause(UPDATE_HOLD_MS)]);
  } finally {
    game.pause(document.hidden);
  }
}

// The store's last copy is done (or failed) before the page goes.
async function flushed() {
  for (let i = 0; i < 50 && module && module.terkaBusy(); i++) await pause(100);
}
async function switchBuild() {
  if (!waiting || switching) return;
  switching = true;
  showUpdate();
  await flushed();
  // Switched already (by another page of the game): this page only reloads.
  if (waiting.state !== "installed") { location.reload(); return; }
  navigator.serviceWorker.addEventListener("controllerchange", () => location.reload(), { once: true });
  waiting.postMessage({ type: "skipWaiting" });
}
update.addEventListener("click", switchBuild);

// The game loads from the network at once on a first visit (loading.js has
// asked for its files already); the service worker is registered once the
// game has all its files, and keeps the same files offline, taken from the
// browser's HTTP cache (a check with the server, not the bytes again).
// Later visits are served by it at once, and a newer build, fetched whole
// meanwhile, is played once this one's pages close. Without one (an insecure
// origin) the game only loads from the network.
const servedByWorker = "serviceWorker" in navigator && navigator.serviceWorker.controller !== null;
function register() {
  if (!("serviceWorker" in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register("sw.js").then((r) => { installAgainIfCut(r); return r; })
    .catch((e) => { console.warn("no offline cache:", e); installAgain(); return null; });
}
// A first install cut short (the network gone while it fetched) leaves no
// offline copy: it is tried again when the network comes back, or a while later.
let againPending = false;
let againWait = 30000;
function installAgain() {
  if (againPending) return;
  againPending = true;
  loading.nudged({ ms: againWait }).then(() => { againPending = false; register(); });
  againWait = Math.min(2 * againWait, 600000);
}
// Each registration watched once, however often it is registered again.
const watched = new WeakSet();
function installAgainIfCut(registration) {
  if (watched.has(registration)) return;
  watched.add(registration);
  const watch = (worker) => worker && worker.addEventListener("statechange", () => {
    if (worker.state === "redundant" && !registration.active) installAgain();
  });
  watch(registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));
}
// Served by the worker already: the game loads at once, whatever the
// browser's jobs for the worker (an update check) are still doing.
if (servedByWorker) register();

// The files that follow the title (the emoji font, the sounds), fetched once
// it is up, and fetched again after a failure (the game plays on meanwhile:
// a picture shows its emoji once they are in, and the sounds sound then).
let laterFiles = false;
async function fetchLater() {
  for (let wait = 1000; ; wait = Math.min(2 * wait, 30000)) {
    try {
      const response = await fetch("terka-later.data");
      // A build without one (a page around another program): nothing to wait for.
      if (response.status === 404) {
        if (!servedByWorker) register().then((r) => r && watchUpdates(r));
        return;
      }
      if (!response.ok) throw new Error(`terka-later.data: HTTP ${response.status}`);
      module.terkaLaterFiles(await response.arrayBuffer());
      laterFiles = true;
      window.terka.laterFiles = true;
      showLater();
      if (!servedByWorker) register().then((r) => r && watchUpdates(r));
      return;
    } catch (e) {
      console.warn("terka: the files after the title could not be loaded, trying again:", e);
      // A while, or until the network comes back.
      await loading.nudged({ ms: wait });
    }
  }
}

// A level opened before its pictures' font is in says so over the game.
const later = overlay("div", "later", "Memuat gambar\u2026",
  "left:50%;bottom:calc(max(var(--ad-strip), env(safe-area-inset-bottom, 0px)) + 10px);" +
  "transform:translateX(-50%);z-index:2;padding:6px 14px;border-radius:14px;" +
  "background:#1b2433cc;color:#eef2f7;font:15px sans-serif;pointer-events:none");
function showLater() {
  later.style.display = !laterFiles && screen && screen !== "r_home" && screen !== "r_level" ? "block" : "none";
}

// The live region a screen reader speaks from. The game's lines keep the
// picture's emoji, which are said by their Indonesian names (the Unicode
// CLDR's, taken by the build); the lines of one frame are said together.
const spoken = document.getElementById("spoken");
let emojiNames = [];
// The game does not wait for them: lines spoken before they are in wait instead.
const namesLoaded = fetch("emoji-names.json", { signal: AbortSignal.timeout(5000) }).then((r) => (r.ok ? r.json() : {})).catch(() => ({}))
  .then((table) => {
    // The longest first, so that a sequence is named before its parts.
    emojiNames = Object.entries(table).sort((a, b) => b[0].length - a[0].length);
  });
const said = [];
let saying = [];
function named(text) {
  for (const [emoji, name] of emojiNames) text = text.replaceAll(emoji, ` ${name} `);
  return text.replace(/\s+/g, " ").replace(/ ([.,:!?])/g, "$1").trim();
}
function speak(text) {
  if (!saying.length) {
    namesLoaded.then(() => {
      const line = saying.map(named).join(" ");
      saying = [];
      spoken.textContent = line;
      said.push(line);
      if (said.length > 200) said.shift();
    });
  }
  saying.push(text);
}
window.terka.spoken = () => [...said];

const files = await loading.game();
module = await files.createTerka({
  ...loading.hooks(files),
  canvas,
  terkaOs: system,
  terkaAds: (op, value) => (ads ? ads.call(op, value) : 0),
  terkaAdSound: (on) => ads && ads.sound(on),
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  // Called by the game when a script has run its last line.
  terkaScriptDone: (ok, out) => finish && finish(ok, out),
  terkaScreen: (name, ground) => {
    screen = name;
    document.body.style.background = "#" + (ground >>> 0).toString(16).padStart(6, "0");
    showUpdate(); showLater(); hideSharePrompt();
  },
  terkaShare: (text, fileName, bytes) => share(text, fileName, bytes),
  terkaSpeak: (text) => speak(text),
  terkaOpenLink: (url) => openLink(url),
  // Called by the game once its first frame is drawn.
  terkaReady: () => {
    loading.done();
    game.back = () => { module._terka_back(); return true; };
    game.pause = (hidden) => module._terka_pause(hidden ? 1 : 0);
    // A wish for less motion made while the game runs counts from then on.
    const calm = matchMedia("(prefers-reduced-motion: reduce)");
    calm.addEventListener("change", (e) => module._terka_calm(e.matches ? 1 : 0));
    window.terka.readyAt = performance.now();
    window.terka.ready = true;
    settle();
    started();
    fetchLater();
    // Playing, the page asks for a newer build, a moment after it starts
    // (not on the first visit, which has just installed the newest).
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.getRegistration().then((r) => {
        if (!r) return;
        watchUpdates(r);
        if (servedByWorker) setTimeout(() => lookForUpdate(r).catch((e) => console.warn("no update check:", e)), 2000);
      }).catch(() => {});
    }
  },
  // Called by the game when it ends: true when the page leaves.
  terkaLeave: () => leave(),
  // The game's loop has stopped: the back gesture has no game to go to.
  terkaEnded: () => { game.back = () => false; },
}).catch((e) => { loading.failed(e); return null; });
flushAds();
