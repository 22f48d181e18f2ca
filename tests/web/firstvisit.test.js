// A first visit's order: the game straight from the network, the files that
// follow the title once it is up, and the offline copy made of what the page
// fetched (each file's bytes on the link once); and a level opened before the
// files after the title arrived.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, launch, open, script, state, until, tapEntity, toPage } from "./lib/browser.js";
import { serveNetwork } from "./lib/network.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const fileOf = (p) => p.replace(/^\//, "").replace(/\?.*$/, "") || "index.html";

test("a first visit loads the game at once, the rest after the title, and keeps every file offline sending each once", async () => {
  // The server's own record of what it sent (a fast link, a short round trip).
  const traced = await serveNetwork(dist, { kbit: 200000, rtt: 20 });
  const session = await launch();
  const { page } = session;
  try {
    await open(page, traced.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const keys = await page.evaluate(() => caches.keys());
    assert.equal(keys.length, 1);
    const held = await page.evaluate(async (k) => (await (await caches.open(k)).keys()).map((r) => new URL(r.url).pathname), keys[0]);
    const listed = await page.evaluate(async () => {
      const text = await (await fetch("sw.js")).text();
      return JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]);
    });
    assert.equal(held.length, listed.length, `the offline copy holds every file: ${held}`);

    const sent = traced.sent;
    const first = (name) => Math.min(...sent.filter((l) => fileOf(l.path) === name).map((l) => l.requested));
    // The game's files are asked for before the worker is: the page does not wait for it.
    for (const f of ["terka.wasm", "terka.data", "terka.js"]) {
      assert.ok(first(f) < first("sw.js"), `${f} before sw.js: ${first(f)} ${first("sw.js")}`);
    }
    assert.ok(first("terka-later.data") < first("sw.js"), "the files after the title before the worker");
    // Every file's bytes once: the worker's checks are answered "not modified"
    // (but the page itself, a few KB: the browser keeps a navigation apart).
    const whole = new Map();
    for (const l of sent.filter((x) => x.status === 200 && fileOf(x.path) !== "index.html")) {
      whole.set(fileOf(l.path), (whole.get(fileOf(l.path)) || 0) + 1);
    }
    const twice = [...whole].filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], "no file sent whole twice");
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
    traced.close();
  }
});

test("a level opened before the emoji font and the sounds arrive plays, and shows its picture once they do", async () => {
  const session = await launch();
  const { page } = session;
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route("**/terka-later.data", async (route) => { await held; await route.continue(); });
  try {
    await open(page, server.url);
    await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
    await tapEntity(session, "o_mulai");
    await until(page, (s) => s.screen === "r_level", "the map");
    await page.waitForTimeout(500);
    await tapEntity(session, "o_nlv_111111111111");
    const inLevel = await until(page, (s) => s.screen === "r_soal", "level 1");
    assert.equal(await page.evaluate(() => window.terka.laterFiles), false);
    // The game goes on, and says what it waits for.
    await until(page, (s) => s.frame > inLevel.frame + 20, "frames on level 1");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("later")).display), "block");
    const [pic] = await script(page, "entities o_soal_soal");
    const a = toPage(session.phone, pic.left, pic.top), b = toPage(session.phone, pic.right, pic.bottom);
    const clip = { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
    const before = await page.screenshot({ clip });

    release();
    await page.waitForFunction(() => window.terka.laterFiles, null, { timeout: 15000 });
    const now = await state(page);
    await until(page, (s) => s.frame > now.frame + 5, "frames after the files came");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("later")).display), "none");
    const withEmoji = await page.screenshot({ clip });
    await page.waitForTimeout(300);
    assert.ok(withEmoji.equals(await page.screenshot({ clip })), "the picture is still");
    assert.ok(!before.equals(withEmoji), "the picture is painted again with its emoji");
    // Typed and checked as ever.
    assert.equal((await state(page)).screen, "r_soal");
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});
