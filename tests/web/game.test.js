// The game's web build in headless Chromium on phone profiles, played with
// real touch: the page's joins (back gesture, hidden page, storage, offline
// cache) and the driver it exposes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { serveBuild, DISPLAY, PHONES, serve, launch, open, script, state, until, tap, tapEntity, press, drag, reloadOffline }
  from "./lib/browser.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const terka = process.env.TERKA_BINARY || path.join(root, "build/terka");
const server = serveBuild(dist);

// The key that types a character of an answer, as the driver's `type` names it.
const keyOf = (ch) => (ch === "_" ? "o_spasi" : /[0-9]/.test(ch) ? `o_key_angka_${ch}` : `o_key_${ch}`);
const LEVEL_1 = "o_nlv_111111111111";

async function toMap(session) {
  await until(session.page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
  await tapEntity(session, "o_mulai");
  return until(session.page, (s) => s.screen === "r_level", "the map");
}

async function solveLevel1(session) {
  await tapEntity(session, LEVEL_1);
  const level = await until(session.page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
  for (const ch of level.jawaban) await tapEntity(session, keyOf(ch));
  await until(session.page, (s) => s.isi === level.jawaban, `the answer ${level.jawaban} typed`);
  await tapEntity(session, (t) => t.startsWith("o_cek_"));
  return until(session.page, (s) => s.high === 2, "level 2 open");
}

for (const phone of PHONES) {
  test(`played by touch on ${phone.name}: title, map dragged, level 1 typed and checked, progress kept`, async () => {
    const session = await launch(phone);
    const { page } = session;
    try {
      await open(page, server.url);
      // Drawn at the device's pixels: the canvas holds the letterboxed display at its pixel ratio.
      const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
      });
      const fit = Math.min(phone.viewport.width / DISPLAY.width, phone.viewport.height / DISPLAY.height);
      assert.ok(Math.abs(canvas.cssW - DISPLAY.width * fit) < 1 && Math.abs(canvas.cssH - DISPLAY.height * fit) < 1,
        `the display fills the viewport's narrow side: ${JSON.stringify(canvas)}`);
      assert.ok(Math.abs(canvas.w - canvas.cssW * phone.deviceScaleFactor) <= 2, `sharp: ${JSON.stringify(canvas)}`);

      await toMap(session);
      await drag(session, { x: 216, y: 620 }, { x: 216, y: 250 });
      const scrolled = await until(page, (s) => s.view_top > 100, "the map scrolled by the drag");
      await drag(session, { x: 216, y: 200 }, { x: 216, y: 700 });
      await until(page, (s) => s.view_top === 0, "the map back at its top");
      assert.equal(scrolled.screen, "r_level");

      const solved = await solveLevel1(session);
      assert.equal(solved.skor, 2, "level 2 is played next");
      const log = await script(page, "log");
      assert.ok(log.some((l) => l.kind === "store"), "the progress is written to the store");

      await page.waitForFunction(() => window.terka.stored());
      await page.reload();
      await page.waitForFunction(() => window.terka && window.terka.ready);
      const back = await state(page);
      assert.equal(back.high, 2, "level 2 is still open after a reload");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

test("the back gesture is the game's back key: a level goes back to the map, the title leaves the page", async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await toMap(session);
    await tapEntity(session, LEVEL_1);
    await until(page, (s) => s.screen === "r_soal", "level 1");
    await page.evaluate(() => history.back());
    await until(page, (s) => s.screen === "r_level", "the map after the back gesture");
    assert.equal(page.url(), server.url);
    await page.evaluate(() => history.back());
    await until(page, (s) => s.screen === "r_home", "the title after the back gesture");
    await page.evaluate(() => history.back());
    await page.waitForURL("about:blank");
  } finally {
    await session.context.close();
  }
});

test("a hidden page holds the game and its sound; shown again, it goes on", async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await tap(session, 216, 100);  // the first touch lets sound start
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(200);
    const held = await state(page);
    await page.waitForTimeout(600);
    assert.equal((await state(page)).frame, held.frame, "no frame runs while hidden");
    assert.deepEqual(await page.evaluate(() => window.terka.audio()), ["suspended"]);
    await setHidden(false);
    await until(page, (s) => s.frame > held.frame + 5, "frames again once shown");
    // Shown again, the game does not make up the hidden time.
    assert.ok((await state(page)).frame < held.frame + 30);
  } finally {
    await session.context.close();
  }
});

test("a blocking message is a box the game draws: it holds the game until a tap closes it", async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await toMap(session);
    // Level 1 held down long shows its blocking message.
    const lines = await script(page, `entities ${LEVEL_1}`);
    const e = lines[0];
    const at = { x: (e.left + e.right) / 2, y: (e.top + e.bottom) / 2 };
    const start = await state(page);
    const release = await press(session, at.x, at.y);
    await until(page, (s) => s.frame > start.frame + 45, "a long hold");
    await release();
    // The release reaches the game at the page's next display frame.
    let shown = [];
    for (let tries = 0; tries < 50 && shown.length === 0; ++tries) {
      shown = (await script(page, "log")).filter((l) => l.kind === "message");
      if (shown.length === 0) await page.waitForTimeout(100);
    }
    assert.deepEqual(shown.map((m) => [m.text, m.blocking]), [["Terkunci", true]]);
    const held = await state(page);
    await page.waitForTimeout(500);
    assert.equal((await state(page)).frame, held.frame, "the box holds the game");
    await tap(session, 216, 384);
    await until(page, (s) => s.frame > held.frame + 5, "the game going on after the box");
    // The tap that closed the box fell on a locked level; the map never saw it.
    assert.equal((await state(page)).screen, "r_level");
    assert.deepEqual((await script(page, "log")).filter((l) => l.kind === "message"), []);
  } finally {
    await session.context.close();
  }
});

test("after one visit the game starts offline; a new build replaces the old cache whole", async () => {
  // A copy of the build, served on its own, that a second build replaces.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "terka-dist-"));
  fs.cpSync(dist, copy, { recursive: true });
  const own = await serve(copy);
  const session = await launch();
  const { page, context } = session;
  try {
    await open(page, own.url);
    await reloadOffline(session);
    assert.equal((await state(page)).screen, "r_home");
    const first = await page.evaluate(() => caches.keys());
    assert.equal(first.length, 1);
    assert.match(first[0], /^terka-[0-9a-f]{16} http:\/\/127\.0\.0\.1:\d+\/$/);

    // The next build: a changed page, a new worker with a new file list.
    const index = path.join(copy, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace('<html lang="id">', '<html lang="id" data-build="next">'));
    const build = () => page.evaluate(() => document.documentElement.dataset.build || "first");
    execFileSync("python3", [path.join(root, "web/tools/finish.py"), copy, path.join(root, "web/sw.js")]);
    // A visit fetches the new build whole in the background and plays the old one.
    await page.reload();
    await page.waitForFunction(() => window.terka && window.terka.ready);
    assert.equal(await build(), "first");
    await page.waitForFunction(async () => (await caches.keys()).length === 2 &&
      (await navigator.serviceWorker.getRegistration()).waiting !== null, null, { polling: 100 });
    // Once the old build's page is closed the new build takes over, and its cache replaces the old one.
    const next = await context.newPage();
    const cdp = await context.newCDPSession(next);
    const waiting = new Set();
    const activated = new Promise((resolve) => cdp.on("ServiceWorker.workerVersionUpdated", ({ versions }) => {
      for (const v of versions) {
        if (v.status === "installed") waiting.add(v.versionId);
        if (v.status === "activated" && waiting.has(v.versionId)) resolve();
      }
    }));
    await cdp.send("ServiceWorker.enable");
    await page.close();
    await activated;
    session.page = next;
    await open(next, own.url);
    assert.equal(await next.evaluate(() => document.documentElement.dataset.build), "next");
    const keys = await next.evaluate(() => caches.keys());
    assert.equal(keys.length, 1);
    assert.notEqual(keys[0], first[0]);
    await reloadOffline(session);
    assert.equal(await next.evaluate(() => document.documentElement.dataset.build), "next");
  } finally {
    await context.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

test("window.terka.script prints what the desktop's headless driver prints for the same frames", async () => {
  const session = await launch();
  const { page } = session;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "terka-data-"));
  try {
    await open(page, server.url);
    const played = "tap_entity o_mulai\nframes 25\nstate\ntap_entity " + LEVEL_1 +
      "\nframes 30\nstate\ntype RUM\nstate\ntexts\nentities o_key_A\nback\nframes 5\nstate\nlog\n";
    // From wherever the live game stands: the lines from its first state on.
    const web = (await page.evaluate((t) => window.terka.script(t), "log\nstate\n" + played)).split("\n").filter(Boolean);
    const from = web.findIndex((l) => l.startsWith('{"kind":"state"'));
    const frame = JSON.parse(web[from]).frame;
    const desktop = execFileSync(terka, ["--headless", "--data-dir", data, "--script", "-"],
      { input: `frames ${frame}\nlog\nstate\n${played}` }).toString().split("\n").filter(Boolean);
    const since = desktop.findIndex((l) => l.startsWith('{"kind":"state"'));
    assert.deepEqual(web.slice(from), desktop.slice(since));
    assert.ok(web.length - from > 8);

    const error = await page.evaluate(() => window.terka.script("state\nfly away").then(() => "", (e) => e.message));
    assert.match(error, /^terka: script line 2: /);
    const missing = await page.evaluate(() => window.terka.script("tap_entity o_nothing").then(() => "", (e) => e.message));
    assert.match(missing, /^terka: script line 1: no entity o_nothing/);
  } finally {
    await session.context.close();
    fs.rmSync(data, { recursive: true, force: true });
  }
});

test("a first visit downloads at most 2 MB, gzip-compressed as served", () => {
  let total = 0;
  for (const f of fs.readdirSync(dist, { recursive: true })) {
    const p = path.join(dist, f);
    // NAME.br and NAME.gz are NAME in another encoding, not more to download.
    if (/\.(br|gz)$/.test(f) && fs.existsSync(p.slice(0, -3))) continue;
    if (fs.statSync(p).isFile()) total += zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
  }
  assert.ok(total <= 2 * 1000 * 1000, `first visit ${total} bytes gzip`);
});
