// The same flow in each browser engine a phone may use: Chromium, Firefox
// (headless, where it has no WebGL, and in a window) and WebKit (every
// browser on an iPhone), each with its own server and a fresh profile. A
// step an engine cannot do here is skipped with the reason, not passed.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { PHONES, serve } from "./lib/browser.js";
import { ENGINES, game, bareShare, xvfb } from "./lib/engines.js";
import { decodePng } from "./lib/png.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const keyOf = (ch) => (ch === "_" ? "o_spasi" : /[0-9]/.test(ch) ? `o_key_angka_${ch}` : `o_key_${ch}`);
const LEVEL_1 = "o_nlv_111111111111";
const BACK = "the back gesture leaves a level for the map";
const LINK = "a store link opens, in a new tab or this one";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Faults known and not yet mended, by engine: the step runs and reports, as a to-do.
const TODO = {};
// TERKA_ENGINES=webkitgtk,chromium runs only those.
const only = (process.env.TERKA_ENGINES || "").split(",").filter(Boolean);
const engines = ENGINES.filter((e) => only.length === 0 || only.includes(e.name));

// The build as it is, and first in its page a script of the build's own
// origin that keeps every report of something the page's policy blocked.
let page = null;
let x = null;
before(async () => {
  page = fs.mkdtempSync(path.join(os.tmpdir(), "terka-engines-"));
  fs.cpSync(dist, page, { recursive: true });
  fs.writeFileSync(path.join(page, "blocked.js"), `window.__blocked = [];
document.addEventListener("securitypolicyviolation", (e) => window.__blocked.push(e.violatedDirective + " " + e.blockedURI));`);
  const index = path.join(page, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>\n", "<head>\n<script src=\"blocked.js\"></script>\n"));
  execFileSync("python3", [path.join(root, "web/tools/finish.py"), page, path.join(root, "web/sw.js")]);
  if (engines.some((e) => e.display)) x = await xvfb();
});
after(() => {
  if (x) x.close();
  fs.rmSync(page, { recursive: true, force: true });
});

const timings = [];
after(() => {
  console.log("engine             whole flow   first frame (readyAt)");
  for (const t of timings) console.log(`${t.name.padEnd(18)} ${`${t.seconds.toFixed(1)} s`.padStart(10)}   ${t.readyAt}`);
});

for (const engine of engines.map((e) => ({ ...e, todo: TODO[e.name] }))) {
  test(`${engine.name}: first frame, title, map, level 1 by taps, check, reload, offline, back, store link`, async (t) => {
    const started = Date.now();
    const server = await serve(page);
    let serving = true;
    const session = await engine.start({ phone: PHONES[0], display: x && x.display, userAgent: engine.userAgent });
    const g = game(session);
    let failed = false;
    let readyAt = "-";
    // The steps build on each other: after a failed one, the rest cannot pass.
    const step = (name, body) => t.test(name, { todo: engine.todo && engine.todo[name] }, async (st) => {
      if (failed) throw new Error("an earlier step failed");
      try { await body(st); } catch (e) { failed = true; throw e; }
    });
    try {
      if (engine.limits) t.diagnostic(`${engine.name} here: ${engine.limits}`);

      await step("first frame: the whole game area drawn, the loading screen gone", async () => {
        await session.goto(server.url);
        await g.ready();
        readyAt = `${Math.round(await session.run(() => window.terka.readyAt))} ms`;
        await g.until((s) => s.screen === "r_home" && s.frame > 20, "the title");
        const loading = await session.run(() => document.getElementById("loading").getBoundingClientRect().height);
        assert.equal(loading, 0, "the loading screen is hidden at the first frame");
        const rect = await g.canvas();
        const bare = bareShare(decodePng(await session.screenshot()), rect);
        assert.ok(bare < 0.01, `${(bare * 100).toFixed(1)}% of the game area shows the bare page`);
      });

      await step("the page's content security policy holds and blocks nothing the game needs", async () => {
        assert.deepEqual(await session.run(() => window.__blocked), [], "nothing was blocked while loading");
        // An inline script, as an injected one would be, is refused and reported.
        const refused = await session.run(() => new Promise((resolve) => {
          document.addEventListener("securitypolicyviolation", (e) => resolve(e.violatedDirective), { once: true });
          const s = document.createElement("script");
          s.textContent = "window.__ran = true";
          document.head.append(s);
          setTimeout(() => resolve(window.__ran ? "ran" : "no report"), 2000);
        }));
        assert.match(refused, /^script-src/);
      });

      await step("title to map by a tap on MULAI", async () => {
        await g.tapEntity("o_mulai");
        await g.until((s) => s.screen === "r_level", "the map");
      });

      await step("on a phone the map has its banner, under the game, which keeps its shape", async () => {
        assert.equal((await g.state()).os, engine.system, "the page told the game its phone's system");
        await g.waitFor(() => { const e = document.getElementById("ad-strip"); return e && !e.hidden; }, "the banner");
        const strip = await g.strip();
        const rect = await g.canvas();
        assert.ok(Math.abs(strip.bottom - rect.viewport.height) < 1 && strip.height >= 50, `the strip: ${JSON.stringify(strip)}`);
        assert.ok(rect.top + rect.height <= strip.top + 0.5, `the game above the strip: ${JSON.stringify({ rect, strip })}`);
        assert.ok(Math.abs(rect.width / rect.height - 432 / 768) < 0.01, "the game keeps its shape");
        const ops = (await g.script("log")).filter((l) => l.kind === "ad").map((l) => l.op);
        assert.ok(ops.includes("show_banner"), `the map asks for the banner: ${ops}`);
      });

      let answer = "";
      await step("level 1 typed by taps", async () => {
        await g.tapEntity(LEVEL_1);
        const level = await g.until((s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
        answer = level.jawaban;
        for (const ch of answer) await g.tapEntity(keyOf(ch));
        await g.until((s) => s.isi === answer, `the answer ${answer} typed`);
      });

      await step("check: level 2 opens", async () => {
        await g.tapEntity((type) => type.startsWith("o_cek_"));
        const s = await g.until((s) => s.high === 2, "level 2 open");
        assert.equal(s.skor, 2);
      });

      await step("reload keeps the progress", async () => {
        await g.waitFor(() => window.terka.stored(), "the progress stored");
        await session.reload();
        await g.ready();
        assert.equal((await g.state()).high, 2);
      });

      await step("offline: reload with the server stopped", async (st) => {
        const worker = await session.run(() => "serviceWorker" in navigator &&
          Promise.race([navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null),
            new Promise((resolve) => setTimeout(() => resolve(false), 10000))]));
        if (!worker) {
          st.skip("no service worker controls the page in this browser here");
          return;
        }
        server.close();
        serving = false;
        await session.reload();
        await g.ready();
        const s = await g.state();
        assert.equal(s.screen, "r_home");
        assert.equal(s.high, 2, "the progress is there offline too");
      });

      await step(BACK, async () => {
        await g.until((s) => s.screen === "r_home" && s.frame > 20, "the title");
        await g.tapEntity("o_mulai");
        await g.until((s) => s.screen === "r_level", "the map");
        await g.tapEntity(LEVEL_1);
        await g.until((s) => s.screen === "r_soal", "level 1");
        await session.back();
        await g.until((s) => s.screen === "r_level", "the map after the back gesture");
      });

      // The game opens a store link frames after the tap, outside the touch's
      // handler, where a browser may refuse a new tab (Safari does): the link
      // opens in a tab with no hold on the game, or else in this one.
      await step(LINK, async (st) => {
        await session.back();
        await g.until((s) => s.screen === "r_home" && s.frame > 20, "the title");
        await session.run(() => {
          const real = window.open;
          window.linkTabs = [];
          window.open = (...a) => {
            const tab = real.apply(window, a);
            window.linkTabs.push(tab ? "tab" : "refused");
            return tab;
          };
        });
        await g.tapEntity("o_nilai");
        let how = "";
        for (let i = 0; i < 100 && !how; i++) {
          await sleep(100);
          const url = await Promise.resolve().then(() => session.url()).catch(() => "");
          if (url.startsWith("https://play.google.com/")) how = "this tab";
          else if (url.startsWith(server.url)) {
            // Null from a page already on its way to the store (this tab).
            const tabs = await session.run(() => window.linkTabs).catch(() => null);
            if (tabs && tabs.includes("tab")) how = "a new tab";
          }
        }
        assert.ok(how, "the store link opened");
        st.diagnostic(`${engine.name}: the store link opened in ${how}`);
      });
    } finally {
      await session.close();
      if (serving) server.close();
      const seconds = (Date.now() - started) / 1000;
      timings.push({ name: engine.name, seconds, readyAt });
      t.diagnostic(`${engine.name}: ${seconds.toFixed(1)} s, first frame at ${readyAt}`);
    }
  });
}
