// The loading screen (drawn by index.html before any script runs): its bar
// counts the bytes of terka.wasm and terka.data as they arrive, out of the
// total the build wrote into it. Hidden at the game's first frame.
// Both files are asked for as soon as this runs (the page's preload hints
// have asked already), and the wasm compiles while it downloads.
const box = document.getElementById("loading");
const bar = document.getElementById("loaded");
const total = Number(box.getAttribute("aria-valuemax")) || 0;
let counted = 0;

function show() {
  box.setAttribute("aria-valuenow", String(counted));
  if (total > 0) bar.style.width = `${Math.min(100, (100 * counted) / total).toFixed(1)}%`;
}

function fail(error) {
  console.error("terka: the game could not be loaded:", error);
  box.querySelector(".what").textContent = "Gagal memuat. Muat ulang halaman ini.";
}

// A file of the build, its bytes counted on the bar as they pass.
async function fetchCounted(name, type) {
  const response = await fetch(new URL(name, import.meta.url));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = response.body.pipeThrough(new TransformStream({
    transform(chunk, out) {
      counted += chunk.byteLength;
      show();
      out.enqueue(chunk);
    },
  }));
  return new Response(body, { headers: { "Content-Type": type } });
}

// The wasm compiled as it arrives; the module's imports join it later.
const compiled = fetchCounted("terka.wasm", "application/wasm").then((r) =>
  (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then((b) => WebAssembly.compile(b))));
const data = fetchCounted("terka.data", "application/octet-stream").then((r) => r.arrayBuffer());
compiled.catch(fail);
data.catch(fail);

// The data file's bytes, once they are all in (the module takes them at its start).
export function ready() {
  return data;
}

// What the game's module takes to load through here.
export function hooks(dataBytes) {
  return {
    getPreloadedPackage: () => dataBytes,
    instantiateWasm(imports, receive) {
      compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m))).catch(fail);
      return {};
    },
  };
}

// The first frame is drawn: the game's own title takes the loading screen's place.
export function done() {
  box.hidden = true;
}
