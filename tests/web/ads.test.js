// Ads on phones: the page finds the phone's system and the game shows its
// banner under the game area and its interstitial as level 20 opens, played
// with real touch in Chromium under phones' user agents. House ads by
// default; the ad network's provider against a fake of its script served
// from an origin of its own.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, USER_AGENTS, serve, launch, open, script, state, until, tap, tapEntity, pagePoint, press, reloadOffline }
  from "./lib/browser.js";
import { LEVEL_1, keyOf, putStoreFile, stored } from "./lib/pages.js";
import { decodePng } from "./lib/png.js";
import { systemOf } from "../../web/ads.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const terka = process.env.TERKA_BINARY || path.join(root, "build/terka");
// TERKA_SHOTS=DIR keeps the pictures of the banner and the interstitial there.
const shots = process.env.TERKA_SHOTS || "";
const TALL = { name: "412x915", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 };
const SHORT = { name: "360x640", viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 };
const DESKTOP_UA = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";
const SETUP = ["set_test_devices", "setup_interstitial", "setup_banner", "setup_rewarded", "has_internet"];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = serveBuild(dist);

async function picture(session, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await session.page.screenshot({ path: path.join(shots, `${name}.png`) });
}

const adOps = (lines) => lines.filter((l) => l.kind === "ad").map((l) => l.op);
const notices = (lines) => lines.filter((l) => l.kind === "ad_notice").map((l) => l.code === -1 ? l.notice : `${l.notice} ${l.code}`);
// The log until `ok` holds for what it has gathered.
async function logUntil(page, ok, what, timeout = 10000) {
  const lines = [];
  const end = Date.now() + timeout;
  for (;;) {
    lines.push(...(await script(page, "log")));
    if (ok(lines)) return lines;
    if (Date.now() > end) throw new Error(`waited for ${what}; the log has ${JSON.stringify(lines.filter((l) => l.kind.startsWith("ad")))}`);
    await sleep(50);
  }
}

// The page's layout: the canvas, the ad strip (null while hidden), the viewport.
function layout(page) {
  return page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const c = document.getElementById("canvas");
    const strip = document.getElementById("ad-strip");
    return { canvas: box(c), pixels: { w: c.width, h: c.height }, dpr: devicePixelRatio,
      strip: strip && !strip.hidden ? box(strip) : null, viewport: { width: innerWidth, height: innerHeight } };
  });
}

// The entity type of level L's button on the map (level 1's first, the rest in order).
async function levelButton(page, level) {
  const types = (await script(page, "entities")).filter((l) => l.kind === "entity").map((l) => l.type);
  return types[types.indexOf(LEVEL_1) + level - 1];
}

// The game's keys, check button and back arrow on the screen now, in display points.
async function keys(page) {
  const lines = await script(page, "state\nentities");
  const top = lines[0].view_top;
  return lines.filter((l) => l.kind === "entity" && l.right < 1000 &&
    (/^o_key_|^o_hapus$|^o_spasi$|^o_cek_|^o_kembali$/.test(l.type)))
    .map((l) => ({ type: l.type, left: l.left, right: l.right, top: l.top - top, bottom: l.bottom - top }));
}

// Each key wholly on the page, above the strip, and the canvas the element
// under its every corner: nothing covers it.
async function assertKeysWhole(session, where) {
  const { page } = session;
  const l = await layout(page);
  const found = await keys(page);
  const types = found.map((k) => k.type);
  assert.ok(types.some((t) => t.startsWith("o_cek_")) && types.includes("o_hapus") && types.includes("o_key_A") &&
    types.includes("o_kembali"), `${where}: the keys, the check button and the back arrow: ${types}`);
  for (const k of found) {
    const corners = [[k.left + 1, k.top + 1], [k.right - 1, k.top + 1], [k.left + 1, k.bottom - 1], [k.right - 1, k.bottom - 1]];
    for (const [x, y] of corners) {
      const p = await pagePoint(session, x, y);
      assert.ok(p.y < l.viewport.height && p.x < l.viewport.width && p.x >= 0 && p.y >= 0, `${where}: ${k.type} on the page`);
      if (l.strip) assert.ok(p.y < l.strip.top, `${where}: ${k.type} above the banner`);
      const under = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.id, [p.x, p.y]);
      assert.equal(under, "canvas", `${where}: ${k.type} uncovered at ${x},${y}`);
    }
  }
  return found;
}

// The colours of the keys' areas, sampled on a grid of display points from a screenshot.
async function keyPixels(session, found) {
  const shot = decodePng(await session.page.screenshot());
  const k = shot.width / session.phone.viewport.width;
  const out = [];
  for (const key of found) {
    for (let fy = 0.2; fy < 0.85; fy += 0.15) {
      for (let fx = 0.2; fx < 0.85; fx += 0.15) {
        const p = await pagePoint(session, key.left + (key.right - key.left) * fx, key.top + (key.bottom - key.top) * fy);
        out.push(shot.pixel(Math.round(p.x * k), Math.round(p.y * k)));
      }
    }
  }
  return out;
}

async function toMapByTouch(session) {
  await until(session.page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
  await tapEntity(session, "o_mulai");
  await until(session.page, (s) => s.screen === "r_level", "the map");
}

// Level 1's keys, without typing, as a desktop page shows them: the reference.
async function desktopKeys(phone) {
  const session = await launch(phone, undefined, { userAgent: DESKTOP_UA });
  try {
    await open(session.page, server.url);
    await toMapByTouch(session);
    await tapEntity(session, LEVEL_1);
    await until(session.page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
    await sleep(300);
    const found = await keys(session.page);
    return { found, pixels: await keyPixels(session, found) };
  } finally {
    await session.context.close();
  }
}

test("the system from the page's navigator: Android, iOS (an iPad as a Mac too), else desktop", () => {
  const cases = [
    [{ userAgent: USER_AGENTS.android }, "android"],
    [{ userAgent: "Mozilla/5.0 (X11; Linux x86_64)", userAgentData: { platform: "Android" } }, "android"],
    [{ userAgent: "Mozilla/5.0 (Android 14; Mobile; rv:121.0) Gecko/121.0 Firefox/121.0" }, "android"],
    [{ userAgent: USER_AGENTS.ios }, "ios"],
    [{ userAgent: "Mozilla/5.0 (iPad; CPU OS 17_2 like Mac OS X) AppleWebKit/605.1.15" }, "ios"],
    [{ userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", maxTouchPoints: 5 }, "ios"],
    [{ userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", maxTouchPoints: 0 }, "desktop"],
    [{ userAgent: DESKTOP_UA, userAgentData: { platform: "Linux" }, maxTouchPoints: 10 }, "desktop"],
    [{ userAgent: "Mozilla/5.0 (Windows NT 10.0; Win64; x64)" }, "desktop"],
  ];
  for (const [nav, want] of cases) assert.equal(systemOf(nav), want, JSON.stringify(nav));
});

for (const [system, phone] of [["android", TALL], ["ios", SHORT]]) {
  test(`${system} on ${phone.name}: the set-up in order, the banner under the map and level 1, keys whole and tappable`, async () => {
    const reference = await desktopKeys(phone);
    const session = await launch(phone, undefined, { userAgent: USER_AGENTS[system] });
    const { page } = session;
    try {
      await open(page, server.url);
      const title = await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
      assert.equal(title.os, system);
      // The title sets the service up; the score keeper, there from the title on, asks for the banner.
      const setup = await logUntil(page, (l) => notices(l).length >= 4, "the set-up's notices");
      assert.deepEqual(adOps(setup), [...SETUP, "show_banner"]);
      assert.deepEqual(notices(setup), ["interstitial_cached", "banner_cached", "video_cached", "banner_displayed"]);

      await tapEntity(session, "o_mulai");
      await until(page, (s) => s.screen === "r_level", "the map");
      const shown = await logUntil(page, (l) => adOps(l).length > 0, "the map's banner request");
      assert.deepEqual(adOps(shown), ["show_banner"]);
      await sleep(300);
      const map = await layout(page);
      assert.ok(map.strip, "the banner's strip is up on the map");
      assert.equal(Math.round(map.strip.bottom), phone.viewport.height, "at the bottom of the viewport");
      assert.ok(map.strip.height >= 50, `the strip holds a 320 x 50 banner: ${map.strip.height}`);
      assert.ok(map.canvas.bottom <= map.strip.top + 0.5, `the game stands above it: ${JSON.stringify(map)}`);
      assert.ok(Math.abs(map.canvas.width / map.canvas.height - 432 / 768) < 0.01, "the game keeps its shape");
      const { width, height } = phone.viewport;
      const plain = Math.min(width / 432, height / 768) * 768;
      if (height - plain >= map.strip.height) {
        assert.ok(Math.abs(map.canvas.height - plain) < 1, "a tall phone's empty band takes the banner: the game keeps its size");
      } else {
        assert.ok(Math.abs(map.canvas.height - (height - map.strip.height)) < 1, "the game shrinks to leave it room");
      }
      assert.ok(Math.abs(map.pixels.h - map.canvas.height * map.dpr) <= 2, `drawn at the device's pixels: ${JSON.stringify(map)}`);
      await picture(session, `map-${phone.name}`);

      // Level 1 with the banner up: every key whole, its pixels as on a page without ads, and typed by touch.
      await tapEntity(session, LEVEL_1);
      const level = await until(page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
      await sleep(300);
      assert.ok((await layout(page)).strip, "the banner stays up on level 1");
      const found = await assertKeysWhole(session, "level 1");
      assert.deepEqual(found.map((k) => k.type), reference.found.map((k) => k.type));
      const mine = await keyPixels(session, found);
      let diff = 0;
      mine.forEach((p, i) => { diff += p.reduce((d, v, c) => d + Math.abs(v - reference.pixels[i][c]), 0) / 3; });
      diff /= mine.length;
      assert.ok(diff < 12, `the keys look as without the banner: a mean difference of ${diff.toFixed(1)} of 255`);
      await picture(session, `level1-${phone.name}`);
      for (const ch of level.jawaban) await tapEntity(session, keyOf(ch));
      await until(page, (s) => s.isi === level.jawaban, "the answer typed by touch");
      await tapEntity(session, (t) => t.startsWith("o_cek_"));
      await until(page, (s) => s.high === 2, "level 2 open by the check button's touch");
      // House ads: a build without the network's settings loads nothing from outside, nor may it.
      const outside = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name)
        .filter((u) => new URL(u).origin !== location.origin));
      assert.deepEqual(outside, []);
      const policy = await page.evaluate(() => document.querySelector("meta[http-equiv=Content-Security-Policy]").content);
      assert.doesNotMatch(policy, /https?:/, "the policy names no outside origin");
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

for (const [system, phone] of [["android", TALL], ["ios", SHORT]]) {
  test(`${system}: the banner on the motion screen, gone on the picture sum and the padlock, back on the crossing`, async () => {
    const session = await launch(phone, undefined, { userAgent: USER_AGENTS[system] });
    const { page } = session;
    try {
      await open(page, server.url);
      await putStoreFile(page, "xyz.ini", new TextEncoder().encode("[score]\nhighscore=97\n"));
      await page.reload();
      await page.waitForFunction(() => window.terka && window.terka.ready);
      await toMapByTouch(session);
      await tapEntity(session, await levelButton(page, 97));
      await until(page, (s) => s.screen === "r_gerak", "the motion level");
      await sleep(200);
      assert.ok((await layout(page)).strip, "the banner on r_gerak");
      await script(page, "log");
      const steps = [
        ["r_m_gambar", "tap_entity o_lanjut\nframes 25", ["remove_banner"], false],
        ["r_gembok", null, ["remove_banner"], false],
        ["r_silang", null, ["show_banner"], true],
      ];
      for (const [screen, commands, ops, up] of steps) {
        if (commands) await script(page, commands);
        else {
          const s = await state(page);
          const lines = await script(page, `type ${s.jawaban}\nentities`);
          const check = lines.find((l) => l.kind === "entity" && l.type.startsWith("o_cek_") && l.right < 1000);
          await script(page, `tap_entity ${check.type}\nframes 40`);
        }
        await until(page, (s) => s.screen === screen, screen);
        const lines = await logUntil(page, (l) => adOps(l).length >= ops.length, `the banner's request on ${screen}`);
        assert.deepEqual(adOps(lines), ops, screen);
        await sleep(200);
        const l = await layout(page);
        assert.equal(Boolean(l.strip), up, `${screen}: the banner ${up ? "up" : "gone"}`);
        // Removed, its room comes back: the game fills the viewport's narrow side again.
        const { width, height } = phone.viewport;
        if (!up) assert.ok(Math.abs(l.canvas.width - Math.min(width, height * 432 / 768)) < 1, `${screen}: ${JSON.stringify(l)}`);
      }
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

test("a desktop's page shows no ad and asks for none", async () => {
  const session = await launch(TALL, undefined, { userAgent: DESKTOP_UA });
  const { page } = session;
  try {
    await open(page, server.url);
    await toMapByTouch(session);
    await tapEntity(session, LEVEL_1);
    await until(page, (s) => s.screen === "r_soal", "level 1");
    const s = await state(page);
    assert.equal(s.os, "desktop");
    assert.deepEqual((await script(page, "log")).filter((l) => l.kind.startsWith("ad")), [], "no ad operation at all");
    assert.equal(await page.evaluate(() => document.getElementById("ad-strip")), null);
  } finally {
    await session.context.close();
  }
});

// The first hint of level 20 as the game draws it after an interstitial click, from the headless game.
function headlessHint(levelType) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "terka-ads-"));
  fs.writeFileSync(path.join(data, "xyz.ini"), "[score]\nhighscore=20\n");
  const run = (extra) => execFileSync(terka, ["--headless", "--os", "android", "--data-dir", data, "--script", "-"],
    { input: `frames 20\ntap_entity o_mulai\nframes 25\ntap_entity ${levelType}\nframes 25\n${extra}texts\n` })
    .toString().trim().split("\n").map((l) => JSON.parse(l)).at(-1).items.map((i) => i.text);
  const before = run("frames 2\n");
  const after = run("ad interstitial_clicked\nframes 2\n");
  fs.rmSync(data, { recursive: true, force: true });
  return after.filter((t) => !before.includes(t));
}

test("level 20: the interstitial card, muted and holding the game, closed by Tutup; a tap on it opens the sister app and earns a hint", async () => {
  const session = await launch(TALL, undefined, { userAgent: USER_AGENTS.android, args: ["--autoplay-policy=no-user-gesture-required"] });
  const { page } = session;
  try {
    await open(page, server.url);
    await putStoreFile(page, "xyz.ini", new TextEncoder().encode("[score]\nhighscore=20\n"));
    await page.reload();
    await page.waitForFunction(() => window.terka && window.terka.ready);
    await page.evaluate(() => {
      window.opened = [];
      window.open = () => ({ set opener(_) {}, location: { set href(u) { window.opened.push(u); } } });
    });
    await toMapByTouch(session);
    const level20 = await levelButton(page, 20);
    const expectedHint = headlessHint(level20);
    assert.equal(expectedHint.length, 1, `the headless game draws one new text: ${expectedHint}`);
    const card = () => page.evaluate(() => { const c = document.getElementById("house-card"); return Boolean(c && !c.hidden); });

    for (const round of ["Tutup", "the back gesture", "the card"]) {
      await script(page, "log");
      const audioBefore = await page.evaluate(() => window.terka.audio());
      assert.ok(audioBefore.length > 0 && audioBefore.every((a) => a === "running"), `the game sounds: ${audioBefore}`);
      await tapEntity(session, level20);
      const opened = await until(page, (s) => s.skor === 20 && s.screen !== "r_level", "level 20");
      const lines = await logUntil(page, (l) => notices(l).includes("interstitial_displayed"), "the card shown");
      const backKeys = (await script(page, "entities")).filter((l) => l.kind === "entity" &&
        (l.type === "o_back_to_level" || l.type === "o_back_restart_point")).length;
      assert.ok(backKeys >= 1);
      assert.equal(adOps(lines).filter((o) => o === "show_interstitial").length, backKeys, "once per back key of the screen");
      assert.ok(await card(), `${round}: the card covers the page`);
      assert.ok((await page.evaluate(() => window.terka.audio())).every((a) => a === "suspended"), "muted under the card");
      const frame = (await state(page)).frame;
      await sleep(500);
      const going = await state(page);
      assert.ok(going.frame > frame + 5, "the game's frames go on under the card");
      if (round === "Tutup") {
        await picture(session, "interstitial-412x915");
        const close = await page.evaluate(() => { const r = document.querySelector("#house-card .close").getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
        await page.touchscreen.tap(close.x, close.y);
        const closed = await logUntil(page, (l) => notices(l).includes("interstitial_closed"), "the card closed");
        assert.deepEqual(notices(closed), ["interstitial_dismissed", "interstitial_closed"]);
        assert.deepEqual([...lines, ...closed].filter((l) => l.kind === "store"), [], "no ad touches the store");
        assert.equal(await card(), false);
        assert.deepEqual(await page.evaluate(() => window.opened), [], "Tutup opens nothing");
        await sleep(200);
        assert.deepEqual(await page.evaluate(() => window.terka.audio()), audioBefore, "the sound as it was");
        const back = await state(page);
        assert.equal(back.screen, opened.screen);
        assert.equal(back.isi, "");
        // The game takes touch again.
        await tapEntity(session, keyOf(back.jawaban[0]));
        await until(page, (s) => s.isi === back.jawaban[0], "a key typed after the card");
        await script(page, "back\nframes 25");
        await until(page, (s) => s.screen === "r_level", "back on the map");
      } else if (round === "the back gesture") {
        // A phone's back closes the card, as it closes an ad, and only the card.
        await page.goBack({ waitUntil: "commit" }).catch(() => null);
        const closed = await logUntil(page, (l) => notices(l).includes("interstitial_closed"), "the card closed by back");
        assert.deepEqual(notices(closed), ["interstitial_dismissed", "interstitial_closed"]);
        assert.equal(await card(), false);
        await sleep(300);
        assert.equal((await state(page)).screen, opened.screen, "the game stays on level 20");
        await script(page, "back\nframes 25");
        await until(page, (s) => s.screen === "r_level", "back on the map");
      } else {
        const before = (await script(page, "texts"))[0].items.map((i) => i.text);
        await page.touchscreen.tap(206, 450);
        const clicked = await logUntil(page, (l) => notices(l).includes("interstitial_closed"), "the card tapped");
        assert.deepEqual(notices(clicked), ["interstitial_clicked", "interstitial_closed"]);
        assert.deepEqual([...lines, ...clicked].filter((l) => l.kind === "store"), [], "no ad touches the store");
        assert.deepEqual(await page.evaluate(() => window.opened), ["https://play.google.com/store/apps/details?id=com.terka.tekateki"]);
        assert.equal(await card(), false);
        await sleep(200);
        const drawn = (await script(page, "texts"))[0].items.map((i) => i.text).filter((t) => !before.includes(t));
        assert.deepEqual(drawn, expectedHint, "the first hint shows, free, without the board");
      }
    }
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});

test("a house ad works offline: the banner on the map of a page started with the network off", async () => {
  const session = await launch(TALL, undefined, { userAgent: USER_AGENTS.android });
  const { page } = session;
  try {
    await open(page, server.url);
    await page.waitForFunction(() => window.terka.laterFiles, null, { timeout: 30000 });
    await reloadOffline(session);
    await session.context.setOffline(true);
    await toMapByTouch(session);
    const lines = await logUntil(page, (l) => notices(l).includes("banner_displayed"), "the banner shown offline");
    assert.ok(adOps(lines).includes("show_banner"));
    assert.ok((await layout(page)).strip);
  } finally {
    await session.context.close();
  }
});

test("the network's settings: a bad file is refused with what is wrong, and the page is left as it was", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "terka-ads-settings-"));
  const page = "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; script-src 'self'; " +
    "img-src 'self'; connect-src 'self'\">\n</head>";
  const good = { client: "ca-pub-1234567890123456", banner: "1234567890" };
  const cases = [
    ["not JSON", "{client", /cannot read/],
    ["no client id", { banner: "1234567890" }, /"client"/],
    ["an app's unit id for the client", { ...good, client: "ca-app-pub-1234567890123456" }, /"client"/],
    ["a slot that is no number", { ...good, banner: "top" }, /"banner"/],
    ["a script that is no address", { ...good, script: "javascript:alert(1)" }, /"script"/],
    ["an origin with a path", { ...good, origins: ["https://ads.example/x"] }, /"origins"/],
  ];
  try {
    for (const [what, settings, error] of cases) {
      fs.writeFileSync(path.join(dir, "index.html"), page);
      fs.writeFileSync(path.join(dir, "s.json"), typeof settings === "string" ? settings : JSON.stringify(settings));
      let failed = null;
      try { execFileSync("python3", [path.join(root, "web/tools/ads.py"), dir, path.join(dir, "s.json")], { stdio: "pipe" }); }
      catch (e) { failed = e; }
      assert.ok(failed && failed.status !== 0, `${what}: refused`);
      assert.match(failed.stderr.toString(), error, what);
      assert.equal(fs.readFileSync(path.join(dir, "index.html"), "utf8"), page, `${what}: the page as it was`);
    }
    // A good file opens the policy to the network's origins, and only once.
    fs.writeFileSync(path.join(dir, "s.json"), JSON.stringify(good));
    execFileSync("python3", [path.join(root, "web/tools/ads.py"), dir, path.join(dir, "s.json")], { stdio: "pipe" });
    const built = fs.readFileSync(path.join(dir, "index.html"), "utf8");
    for (const d of ["script-src", "img-src", "connect-src", "frame-src"]) {
      assert.match(built, new RegExp(`${d} [^;"]*https://pagead2\\.googlesyndication\\.com`), d);
    }
    assert.match(built, /<script type="application\/json" id="ad-network">\{"client": "ca-pub-1234567890123456"/);
    assert.throws(() => execFileSync("python3", [path.join(root, "web/tools/ads.py"), dir, path.join(dir, "s.json")],
      { stdio: "pipe" }), "a page given the network already is refused");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The fake network on an origin of its own, serving its script as the
// network does (to any origin); `up: false`, an origin that answers nothing.
async function fakeNetwork({ up = true } = {}) {
  const body = fs.readFileSync(path.join(root, "tests/web/fixtures/fake-network.js"));
  const server = http.createServer((req, res) => {
    if (!up || !req.url.startsWith("/adsbygoogle.js")) { res.socket.destroy(); return; }
    res.writeHead(200, { "content-type": "text/javascript", "access-control-allow-origin": "*" });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The build with the network's ads: the page as built, given the network's
// settings with its script at the fake's origin.
function networkBuild(fakeUrl) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "terka-ads-network-"));
  fs.cpSync(dist, dir, { recursive: true });
  const settings = path.join(dir, "..", `${path.basename(dir)}.json`);
  fs.writeFileSync(settings, JSON.stringify({ client: "ca-pub-0000000000000001", banner: "1234567890",
    script: new URL("adsbygoogle.js", fakeUrl).href, origins: [new URL(fakeUrl).origin] }));
  execFileSync("python3", [path.join(root, "web/tools/ads.py"), dir, settings]);
  execFileSync("python3", [path.join(root, "web/tools/finish.py"), dir, path.join(root, "web/sw.js")]);
  fs.rmSync(settings);
  return dir;
}

test("the network's ads: each breakStatus gives its notices, the game muted and held under the ad, the banner's unit", async () => {
  const fake = await fakeNetwork();
  const dir = networkBuild(fake.url);
  const page0 = await serve(dir);
  const session = await launch(TALL, undefined, { userAgent: USER_AGENTS.android, args: ["--autoplay-policy=no-user-gesture-required"] });
  const { page } = session;
  await page.addInitScript(() => { window.fakeNetwork = { banner: "unfilled" }; });
  try {
    await open(page, page0.url);
    await putStoreFile(page, "xyz.ini", new TextEncoder().encode("[score]\nhighscore=20\n"));
    await page.reload();
    await page.waitForFunction(() => window.terka && window.terka.ready && window.fakeNetwork && window.fakeNetwork.configs);
    const loaded = await page.evaluate(() => [...document.scripts].map((s) => s.src).filter(Boolean));
    assert.ok(loaded.some((s) => s.startsWith(new URL(fake.url).origin) && s.includes("client=ca-pub-0000000000000001")));
    await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
    assert.deepEqual(await page.evaluate(() => window.fakeNetwork.configs[0]), { preloadAdBreaks: "on", sound: "on" });
    await tapEntity(session, "o_suara");
    await page.waitForFunction(() => window.fakeNetwork.configs.some((c) => c.sound === "off"), null, { timeout: 5000 });
    await tapEntity(session, "o_suara");
    await page.waitForFunction(() => window.fakeNetwork.configs.at(-1).sound === "on", null, { timeout: 5000 });

    // An unfilled banner (the title's, asked for by the score keeper) gives
    // its room back; a filled one (the map's) stands in the strip.
    let lines = await logUntil(page, (l) => notices(l).length > 0, "the title's banner");
    assert.deepEqual(notices(lines), ["banner_failed 7"], "the network's set-up tells nothing, the unfilled unit fails");
    assert.equal((await layout(page)).strip, null);
    await page.evaluate(() => { window.fakeNetwork.banner = "filled"; });
    await tapEntity(session, "o_mulai");
    lines = await logUntil(page, (l) => notices(l).includes("banner_displayed"), "the filled banner");
    const unit = await page.evaluate(() => { const u = document.querySelector("#ad-strip ins.adsbygoogle"); return u && [u.dataset.adClient, u.dataset.adSlot]; });
    assert.deepEqual(unit, ["ca-pub-0000000000000001", "1234567890"]);
    assert.ok((await layout(page)).strip);

    const level20 = await levelButton(page, 20);
    const cases = [
      ["viewed", ["interstitial_displayed", "interstitial_closed"]],
      ["dismissed", ["interstitial_dismissed", "interstitial_closed"]],
      ["error", ["interstitial_failed 1"]], ["notReady", ["interstitial_failed 2"]],
      ["noAdPreloaded", ["interstitial_failed 3"]], ["timeout", ["interstitial_failed 4"]],
      ["frequencyCapped", []], ["ignored", []], ["other", []],
    ];
    for (const [status, want] of cases) {
      await page.evaluate((s) => { window.fakeNetwork.status = s; window.fakeNetwork.breaks = []; }, status);
      await script(page, "log");
      await tapEntity(session, level20);
      const s = await until(page, (s) => s.skor === 20 && s.screen !== "r_level", "level 20");
      if (status === "viewed") {
        // Under the ad: muted, and a key's touch does not type.
        await page.waitForFunction(() => window.fakeNetwork.showing, null, { timeout: 5000 });
        const audio = await page.evaluate(() => window.terka.audio());
        assert.ok(audio.length > 0 && audio.every((a) => a === "suspended"), `muted under the ad: ${audio}`);
        await tapEntity(session, keyOf(s.jawaban[0]));
        await sleep(200);
        assert.equal((await state(page)).isi, "", "the game's input is held under the ad");
        await page.waitForFunction(() => !window.fakeNetwork.showing, null, { timeout: 5000 });
        await sleep(200);
        assert.ok((await page.evaluate(() => window.terka.audio())).every((a) => a === "running"), "the sound back");
        await tapEntity(session, keyOf(s.jawaban[0]));
        await until(page, (st) => st.isi === s.jawaban[0], "a key typed after the ad");
      }
      await page.waitForFunction(() => window.fakeNetwork.breaks.length > 0, null, { timeout: 5000 });
      lines = await logUntil(page, (l) => want.every((n) => notices(l).includes(n)), `${status}'s notices`);
      await sleep(300);
      lines.push(...(await script(page, "log")));
      assert.deepEqual(notices(lines), want, status);
      assert.deepEqual((await page.evaluate(() => window.fakeNetwork.breaks))[0], { type: "next", name: "level-20" });
      await script(page, "back\nframes 25");
      await until(page, (st) => st.screen === "r_level", "back on the map");
    }
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
    page0.close();
    fake.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the network's ads unreachable (offline): every request fails quietly and level 1 plays", async () => {
  const fake = await fakeNetwork({ up: false });  // as offline: the network's script never arrives
  const dir = networkBuild(fake.url);
  const page0 = await serve(dir);
  const session = await launch(SHORT, undefined, { userAgent: USER_AGENTS.ios });
  const { page } = session;
  try {
    await open(page, page0.url);
    await toMapByTouch(session);
    // The title's banner request and the map's each fail.
    const lines = await logUntil(page, (l) => notices(l).length >= 2, "the banner's answers");
    assert.deepEqual(notices(lines), ["banner_failed 6", "banner_failed 6"]);
    assert.equal((await layout(page)).strip, null, "no empty strip takes the game's room");
    await tapEntity(session, LEVEL_1);
    const level = await until(page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
    for (const ch of level.jawaban) await tapEntity(session, keyOf(ch));
    await until(page, (s) => s.isi === level.jawaban, "the answer typed");
    await tapEntity(session, (t) => t.startsWith("o_cek_"));
    await until(page, (s) => s.high === 2, "level 2 open");
    const shown = await page.evaluate(() => [...document.body.children].filter((e) => e.id !== "canvas" && e.id !== "spoken" &&
      getComputedStyle(e).display !== "none" && e.getBoundingClientRect().height > 0).map((e) => e.id || e.tagName));
    assert.deepEqual(shown, [], "nothing over the game tells of the failure");
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
    page0.close();
    fake.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
