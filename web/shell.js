// The page around the game: starts the wasm module on the canvas and joins the
// game to the browser: the back gesture, a hidden page, sound, links, the
// offline cache and the scripted driver (window.terka).
import * as loading from "./loading.js";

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
function unlockAudio() {
  for (const c of contexts) if (c.state === "suspended") c.resume();
}
for (const type of ["touchend", "pointerup", "keydown"]) {
  window.addEventListener(type, unlockAudio, { capture: true });
}

// The game's side of the joins, filled in by the module once it runs.
const game = {
  back: () => false,     // the back key; false when there is no game to take it
  pause: (_hidden) => {},
};

// The phone's back gesture: one history entry is kept on top of the page, and
// popping it is the game's back key. The title's back leaves the app.
let trapped = false;
function trap() {
  if (!trapped) { history.pushState({ terka: true }, ""); trapped = true; }
}
window.addEventListener("popstate", () => {
  trapped = false;
  if (game.back()) trap();
  else history.back();
});
// The game has ended (the back key on its title): the page goes where it came from.
let left = false;
function leave() {
  left = true;
  if (trapped) { trapped = false; history.go(-2); } else history.back();
}
// Come back to through the browser's page cache, a game that ended starts anew.
window.addEventListener("pageshow", (event) => { if (event.persisted && left) location.reload(); });

// A hidden page pauses the game and its sound.
document.addEventListener("visibilitychange", () => {
  game.pause(document.hidden);
  for (const c of contexts) {
    if (document.hidden) c.suspend();
    else if (c.state === "suspended") c.resume();
  }
});

// Store links open in a new tab, the game stays where it is.
function openLink(url) {
  window.open(url, "_blank", "noopener");
}

// The scripted driver: each call runs in turn, and resolves to the JSON lines
// it printed, or rejects with the driver's message for a bad line.
let module = null;
let started;
let queue = new Promise((resolve) => { started = resolve; });
let finish = null;
function script(text) {
  const run = queue.then(() => new Promise((resolve, reject) => {
    finish = (ok, out) => { finish = null; ok ? resolve(out) : reject(new Error(out)); };
    module.ccall("terka_script", null, ["string"], [String(text)]);
  }));
  queue = run.catch(() => {});
  return run;
}

window.terka = {
  script, openLink, leave, game, ready: false,
  audio: () => [...contexts].map((c) => c.state),
  // True once every change of the store has reached IndexedDB.
  stored: () => Boolean(module && module.terkaStored()),
  // For the benchmark: when the first frame was shown (ms from navigation),
  // the cost of a display frame's tick (0 mean, 1 worst, 2 start again), the wasm heap.
  readyAt: 0,
  tickCost: (which) => (module ? module._terka_tick_cost(which) : 0),
  heapBytes: () => (module && module.HEAP8 ? module.HEAP8.buffer.byteLength : 0),
};

function failed(message) {
  const box = document.getElementById("failed");
  box.textContent = message;
  box.style.display = "grid";
  canvas.style.display = "none";
}

// The first visit lets the service worker fetch the build into its cache and
// loads the game from there; later visits are served by it at once, and a
// newer build, fetched whole meanwhile, is played once this one's pages close. Without
// one (an insecure origin) the game loads straight from the network.
async function cached() {
  if (!("serviceWorker" in navigator)) return;
  try {
    // Served by the worker already: the game loads at once, whatever the
    // browser's jobs for the worker (an update check) are still doing.
    if (navigator.serviceWorker.controller) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline cache:", e));
      return;
    }
    const registration = await navigator.serviceWorker.register("sw.js");
    const worker = registration.installing || registration.waiting || registration.active;
    if (!worker) return;
    await new Promise((resolve) => {
      const settled = () => ["activated", "redundant"].includes(worker.state) && resolve();
      worker.addEventListener("statechange", settled);
      settled();
    });
    if (worker.state === "activated" && !navigator.serviceWorker.controller) {
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
        setTimeout(resolve, 1000);
      });
    }
  } catch (e) {
    console.warn("no offline cache:", e);
  }
}

await cached();
const { default: createTerka } = await import("./terka.js");
module = await createTerka({
  ...loading.hooks(),
  canvas,
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  // Called by the game when a script has run its last line.
  terkaScriptDone: (ok, out) => finish && finish(ok, out),
  // Called by the game once its first frame is drawn.
  terkaReady: () => {
    loading.done();
    game.back = () => { module._terka_back(); return true; };
    game.pause = (hidden) => module._terka_pause(hidden ? 1 : 0);
    window.terka.readyAt = performance.now();
    window.terka.ready = true;
    trap();
    started();
    // Playing, the page asks for a newer build.
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {});
    }
  },
  // Called by the game when it ends.
  terkaLeave: () => leave(),
}).catch((e) => { failed(String(e)); throw e; });
