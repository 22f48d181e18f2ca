// The store in the browser's storage as a phone's browser treats it: the
// sound switch kept as last set, by one page or two; a storage refused,
// missing, of a newer version or silent, which leaves the game playable and
// says progress cannot be saved; the database deleted while the page runs.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, launch, open, script, state, until, tapEntity } from "./lib/browser.js";
import { toMap, solveLevel1, solveByScript, solveCurrent, stored } from "./lib/pages.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const opts = { timeout: 120000 };
const CANNOT_SAVE = "Progres tidak bisa disimpan";

async function title(page) {
  return until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
}

// Whether a page just opened greets the player with the welcome sound.
async function greets(page) {
  await open(page, server.url);
  await until(page, (s) => s.frame > 40, "the welcome's frame passed");
  return (await script(page, "log")).some((l) => l.kind === "sound" && l.op === "play" && l.name === "snd_welcome");
}

// A touch on the sound switch, and the choice it wrote (its button takes
// the next touch once its press has passed).
async function switched(session) {
  await script(session.page, "log");
  await tapEntity(session, "o_suara");
  const end = Date.now() + 5000;
  for (;;) {
    const line = (await script(session.page, "log")).find((l) => l.kind === "store" && l.file === "suara.ini");
    if (line) break;
    if (Date.now() > end) throw new Error("the touch on the sound switch wrote nothing");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await script(session.page, "frames 10");
}

// Steps on pages a and b of one profile: open, a touch on the sound switch,
// a level solved (a copy of every store file). Each waits until its copy has landed.
const SWITCHES = [
  { name: "off, on, off on one page", steps: ["open a", "switch a", "switch a", "switch a"], sounds: false },
  { name: "off, on on one page", steps: ["open a", "switch a", "switch a"], sounds: true },
  { name: "off and on on one page, then off on a second", steps: ["open a", "open b", "switch a", "switch a", "switch b"],
    sounds: false },
  { name: "off on one page, after a second page read on and then saved progress",
    steps: ["open a", "switch a", "switch a", "open b", "switch a", "solve b"], sounds: false },
];

for (const c of SWITCHES) {
  test(`the sound switch as last set (${c.name}): ${c.sounds ? "the game sounds" : "silent"} after a reload`, opts,
    async () => {
      const session = await launch();
      const pages = {};
      try {
        for (const step of c.steps) {
          const [what, name] = step.split(" ");
          if (what === "open") {
            pages[name] = { ...session, page: name === "a" ? session.page : await session.context.newPage() };
            await open(pages[name].page, server.url);
            await title(pages[name].page);
          } else if (what === "switch") {
            await title(pages[name].page);
            await switched(pages[name]);
          } else {
            await solveByScript(pages[name].page, 1);
          }
          await script(pages[name].page, "frames 2");
          await stored(pages[name].page);
        }
        const fresh = await session.context.newPage();
        assert.equal(await greets(fresh), c.sounds);
      } finally {
        await session.context.close();
      }
    });
}

// Storages that will not keep the game's store, set up before the page opens.
const REFUSED = [
  {
    name: "site data refused by the player's setting",
    profile(dir) {
      fs.mkdirSync(path.join(dir, "Default"), { recursive: true });
      fs.writeFileSync(path.join(dir, "Default", "Preferences"),
        JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    },
  },
  {
    name: "a /store database of a newer version",
    async page(session) {
      await session.page.route("**/blank.html", (r) => r.fulfill({ contentType: "text/html", body: "<!doctype html>" }));
      await session.page.goto(new URL("blank.html", server.url).href);
      await session.page.evaluate(() => new Promise((resolve, reject) => {
        const req = indexedDB.open("/store", 40);
        req.onupgradeneeded = () => req.result.createObjectStore("FILE_DATA");
        req.onsuccess = () => { req.result.close(); resolve(); };
        req.onerror = () => reject(req.error);
      }));
    },
  },
  {
    name: "no IndexedDB at all",
    async page(session) {
      await session.page.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    },
  },
  {
    name: "an IndexedDB that never answers",
    async page(session) {
      await session.page.addInitScript(() => { IDBFactory.prototype.open = () => ({}); });
    },
  },
];

// No copy holds the lock that the pages take turns with.
async function lockFree(page) {
  await page.waitForFunction(() => window.terka.settled(), null, { polling: 100, timeout: 30000 });
  // Site data refused refuses the locks too: none can be held then.
  return page.evaluate(() => navigator.locks.query().then((q) => q.held.length === 0,
    (e) => e.name === "SecurityError"));
}

for (const c of REFUSED) {
  test(`${c.name}: the game starts and plays, and says progress cannot be saved`, opts, async () => {
    const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "terka-web-"));
    if (c.profile) c.profile(profile);
    const session = await launch(undefined, profile);
    try {
      if (c.page) await c.page(session);
      await open(session.page, server.url);
      await toMap(session);
      const s = await solveLevel1(session);
      await until(session.page, (x) => x.frame > s.frame + 5, "frames after the save");
      assert.equal(await lockFree(session.page), true, "no copy holds the lock");
      await script(session.page, "frames 2");
      const messages = (await script(session.page, "log")).filter((l) => l.kind === "message").map((l) => l.text);
      assert.ok(messages.includes(CANNOT_SAVE), JSON.stringify(messages));
      assert.equal(await session.page.evaluate(() => window.terka.stored()), false);
      assert.equal((await solveCurrent(session.page)).high, 3, "play goes on");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

// The site's database deleted from the page's origin, as a browser's "clear
// data" or another page does; resolves once the deletion is through (or
// after a while, when it is kept waiting).
const deleteStore = (page) => page.evaluate(() => new Promise((resolve) => {
  const req = indexedDB.deleteDatabase("/store");
  req.onsuccess = () => resolve("deleted");
  req.onerror = () => resolve("failed");
  setTimeout(() => resolve("still waiting"), 3000);
}));

test("the database deleted while the page runs: the run's values, saved after, survive a reload", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await open(page, server.url);
    await solveByScript(page, 2);
    await stored(page);
    assert.equal(await deleteStore(page), "deleted", "the page lets the deletion through");
    assert.equal(await page.evaluate(() => window.terka.stored()), false, "nothing is stored now");
    const s = await solveCurrent(page);
    assert.deepEqual([s.high, s.high_point], [4, 15]);
    await stored(page);
    await page.reload();
    await open(page, server.url);
    const after = await state(page);
    assert.deepEqual([after.high, after.high_point], [4, 15]);
  } finally {
    await session.context.close();
  }
});

test("a storage that stops answering in play: told, the lock let go, and the next save lands once it answers", opts,
  async () => {
    const session = await launch();
    const { page } = session;
    try {
      await open(page, server.url);
      await solveByScript(page, 1);
      await stored(page);
      // The connection given back, and every opening from now on left unanswered.
      await page.evaluate(() => {
        window.realOpen = IDBFactory.prototype.open;
        IDBFactory.prototype.open = () => ({});
      });
      assert.equal(await deleteStore(page), "deleted");
      await solveCurrent(page);
      assert.equal(await lockFree(page), true, "no copy holds the lock");
      await script(page, "frames 2");
      const messages = (await script(page, "log")).filter((l) => l.kind === "message").map((l) => l.text);
      assert.ok(messages.includes(CANNOT_SAVE), JSON.stringify(messages));
      assert.equal(await page.evaluate(() => window.terka.stored()), false);
      await page.evaluate(() => { IDBFactory.prototype.open = window.realOpen; });
      assert.equal((await solveCurrent(page)).high, 4);
      await stored(page);
      await page.reload();
      await open(page, server.url);
      assert.equal((await state(page)).high, 4);
    } finally {
      await session.context.close();
    }
  });
