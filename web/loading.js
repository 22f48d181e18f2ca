// The page's first script: the loading screen (drawn by index.html before any
// script runs) and the fetching of the game. Its bar counts the bytes of
// terka.wasm and terka.data as they arrive, out of the total the build wrote
// into it; it is hidden at the game's first frame. The files are asked for as
// soon as this runs (the page's preload hints have asked already), and the
// wasm compiles while it downloads. A file that does not come is asked for
// again a few times; then the screen says so, and a tap or the network's
// return tries again.
const box = document.getElementById("loading");
const bar = document.getElementById("loaded");
const what = box.querySelector(".what");
const total = Number(box.getAttribute("aria-valuemax")) || 0;
const LOADING = what.textContent;
const FAILED = "Gagal memuat \u2014 periksa sambungan, lalu ketuk untuk mencoba lagi";
const TRIES = 3;

// Bytes counted so far, by file: a file fetched again counts from 0.
const counted = new Map();
function show() {
  let sum = 0;
  counted.forEach((n) => { sum += n; });
  box.setAttribute("aria-valuenow", String(sum));
  if (total > 0) bar.style.width = `${Math.min(100, (100 * sum) / total).toFixed(1)}%`;
}

// A file of the build, its bytes counted on the bar as they pass.
async function fetchCounted(name, type) {
  const response = await fetch(new URL(name, import.meta.url));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  counted.set(name, 0);
  const body = response.body.pipeThrough(new TransformStream({
    transform(chunk, out) {
      counted.set(name, counted.get(name) + chunk.byteLength);
      show();
      out.enqueue(chunk);
    },
  }));
  return new Response(body, { headers: { "Content-Type": type } });
}

// After the last try, the player is asked (one line for every file that
// failed); a tap, a key or the network back again tries them all again.
let asking = null;
function askAgain() {
  if (!asking) {
    what.textContent = FAILED;
    asking = nudged({ taps: true }).then(() => {
      asking = null;
      what.textContent = LOADING;
    });
  }
  return asking;
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Resolved by the first of: `ms` gone by (when given), the network back, or
// (with `taps`) a tap or a key; every listener and the timer then let go.
export function nudged({ ms = 0, taps = false } = {}) {
  return new Promise((resolve) => {
    const types = taps ? ["pointerup", "keydown"] : [];
    const go = () => {
      for (const type of types) window.removeEventListener(type, go, true);
      window.removeEventListener("online", go);
      clearTimeout(timer);
      resolve();
    };
    const timer = ms ? setTimeout(go, ms) : 0;
    for (const type of types) window.addEventListener(type, go, true);
    window.addEventListener("online", go);
  });
}

// One file until it is in: `get(n)` is its n-th try.
async function until(name, get) {
  for (let n = 0; ; n++) {
    try {
      return await get(n);
    } catch (e) {
      console.warn(`terka: ${name} could not be loaded:`, e);
      if ((n + 1) % TRIES === 0) await askAgain();
      else await pause(500 * ((n % TRIES) + 1));
    }
  }
}

const compile = (r) =>
  (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then((b) => WebAssembly.compile(b)));
// A module whose fetch failed stays failed under its address: a later try
// asks under another.
const again = (name, n) => (n ? `./${name}?try=${n}` : `./${name}`);

// The wasm compiled as it arrives; the module's imports join it later.
const compiled = until("terka.wasm", () => fetchCounted("terka.wasm", "application/wasm").then(compile));
const data = until("terka.data", () => fetchCounted("terka.data", "application/octet-stream").then((r) => r.arrayBuffer()));
const code = until("terka.js", (n) => import(again("terka.js", n)));

// Everything the game needs to start: its code, the compiled wasm, the data file's bytes.
export function game() {
  return Promise.all([code, compiled, data]).then(([js, wasm, bytes]) => ({ createTerka: js.default, wasm, bytes }));
}

// What the game's module takes to load through here.
export function hooks(files) {
  return {
    getPreloadedPackage: () => files.bytes,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(files.wasm, imports).then((instance) => receive(instance, files.wasm)).catch(failed);
      return {};
    },
  };
}

// The game could not start with the files it has: the screen says so, and a
// tap or the network's return loads the page again.
export function failed(error) {
  console.error("terka: the game could not be started:", error);
  box.hidden = false;
  what.textContent = FAILED;
  nudged({ taps: true }).then(() => location.reload());
}

// The first frame is drawn: the game's own title takes the loading screen's place.
export function done() {
  box.hidden = true;
}

// The page around the game.
until("shell.js", (n) => import(again("shell.js", n)));
