// The web app as players meet it: two pages of the game at once, a page that
// is the first of its history, a script read while the player touches, odd
// scripts, store links, a save the browser refuses, a new build waiting.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, PHONES, serve, launch, open, script, state, until, tapEntity, tap, reloadOffline } from "./lib/browser.js";
import { writeNextBuild } from "./lib/update.js";
import { LEVEL_1, answered, toMap, solveLevel1, solveByScript, solveCurrent, stored, putStoreFile } from "./lib/pages.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const opts = { timeout: 120000 };

async function ready(page) {
  await page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
}

test("two pages of one profile never lower a stored value; a new page reads the higher of each", opts, async () => {
  const session = await launch();
  const { context } = session;
  try {
    // B opens first, at nothing reached; A then plays three levels.
    const b = { ...session };
    await open(b.page, server.url);
    const a = { ...session, page: await context.newPage() };
    await open(a.page, server.url);
    const far = await solveByScript(a.page, 3);
    assert.equal(far.high, 4);
    assert.equal(far.high_point, 15);
    await stored(a.page);
    // B, which read its store before A played, solves level 1 by touch.
    assert.equal((await state(b.page)).high, 0);
    await toMap(b);
    await solveLevel1(b);
    await until(b.page, (s) => s.high_point === 5, "B's points stored");
    await stored(b.page);
    await stored(a.page);
    const fresh = await context.newPage();
    await open(fresh, server.url);
    const s = await state(fresh);
    assert.deepEqual([s.high, s.high_point], [4, 15]);
  } finally {
    await context.close();
  }
});

// Back on the title of a page that nothing stands before: the title stays,
// and plays on; so after reloads, which leave only the game's own entries.
for (const reloads of [0, 1, 2]) {
  test(`back on the title of a first page (${reloads} reloads) keeps the game playable`, opts, async () => {
    const session = await launch();
    const { page } = session;
    try {
      await page.evaluate((url) => location.replace(url), server.url);
      await ready(page);
      for (let i = 0; i < reloads; i++) {
        await page.reload();
        await ready(page);
      }
      await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
      await page.evaluate(() => new Promise((resolve) => {
        window.addEventListener("popstate", () => setTimeout(resolve, 0), { once: true });
        history.back();
      }));
      // The back key has reached the game once frames have run since.
      const at = (await answered(page, "state"))[0];
      for (let i = 0; i < 100; i++) {
        const [s] = await answered(page, "state");
        if (Math.abs(s.frame - at.frame) >= 3) break;
        await page.waitForTimeout(50);
      }
      assert.ok(page.url().startsWith(server.url), `still on the game: ${page.url()}`);
      for (let i = 0; ; i++) {
        const [s] = await answered(page, "state");
        if (s.screen === "r_home" && s.frame > 20) break;
        assert.ok(i < 300, `the title plays: ${JSON.stringify(s)}`);
        await page.waitForTimeout(50);
      }
      await tapEntity(session, "o_mulai");
      await until(page, (s) => s.screen === "r_level", "the map after a touch on MULAI");
      // The back gesture is the game's again.
      await page.evaluate(() => history.back());
      await until(page, (s) => s.screen === "r_home", "the title after back on the map");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

test("a long script of reads leaves a real touch to the game", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
    const [mulai] = await script(page, "entities o_mulai");
    await page.evaluate((n) => {
      window.reads = { done: false };
      window.reads.run = window.terka.script("state\n".repeat(n)).then((out) => {
        window.reads.done = true;
        return out.split("\n").filter(Boolean).length;
      });
    }, 20000);
    await tap(session, (mulai.left + mulai.right) / 2, (mulai.top + mulai.bottom) / 2);
    assert.equal(await page.evaluate(() => window.reads.done), false, "the reads outlast the touch");
    assert.equal(await page.evaluate(() => window.reads.run), 20000);
    await until(page, (s) => s.screen === "r_level", "the map after the touch on MULAI");
  } finally {
    await session.context.close();
  }
});

test("a script too large or holding a NUL byte is refused, and the game answers after it", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    const refused = (text) => page.evaluate((t) => window.terka.script(t).then(() => "", (e) => e.message), text);
    const huge = await page.evaluate(() => window.terka.script("state\n".repeat(700000))
      .then((out) => `resolved with ${out.length} bytes`, (e) => e.message));
    assert.match(huge, /^terka: /);
    const [s] = await answered(page, "state");
    assert.equal(s.kind, "state");
    assert.match(await refused("state\n\0\nstate\n"), /^terka: script line 2: /);
    assert.equal((await answered(page, "state"))[0].kind, "state");
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});

test("a store link opens in a tab with no opener, or in this tab when a new one is refused", opts, async () => {
  const session = await launch();
  const { page, context } = session;
  try {
    await context.route("https://play.google.com/**", (route) =>
      route.fulfill({ contentType: "text/html", body: "<title>toko</title>" }));
    await open(page, server.url);
    await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
    const popup = context.waitForEvent("page");
    await tapEntity(session, "o_nilai");
    const tab = await popup;
    await tab.waitForURL(/^https:\/\/play\.google\.com\//);
    assert.equal(await tab.evaluate(() => window.opener === null), true, "the store's tab holds no opener");
    await tab.close();
    assert.ok(page.url().startsWith(server.url));

    // A browser that refuses the tab: the link opens here.
    await page.evaluate(() => { window.open = () => null; });
    await tapEntity(session, "o_nilai");
    await page.waitForURL(/^https:\/\/play\.google\.com\//);
  } finally {
    await context.close();
  }
});

test("the browser is asked to keep the storage once progress is first saved", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await page.addInitScript(() => {
      window.persistAsked = 0;
      if (navigator.storage) navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(true); };
    });
    await open(page, server.url);
    await stored(page);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, "nothing saved yet, nothing asked");
    await toMap(session);
    await solveLevel1(session);
    await stored(page);
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
  } finally {
    await session.context.close();
  }
});

// IndexedDB refuses the copy (a full quota): the page knows the progress is not kept.
async function refusePut(page) {
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException("no room", "QuotaExceededError"); };
  });
}
const copied = (page) => page.waitForFunction(() => window.terka.stored() || window.terka.settled(), null, { polling: 50 });

test("a copy to IndexedDB that fails is told: stored() is false until a later copy lands", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await stored(page);
    await refusePut(page);
    await toMap(session);
    await solveLevel1(session);
    await copied(page);
    assert.equal(await page.evaluate(() => window.terka.stored()), false, "the failed copy is not reported as stored");
    // Room again: the next save copies it all.
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    assert.equal((await solveCurrent(page)).high, 3);
    await stored(page);
    await page.reload();
    await ready(page);
    assert.equal((await state(page)).high, 3);
  } finally {
    await session.context.close();
  }
});

// The cases below rest on the store's and the driver's own refusals too.

test("a save the browser refuses shows the player a message", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await stored(page);
    await refusePut(page);
    await solveByScript(page, 1);
    await copied(page);
    await script(page, "frames 2");
    const messages = (await script(page, "log")).filter((l) => l.kind === "message").map((l) => l.text);
    assert.ok(messages.includes("Progres tidak bisa disimpan"), JSON.stringify(messages));
  } finally {
    await session.context.close();
  }
});

for (const [what, bytes] of [
  ["24 NUL bytes", new Uint8Array(24)],
  ["a value with a comment after it", new TextEncoder().encode("[score]\nhighscore = 5 ; x\n")],
]) {
  test(`a damaged xyz.ini (${what}) does not stop the next rise from being saved`, opts, async () => {
    const session = await launch();
    const { page } = session;
    try {
      await open(page, server.url);
      await stored(page);
      await putStoreFile(page, "xyz.ini", bytes);
      await page.reload();
      await ready(page);
      await toMap(session);
      await solveLevel1(session);
      await stored(page);
      await page.reload();
      await ready(page);
      assert.equal((await state(page)).high, 2);
    } finally {
      await session.context.close();
    }
  });
}

test("a screenshot aimed at the store is refused and leaves the progress whole", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    assert.equal((await solveByScript(page, 1)).high, 2);
    await stored(page);
    const error = await page.evaluate(() => window.terka.script("screenshot /store/xyz.ini").then(() => "", (e) => e.message));
    assert.match(error, /^terka: script line 1: /);
    // A wrong answer raises the wrong count: the store is copied again.
    await script(page, "type Q\nentities");
    const [check] = (await script(page, "entities")).filter((l) => l.type.startsWith("o_cek_") && l.right < 1000);
    await script(page, `tap_entity ${check.type}\nframes 40`);
    await until(page, (s) => s.high_salah === 1, "the wrong answer counted");
    await stored(page);
    await page.reload();
    await ready(page);
    assert.equal((await state(page)).high, 2);
  } finally {
    await session.context.close();
  }
});

// At a phone's pixel ratio of 3, drawn without a GPU, and at 1: the page
// itself finds the newer build while it plays.
const FLAT_PHONE = { name: "390x844@1", viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };
for (const phone of [PHONES[0], FLAT_PHONE]) test(`a new build waiting is offered on the title and the map, never in a level; a tap on it switches (${phone.name})`,
  opts, async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "terka-dist-"));
  fs.cpSync(dist, copy, { recursive: true });
  const own = await serve(copy);
  const session = await launch(phone);
  const { page, context } = session;
  try {
    await open(page, own.url);
    await reloadOffline(session);
    writeNextBuild(copy);
    await page.reload();
    await ready(page);
    const build = () => page.evaluate(() => document.documentElement.dataset.build || "first");
    assert.equal(await build(), "first");
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
      null, { polling: 100 });
    const line = page.getByText("Versi baru siap");
    await line.waitFor({ state: "visible" });
    await toMap(session);
    assert.equal(await line.isVisible(), true, "offered on the map");
    await tapEntity(session, LEVEL_1);
    await until(page, (s) => s.screen === "r_soal", "level 1");
    await line.waitFor({ state: "hidden" });
    await page.evaluate(() => history.back());
    await until(page, (s) => s.screen === "r_level", "the map again");
    await line.waitFor({ state: "visible" });
    const box = await line.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => document.documentElement.dataset.build === "next" && window.terka && window.terka.ready,
      null, { timeout: 30000 });
    assert.equal(await page.getByText("Versi baru siap").isVisible(), false);
  } finally {
    await context.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
