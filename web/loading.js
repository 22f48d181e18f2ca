// The loading screen (drawn by index.html before any script runs): its bar
// counts the bytes of terka.wasm and terka.data as they arrive, out of the
// total the build wrote into it. Hidden at the game's first frame.
const box = document.getElementById("loading");
const bar = document.getElementById("loaded");
const total = Number(box.getAttribute("aria-valuemax")) || 0;
let wasmBytes = 0;
let dataBytes = 0;

function show() {
  const bytes = wasmBytes + dataBytes;
  box.setAttribute("aria-valuenow", String(bytes));
  if (total > 0) bar.style.width = `${Math.min(100, (100 * bytes) / total).toFixed(1)}%`;
}

function fail(error) {
  console.error("terka: the game could not be loaded:", error);
  box.querySelector(".what").textContent = "Gagal memuat. Muat ulang halaman ini.";
}

// The wasm through a stream that counts what passes, still compiled as it arrives.
async function instantiate(imports) {
  const response = await fetch(new URL("terka.wasm", import.meta.url));
  if (!response.ok) throw new Error(`terka.wasm: HTTP ${response.status}`);
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, out) {
      wasmBytes += chunk.byteLength;
      show();
      out.enqueue(chunk);
    },
  }));
  const streamed = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
  if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(streamed, imports);
  return WebAssembly.instantiate(await streamed.arrayBuffer(), imports);
}

// What the game's module takes to report its loading here.
export function hooks() {
  return {
    // The data file's download, as the module reports it (its other
    // status lines count other things: "Please wait... (1/2)").
    setStatus(text) {
      const m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || "");
      if (m) { dataBytes = Number(m[1]); show(); }
    },
    instantiateWasm(imports, receive) {
      instantiate(imports).then((r) => receive(r.instance, r.module), fail);
      return {};
    },
  };
}

// The first frame is drawn: the game's own title takes the loading screen's place.
export function done() {
  box.hidden = true;
}
