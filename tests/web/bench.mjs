// The web build's figures for the benchmark table, in the machine's headless
// Chromium on a 3x phone profile: the bytes of a first visit, the time from
// navigation to the first game frame (cold: a fresh profile; warm: a reload
// from the offline cache), the cost of a display frame's tick on each kind
// of screen, and the page's memory; then first visits on two phone networks
// (lib/network.js). Not a test: it prints what it measures.
//   node bench.mjs [DIST]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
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
const slow = await import("./lib/slow.js");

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
if (process.env.TERKA_BENCH_SLOW !== "0") await lowEndRows();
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

// A low-end phone: the CPU slowed 4 and 6 times, without WebGL (the
// software renderer a blocklisted GPU gets) and with it. Each screen's
// display frames, a typed letter from the finger's lift to its frame, the
// first openings of level 1 and of the hint board after the player idled a
// moment before them, and a warm start tapped at its first frame; each
// beside the bare page in the same run.
async function lowEndRows() {
  const { LOW_END, NO_WEBGL, WATCH, slowDown, frames, gameTap, entityPoint, floorAt, longestAround } = slow;
  const rates = [4, 6];
  const server = await serve(dist);
  const put = (what, v, unit, note) => row(what, v.toFixed(unit === "%" ? 0 : 1), unit, note);
  const framesRow = (where, rate, f) => {
    put(`x${rate} no WebGL: ${where}, mean frame`, f.mean, "ms", `worst ${f.worst.toFixed(0)} ms`);
    put(`x${rate} no WebGL: ${where}, over 20 ms`, f.over * 100, "%", "of display frames");
  };
  // WebGL as a phone with a GPU runs it, its canvas composited on the GPU;
  // `readBack`: composited in software, as a desktop whose GPU is refused.
  const start = async (webgl, readBack = false) => {
    const s = await launch(LOW_END, undefined, { args: webgl ? [] : NO_WEBGL, gpu: webgl && !readBack });
    await s.context.addInitScript(WATCH);
    await open(s.page, server.url);
    return { ...s, cdp: await s.context.newCDPSession(s.page) };
  };
  // A tap timed must have done what it was for: a figure of a tap that
  // missed (a layout the bench did not know) would say nothing.
  const hit = async (page, did, what, ask = "state\nentities") => {
    if (!did(await script(page, ask))) throw new Error(`bench: ${what}`);
  };
  const frameAt = async (s, where, rate) => {
    await slowDown(s.cdp, rate);
    await s.page.waitForTimeout(1000);
    framesRow(where, rate, await frames(s.page));
  };
  try {
    // The floors.
    {
      const s = await launch(LOW_END, undefined, { args: NO_WEBGL });
      try {
        for (const rate of rates) {
          const f = await floorAt(s.context, rate);
          put(`x${rate} floor: mean frame`, f.mean, "ms", "bare page, a canvas cleared each frame");
          put(`x${rate} floor: over 20 ms`, f.over * 100, "%");
          put(`x${rate} floor: tap to pixels`, f.tap, "ms", "median of 5");
        }
      } finally {
        await s.context.close();
      }
    }
    for (const webgl of [false, true]) {
      const tag = webgl ? "WebGL" : "no WebGL";
      const s = await start(webgl);
      try {
        await until(s.page, (st) => st.frame > 30, "the title");
        if (!webgl) for (const rate of rates) await frameAt(s, "title", rate);
        await slowDown(s.cdp, 1);
        await script(s.page, "tap_entity o_mulai\nframes 30");
        if (!webgl) for (const rate of rates) await frameAt(s, "map", rate);
        // Level 1 from the map, after the player looked at it a moment.
        await slowDown(s.cdp, 4);
        const level = await entityPoint(s.page, "o_nlv_111111111111");
        await s.page.waitForTimeout(3000);
        let m = await longestAround(s.page, () => gameTap(s.page, s.cdp, level));
        await hit(s.page, (l) => l.some((e) => e.kind === "state" && e.screen !== "r_level"), "level 1 did not open");
        put(`x4 ${tag}: first opening of level 1`, m.out, "ms", `lift to its frame; longest frame ${m.longest.toFixed(0)} ms`);
        await s.page.waitForTimeout(3000);
        if (!webgl) {
          for (const rate of rates) await frameAt(s, "level 1", rate);
          await slowDown(s.cdp, 4);
          const key = await entityPoint(s.page, "o_key_R");
          const lifts = [];
          for (let i = 0; i < 5; i++) {
            lifts.push(await gameTap(s.page, s.cdp, key));
            await s.page.waitForTimeout(400);
          }
          await hit(s.page, (l) => l.some((e) => e.kind === "state" && e.isi.length >= 5), "the key typed nothing");
          put("x4 no WebGL: typed letter, tap to pixels", slow.median(lifts), "ms", "lift to the frame that shows it, median of 5");
          await script(s.page, "type <<<<<");
          await s.page.waitForTimeout(2000);
        }
        const hint = await entityPoint(s.page, "o_petunjuk_A");
        m = await longestAround(s.page, () => gameTap(s.page, s.cdp, hint));
        await hit(s.page, (l) => l.some((e) => e.kind === "entity" && e.type === "o_tutup"), "the hint board did not open");
        put(`x4 ${tag}: first opening of the hint board`, m.out, "ms", `lift to its frame; longest frame ${m.longest.toFixed(0)} ms`);
        if (!webgl) for (const rate of rates) await frameAt(s, "hint board", rate);
      } finally {
        await s.context.close();
      }
    }
    // A moving picture (level 97), reached by the playthrough's first 96 levels.
    const bench = path.join(root, "build/terka_bench");
    if (fs.existsSync(bench)) {
      const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "terka-play-")), "play.txt");
      execFileSync(bench, ["--write-playthrough", file]);
      const to97 = fs.readFileSync(file, "utf8").split("\n").slice(0, 291).join("\n") + "\nframes 30\n";
      const s = await start(false);
      try {
        await script(s.page, to97);
        const st = await slow.state(s.page);
        if (st.skor !== 97) throw new Error(`the playthrough reached level ${st.skor}, not 97`);
        for (const rate of rates) await frameAt(s, "motion 97", rate);
      } finally {
        await s.context.close();
      }
    }
    // A warm start: a reload from the offline cache at x4, the sound switch
    // tapped at the first display frame after the game's first frame. Also
    // with WebGL read back each frame: no phone's way, a figure to compare.
    for (const [webgl, readBack] of [[false, false], [true, false], [true, true]]) {
      const tag = readBack ? "WebGL read back" : webgl ? "WebGL" : "no WebGL";
      const s = await start(webgl, readBack);
      try {
        const sound = await entityPoint(s.page, "o_suara");
        await s.page.waitForFunction(() => window.terka.laterFiles && navigator.serviceWorker.controller, null, { timeout: 60000 });
        await s.page.waitForTimeout(1000);
        await slowDown(s.cdp, 4);
        await s.page.reload();
        await s.page.waitForFunction(() => window.__firstFrame > 0, null, { timeout: 60000, polling: "raf" });
        const drawn = await gameTap(s.page, s.cdp, sound);
        await s.page.waitForTimeout(6000);
        await hit(s.page, (l) => l.some((e) => e.kind === "store" && e.file === "suara.ini"), "the sound switch was not switched", "log");
        const [first, long] = await s.page.evaluate(() => [window.__firstFrame, window.__long]);
        const after = long.filter(([t]) => t >= first).map(([, d]) => d);
        put(`x4 ${tag}: warm start, a tap at the first frame`, drawn, "ms", "lift to the frame that answers it");
        put(`x4 ${tag}: warm start, longest task after`, Math.max(0, ...after), "ms", `${after.length} tasks over 50 ms in 6 s`);
      } finally {
        await s.context.close();
      }
    }
  } finally {
    server.close();
  }
}
