// A phone's network for the benchmark: web/tools/serve.py holding to a rate
// and a round trip (Chromium's own throttling did not slow the page here),
// and a first visit measured through it: the time to the loading picture
// (the first contentful paint of index.html's loading screen) and to the
// title (window.terka.readyAt), each beside its floor, with what the server
// sent and when.
import { spawn } from "node:child_process";
import http from "node:http";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

export const NETWORKS = [
  { name: "slow 4G", kbit: 1600, rtt: 150 },
  { name: "9 Mbit/s", kbit: 9000, rtt: 60 },
  // A host that serves gzip alone.
  { name: "slow 4G, gzip", kbit: 1600, rtt: 150, encodings: "gzip" },
];

// The files the title cannot start without; the rest of a first visit (the
// icons, the manifest, the install prompt's picture) it can.
export const TITLE_FILES = ["index.html", "shell.js", "loading.js", "ads.js", "terka.js", "terka.wasm", "terka.data"];

// The server on a slowed link; `sent` collects a line for each response
// (path, encoding, bytes, and the server's seconds of request, first byte, last byte).
export async function serveNetwork(dir, { kbit, rtt, encodings }) {
  const server = spawn("python3", [path.join(root, "web/tools/serve.py"), dir, "0", "-q", "--while-stdin",
    "--rate", String(kbit), "--rtt", String(rtt), "--trace", ...(encodings ? ["--encodings", encodings] : [])],
  { stdio: ["pipe", "pipe", "inherit"] });
  const sent = [];
  const lines = readline.createInterface({ input: server.stdout });
  const url = await new Promise((resolve, reject) => {
    server.once("exit", (code) => reject(new Error(`server exited with ${code}`)));
    lines.once("line", (line) => resolve(line.match(/(http:\/\/127\.0\.0\.1:\d+\/)/)[1]));
  });
  lines.on("line", (line) => { if (line.startsWith("{")) sent.push(JSON.parse(line)); });
  return { url, sent, close: () => server.kill() };
}

// One file fetched whole on a new connection, as it is (no encoding): the
// link's rate as measured, beside the rate it was set to, and the first
// byte's wait, beside the two round trips it should be (handshake, request).
export function measureLink(url, file) {
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const req = http.get(new URL(file, url), { agent: false, headers: { "Accept-Encoding": "identity" } }, (res) => {
      const first = performance.now();
      let bytes = 0;
      res.on("data", (chunk) => { bytes += chunk.length; });
      res.on("end", () => {
        const end = performance.now();
        resolve({ kbit: (bytes * 8) / (end - first), firstByteMs: first - start, bytes });
      });
      res.on("error", reject);
    });
    req.on("error", reject);
  });
}

// A first visit on a fresh profile: the times of the page, and the server's
// lines of what it sent meanwhile, in the page's time (the navigation's
// request reaches the local server at once).
export async function firstVisit(launch, phone, network, url) {
  const s = await launch(phone);
  try {
    const from = network.sent.length;
    await s.page.goto(url, { timeout: 120000 });
    await s.page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 120000 });
    const times = await s.page.evaluate(() => ({
      paint: (performance.getEntriesByName("first-contentful-paint")[0] || {}).startTime ?? NaN,
      title: window.terka.readyAt,
    }));
    // The worker's install may still be fetching the files the title does not need.
    await s.page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const lines = network.sent.slice(from);
    const t0 = lines.length ? Math.min(...lines.map((l) => l.requested)) : 0;
    const shifted = lines.map((l) => ({ ...l, requested: (l.requested - t0) * 1000,
      first_byte: (l.first_byte - t0) * 1000, done: (l.done - t0) * 1000 }));
    return { ...times, sent: shifted };
  } finally {
    await s.context.close();
  }
}

// The file a request path names ("/" is the page).
const fileOf = (p) => p.replace(/^\//, "").replace(/\?.*$/, "") || "index.html";

// The floors: the bytes each needs (as sent in this visit, each file once)
// moved at the link's rate, after the two round trips of the first request.
export function floors(sent, { kbit, rtt }) {
  const once = new Map();
  for (const l of sent) {
    const name = fileOf(l.path);
    if (!once.has(name)) once.set(name, l.bytes);
  }
  const ms = (names) => (names.reduce((n, f) => n + (once.get(f) || 0), 0) * 8) / kbit + 2 * rtt;
  return { paint: ms(["index.html"]), title: ms(TITLE_FILES),
    titleBytes: TITLE_FILES.reduce((n, f) => n + (once.get(f) || 0), 0) };
}

// Where a visit's time went, as lines of text: each response the server
// sent, in order, and what the link carried in all.
export function breakdown(visit) {
  const out = [];
  const seen = new Set();
  let total = 0, twice = 0;
  for (const l of [...visit.sent].sort((a, b) => a.requested - b.requested)) {
    const name = fileOf(l.path);
    const again = seen.has(name);
    seen.add(name);
    total += l.bytes;
    if (again) twice += l.bytes;
    out.push(`  ${name.padEnd(26)} ${String(l.bytes).padStart(8)} B ${l.encoding.padEnd(8)} ` +
      `asked ${l.requested.toFixed(0).padStart(6)}  first byte ${l.first_byte.toFixed(0).padStart(6)}  ` +
      `done ${l.done.toFixed(0).padStart(6)} ms${l.status === 200 ? "" : `  HTTP ${l.status}`}${again ? "  (again)" : ""}`);
  }
  out.push(`  ${visit.sent.length} responses, ${total} B on the link, ${twice} B of them a second time; ` +
    `loading picture at ${visit.paint.toFixed(0)} ms, title at ${visit.title.toFixed(0)} ms`);
  return out;
}
