// Where a slowed phone's main thread spends its time: a CPU profile of the
// game in the machine's Chromium, its self time summed by function, for one
// of a few moments (the warm start, level 1 opened from the map, the hint
// board opened, the title's frames). Not a test: it prints what it measures.
//   node profile.mjs WHAT [webgl|readback] [DIST]     WHAT: warm, level, hint, title
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve, launch, open, script, until } = await import("./lib/browser.js");
const { LOW_END, NO_WEBGL, WATCH, slowDown, gameTap, entityPoint } = await import("./lib/slow.js");

const [what = "warm", gl = "", distArg] = process.argv.slice(2);
const dist = distArg || path.join(here, "../../build-web/dist");
const server = await serve(dist);
// "webgl": composited on the GPU, as a phone with one; "readback": in software.
const s = await launch(LOW_END, undefined, { args: gl ? [] : NO_WEBGL, gpu: gl === "webgl" });
// CONSOLE=1: the page's console lines too, with the time they came.
if (process.env.CONSOLE) s.page.on("console", (m) => console.log(`console ${Date.now() % 100000} ${m.text()}`));
try {
  await s.context.addInitScript(WATCH);
  await open(s.page, server.url);
  const cdp = await s.context.newCDPSession(s.page);
  await until(s.page, (st) => st.frame > 30, "the title");
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  let act;
  if (what === "warm") {
    const mulai = await entityPoint(s.page, "o_mulai");
    await s.page.waitForFunction(() => window.terka.laterFiles && navigator.serviceWorker.controller, null, { timeout: 60000 });
    await slowDown(cdp, 4);
    await s.page.reload();
    await s.page.waitForFunction(() => window.__firstFrame > 0, null, { timeout: 60000, polling: "raf" });
    await cdp.send("Profiler.start");
    act = async () => { await gameTap(s.page, cdp, mulai); await s.page.waitForTimeout(5000); };
  } else {
    if (what !== "title") await script(s.page, "tap_entity o_mulai\nframes 30");
    if (what === "hint") await script(s.page, "tap_entity o_nlv_111111111111\nframes 30");
    await slowDown(cdp, 4);
    await s.page.waitForTimeout(Number(process.env.IDLE_MS || 3000));  // the player looks a moment
    const target = what === "level" ? "o_nlv_111111111111" : what === "hint" ? "o_petunjuk_A" : null;
    const p = target && (await entityPoint(s.page, target));
    await cdp.send("Profiler.start");
    act = async () => { if (p) await gameTap(s.page, cdp, p); await s.page.waitForTimeout(p ? 1500 : 3000); };
  }
  await act();
  const { profile } = await cdp.send("Profiler.stop");
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const dt = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    const name = n.callFrame.functionName || `(${n.callFrame.url.split("/").pop() || "program"})`;
    self.set(name, (self.get(name) || 0) + (dt[i] || 0) / 1000);
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`${what} ${gl || "no WebGL"}: ${total.toFixed(0)} ms sampled`);
  for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 30))
    console.log(`${ms.toFixed(1).padStart(8)} ms ${(ms / total * 100).toFixed(1).padStart(5)} %  ${name}`);
} finally {
  await s.context.close();
  server.close();
}
