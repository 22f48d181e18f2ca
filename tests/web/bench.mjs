// The web build's figures for the benchmark table, in the machine's headless
// Chromium on a 3x phone profile: the bytes of a first visit, the time from
// navigation to the first game frame (cold: a fresh profile; warm: a reload
// from the offline cache), the cost of a display frame's tick on each kind
// of screen, and the page's memory; then first visits on two phone networks
// (lib/network.js). Not a test: it prints what it measures.
//   node bench.mjs [DIST]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { NETWORKS, serveNetwork, measureLink, firstVisit, floors, breakdown } from "./lib/network.js";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
// The browser drivers come from the lockfile, as run.sh installs them: once,
// and again when the lockfile is newer than what is installed.
const installed = path.join(here, "node_modules/.package-lock.json");
const lock = path.join(here, "package-lock.json");
if (!fs.existsSync(installed) || fs.statSync(lock).mtimeMs > fs.statSync(installed).mtimeMs) {
  execFileSync("npm", ["ci", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: here, stdio: "inherit" });
}
const browser = await import("./lib/browser.js");
const { PHONES, serve, launch, open, script, until } = browser;
const { updateWait } = await import("./lib/update.js");

const dist = process.argv[2] || path.join(root, "build-web/dist");
const rows = [];
const row = (what, value, unit, note = "") => rows.push([what, value, unit, note]);

const sizes = execFileSync("python3", [path.join(root, "web/tools/sizes.py"), dist]).toString();
const total = sizes.match(/first visit\s+(\d+) bytes\s+(\d+) gzip\s+(\d+) br/);
row("first visit, gzip", (total[2] / 1e6).toFixed(2), "MB", "budget 2 MB");
row("first visit, brotli", (total[3] / 1e6).toFixed(2), "MB", "the precompressed files as served");
row("first visit, raw", (total[1] / 1e6).toFixed(2), "MB");

const server = await serve(dist);
const phone = PHONES[0];
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  const cold = [], warm = [];
  for (let i = 0; i < 3; i++) {
    const s = await launch(phone);
    try {
      await open(s.page, server.url);
      cold.push(await s.page.evaluate(() => window.terka.readyAt));
      for (let j = 0; j < 2; j++) {
        await s.page.reload();
        await s.page.waitForFunction(() => window.terka && window.terka.ready);
        warm.push(await s.page.evaluate(() => window.terka.readyAt));
      }
    } finally {
      await s.context.close();
    }
  }
  row("navigation to first frame, cold", median(cold).toFixed(0), "ms", "fresh profile, local server, median of 3");
  row("navigation to first frame, warm", median(warm).toFixed(0), "ms", "from the offline cache, median of 6");

  const s = await launch(phone);
  try {
    const { page } = s;
    await open(page, server.url);
    const cost = async (where) => {
      await page.evaluate(() => window.terka.tickCost(2));
      await page.waitForTimeout(3000);
      const [mean, worst, n] = await page.evaluate(() => [0, 1, 2].map((w) => window.terka.tickCost(w)));
      row(`tick at 3x, ${where}`, mean.toFixed(2), "ms", `worst ${worst.toFixed(1)} ms over ${n} display frames`);
    };
    await until(page, (st) => st.frame > 30, "the title");
    await cost("title");
    await script(page, "tap_entity o_mulai\nframes 30");
    await cost("map");
    await script(page, "tap_entity o_nlv_111111111111\nframes 40");
    await cost("level 1");
    const m = await s.context.newCDPSession(page);
    await m.send("Performance.enable");
    const { metrics } = await m.send("Performance.getMetrics");
    const js = metrics.find((x) => x.name === "JSHeapUsedSize");
    row("wasm heap", ((await page.evaluate(() => window.terka.heapBytes())) / 1e6).toFixed(1), "MB");
    if (js) row("JS heap used", (js.value / 1e6).toFixed(1), "MB");
  } finally {
    await s.context.close();
  }
  for (const p of [phone, { ...phone, name: "390x844@1", deviceScaleFactor: 1 }]) {
    const ms = await updateWait(browser, dist, p);
    row(`new build waiting, ${p.deviceScaleFactor}x`, (ms / 1000).toFixed(1), "s",
      "from the first frame of a page playing the old build; the page looks 2 s in");
  }
} finally {
  server.close();
}
const details = await networkRows();
for (const [what, value, unit, note] of rows) console.log(`${what.padEnd(34)} ${String(value).padStart(8)} ${unit.padEnd(3)} ${note}`);
for (const line of details) console.log(line);
// TERKA_BENCH_JSON=FILE: the figures also as {figure: value}, for scripts/bench.
if (process.env.TERKA_BENCH_JSON) {
  fs.writeFileSync(process.env.TERKA_BENCH_JSON, JSON.stringify(Object.fromEntries(rows.map(([w, v]) => [w, Number(v)]))));
}

// A first visit on each phone network (web/tools/serve.py slowed): the link
// as measured beside its setting, the loading picture and the title each
// beside its floor (median of 3); returns the lines of where a slow-4G
// visit's time went.
async function networkRows() {
  const details = [];
  for (const net of NETWORKS) {
    const server = await serveNetwork(dist, net);
    try {
      const link = await measureLink(server.url, "terka.js");
      row(`${net.name}: link rate as measured`, link.kbit.toFixed(0), "kbit/s",
        `set ${net.kbit}; first byte after ${link.firstByteMs.toFixed(0)} ms (set 2 x ${net.rtt})`);
      const visits = [];
      for (let i = 0; i < 3; i++) visits.push(await firstVisit(launch, phone, server, server.url));
      const byTitle = [...visits].sort((a, b) => a.title - b.title);
      const mid = byTitle[1];
      const floor = floors(mid.sent, net);
      const paint = median(visits.map((v) => v.paint));
      row(`${net.name}: loading picture`, paint.toFixed(0), "ms",
        `floor ${floor.paint.toFixed(0)} ms, ${(paint / floor.paint).toFixed(1)}x; first visit, median of 3`);
      row(`${net.name}: loading picture floor`, floor.paint.toFixed(0), "ms", "index.html at the rate, after 2 round trips");
      row(`${net.name}: title`, mid.title.toFixed(0), "ms",
        `floor ${floor.title.toFixed(0)} ms, ${(mid.title / floor.title).toFixed(1)}x; first visit, median of 3`);
      row(`${net.name}: title floor`, floor.title.toFixed(0), "ms",
        `its ${floor.titleBytes} B at the rate, after 2 round trips`);
      details.push(`${net.name} (${net.kbit} kbit/s, ${net.rtt} ms), the median first visit as the server sent it:`,
        ...breakdown(mid));
    } finally {
      server.close();
    }
  }
  return details;
}
