// A first visit on a network that fails: answers dropped, a file that does
// not come until the player taps or the network returns, an offline copy
// whose install was cut short; and two builds served from one origin, each
// kept offline.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, serve, launch, open, state, reloadOffline } from "./lib/browser.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const opts = { timeout: 120000 };
const FAILED = "Gagal memuat \u2014 periksa sambungan, lalu ketuk untuk mencoba lagi";

// Requests for a file of the build (with or without a query) cut off while
// `drop(n)` says so for the n-th of them.
async function cut(page, file, drop) {
  let n = 0;
  await page.route((url) => url.pathname.endsWith(`/${file}`), (route) =>
    (drop(n++) ? route.abort("connectionreset") : route.continue()));
}

// Every line the loading screen showed, from before the page's scripts ran.
async function watchLine(page) {
  await page.addInitScript(() => {
    window.__lines = [];
    document.addEventListener("DOMContentLoaded", () => {
      const what = document.querySelector("#loading .what");
      window.__lines.push(what.textContent);
      new MutationObserver(() => window.__lines.push(what.textContent)).observe(what, { childList: true, characterData: true, subtree: true });
    });
  });
}
const lines = (page) => page.evaluate(() => window.__lines);

test("each file's first answers dropped: the game loads without asking the player", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await watchLine(page);
    for (const file of ["shell.js", "terka.js", "terka.wasm", "terka.data"]) await cut(page, file, (n) => n < 2);
    await open(page, server.url);
    assert.equal((await state(page)).screen, "r_home");
    assert.ok(!(await lines(page)).includes(FAILED), JSON.stringify(await lines(page)));
  } finally {
    await session.context.close();
  }
});

// A file that keeps failing, until it is let through and the page is told: by a tap, or the network's return.
const KEPT_AWAY = [
  { file: "shell.js", by: "a tap" },
  { file: "terka.js", by: "the network's return" },
  { file: "terka.wasm", by: "a tap" },
  { file: "terka.data", by: "the network's return" },
];

for (const c of KEPT_AWAY) {
  test(`${c.file} kept away: the loading screen says so in Indonesian, and ${c.by} loads the game`, opts, async () => {
    const session = await launch();
    const { page, context } = session;
    try {
      let away = true;
      await cut(page, c.file, () => away);
      await page.goto(server.url);
      await page.getByText(FAILED).waitFor({ state: "visible", timeout: 30000 });
      assert.equal(await page.evaluate(() => Boolean(window.terka && window.terka.ready)), false);
      away = false;
      if (c.by === "a tap") {
        await page.touchscreen.tap(195, 600);
      } else {
        await context.setOffline(true);
        await context.setOffline(false);
      }
      await page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
      assert.equal((await state(page)).screen, "r_home");
      assert.equal(await page.getByText(FAILED).isVisible(), false);
    } finally {
      await session.context.close();
    }
  });
}

test("an offline copy whose install was cut short is made when the network returns", opts, async () => {
  // One file of the build does not come while the worker installs.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "terka-dist-"));
  fs.cpSync(dist, copy, { recursive: true });
  const icon = path.join(copy, "icon-512.png");
  fs.renameSync(icon, `${icon}.away`);
  const own = await serve(copy);
  const session = await launch();
  const { page, context } = session;
  try {
    await open(page, own.url);
    await page.waitForFunction(() => window.terka.laterFiles);
    // The install has failed: no worker is left to keep the game.
    assert.equal(await page.evaluate(() => new Promise((resolve) => {
      const end = performance.now() + 30000;
      const look = async () => {
        const r = await navigator.serviceWorker.getRegistration();
        if (!r || (!r.installing && !r.waiting && !r.active)) resolve(true);
        else if (performance.now() > end) resolve(false);
        else setTimeout(look, 200);
      };
      look();
    })), true, "the install failed");
    fs.renameSync(`${icon}.away`, icon);
    await context.setOffline(true);
    await context.setOffline(false);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { polling: 200, timeout: 30000 });
    await reloadOffline(session);
    assert.equal((await state(page)).screen, "r_home");
  } finally {
    await context.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

test("two builds served from one origin each keep their own offline copy, and drop only their own older ones", opts, async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), "terka-site-"));
  for (const [folder, build] of [["a", "first"], ["b", "second"]]) {
    const dir = path.join(site, folder);
    fs.cpSync(dist, dir, { recursive: true });
    const index = path.join(dir, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace('<html lang="id">', `<html lang="id" data-build="${build}">`));
    execFileSync("python3", [path.join(root, "web/tools/finish.py"), dir, path.join(root, "web/sw.js")]);
  }
  const own = await serve(site);
  const session = await launch();
  const { context } = session;
  try {
    // Caches named before they carried their folder: one of a's older build, one of another folder's.
    await session.page.route("**/seed.html", (r) => r.fulfill({ contentType: "text/html", body: "<!doctype html>" }));
    await session.page.goto(new URL("seed.html", own.url).href);
    await session.page.evaluate(async (base) => {
      for (const [name, folder] of [["terka-00000000000000aa", "a/"], ["terka-00000000000000cc", "c/"]]) {
        await (await caches.open(name)).put(new URL(folder, base).href, new Response("an older build's page"));
      }
    }, own.url);
    const pages = [];
    for (const folder of ["a", "b"]) {
      const page = folder === "a" ? session.page : await context.newPage();
      await open(page, new URL(`${folder}/`, own.url).href);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { polling: 200, timeout: 30000 });
      pages.push({ ...session, page });
    }
    for (const [i, build] of [[0, "first"], [1, "second"]]) {
      await reloadOffline(pages[i]);
      assert.equal(await pages[i].page.evaluate(() => document.documentElement.dataset.build), build);
      assert.equal((await state(pages[i].page)).screen, "r_home");
    }
    const keys = await pages[0].page.evaluate(() => caches.keys());
    assert.deepEqual(keys.filter((k) => !k.includes(" ")), ["terka-00000000000000cc"],
      "a's older cache is gone, another folder's is left alone");
    assert.deepEqual(keys.filter((k) => /^terka-[0-9a-f]{16} /.test(k)).map((k) => k.split(" ")[1]).sort(),
      [`${own.url}a/`, `${own.url}b/`]);
  } finally {
    await context.close();
    own.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
