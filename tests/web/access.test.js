// Every player's hands and eyes, in the page: a real keyboard plays the
// game, the wheel scrolls the map, a screen reader hears what the screen
// shows, a wish for less motion is kept, and a tall phone is filled.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, launch, open, script, state, until } from "./lib/browser.js";
import { putStoreFile } from "./lib/pages.js";
import { decodePng } from "./lib/png.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);
const opts = { timeout: 120000 };

// A tablet with a keyboard, or a desktop window: a mouse, no touch.
const DESKTOP = { name: "desktop", viewport: { width: 800, height: 900 }, deviceScaleFactor: 1, isMobile: false,
  hasTouch: false };

const heard = (page) => page.evaluate(() => document.getElementById("spoken").textContent);
async function hears(page, want, what) {
  await page.waitForFunction((w) => document.getElementById("spoken").textContent === w, want, { timeout: 10000 })
    .catch(async () => { throw new Error(`${what}: the live region says ${JSON.stringify(await heard(page))}`); });
}

async function withHigh(session, high) {
  await open(session.page, server.url);
  await putStoreFile(session.page, "xyz.ini", new TextEncoder().encode(`[score]\nhighscore=${high}\n`));
  await session.page.reload();
  await session.page.waitForFunction(() => window.terka && window.terka.ready);
}

test("level 1 by the keyboard alone, Enter to check, the live region telling each step", opts, async () => {
  const session = await launch(DESKTOP);
  const { page } = session;
  try {
    await open(page, server.url);
    const region = await page.evaluate(() => {
      const r = document.getElementById("spoken"), c = document.getElementById("canvas");
      return { live: r.getAttribute("aria-live"), label: c.getAttribute("aria-label") };
    });
    assert.equal(region.live, "polite");
    assert.match(region.label, /^Terka/);
    await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
    await hears(page, "Terka, tebak gambar. Layar judul. Tekan Enter untuk mulai.", "the title");
    await page.keyboard.press("Enter");
    await until(page, (s) => s.screen === "r_level", "the map by Enter");
    await hears(page, "Peta level. Level terbaru 1, Enter membukanya.", "the map");
    await page.keyboard.press("Enter");
    const level = await until(page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1 by Enter");
    await hears(page, "Level 1. Gambar: rumah tambah wajah bertermometer. Jawaban dua kata: lima huruf, lima huruf.",
      "level 1, its picture by the emoji's Indonesian names");
    let typed = "";
    for (const ch of level.jawaban) {
      await page.keyboard.press(ch === "_" ? "Space" : ch.toLowerCase());
      typed += ch;
      await until(page, (s) => s.isi === typed, `${typed} typed`);
      await hears(page, `Ketikan: ${[...typed].map((c) => (c === "_" ? "spasi" : c)).join(" ")}`, `after ${ch}`);
    }
    // Held, Backspace deletes again and again; the keyboard's own repeat adds nothing.
    await page.keyboard.down("Backspace");
    await until(page, (s) => s.isi.length <= typed.length - 3, "the delete key repeating");
    await page.keyboard.up("Backspace");
    const left = (await state(page)).isi;
    for (const ch of level.jawaban.slice(left.length)) await page.keyboard.press(ch === "_" ? "Space" : ch);
    await until(page, (s) => s.isi === level.jawaban, "typed again");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.terka.spoken().includes("Benar!"), null, { timeout: 5000 });
    const next = await until(page, (s) => s.high === 2 && s.screen === "r_soal2", "level 2 open and shown");
    assert.equal(next.score_point, 5);
    await page.keyboard.press("F1");
    await page.waitForFunction(() => window.terka.spoken().some((l) => l.startsWith("Petunjuk: K A")), null,
      { timeout: 5000 });
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});

test("a digit screen ignores letters, and the riddles ignore digits", opts, async () => {
  const session = await launch(DESKTOP);
  const { page } = session;
  try {
    await withHigh(session, 98);
    await script(page, "frames 25\ntap_entity o_mulai\nframes 25");
    await page.keyboard.press("Enter");
    await until(page, (s) => s.screen === "r_m_gambar" && s.jawaban !== "", "level 98, the picture sum");
    for (const k of ["a", "1", "x", "Space", "2"]) await page.keyboard.press(k);
    await until(page, (s) => s.isi === "12", "the digits alone typed");
    await page.keyboard.press("Escape");
    await until(page, (s) => s.screen === "r_level", "Escape is the back key");
    await script(page, "key home\nframes 2\ntap_entity o_nlv_111111111111\nframes 5");
    await until(page, (s) => s.screen === "r_soal", "level 1");
    for (const k of ["7", "b", "0"]) await page.keyboard.press(k);
    await until(page, (s) => s.isi === "B", "the letter alone typed");
  } finally {
    await session.context.close();
  }
});

test("the wheel moves the map within its bounds and opens nothing", opts, async () => {
  const session = await launch(DESKTOP);
  const { page } = session;
  try {
    await withHigh(session, 128);
    await script(page, "frames 25\ntap_entity o_mulai\nframes 25\nlog");
    const start = await until(page, (s) => s.screen === "r_level", "the map");
    assert.ok(start.view_top > 0, "the map opens at its newest level, down the map");
    const middle = await page.evaluate(() => window.terka.point(216, 400));
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.wheel(0, -150);
    const up = await until(page, (s) => s.view_top < start.view_top, "the wheel scrolled up");
    assert.ok(up.view_top > 0);
    for (let i = 0; i < 10; i++) await page.mouse.wheel(0, -400);
    await until(page, (s) => s.view_top === 0, "at the top, and no further");
    for (let i = 0; i < 10; i++) await page.mouse.wheel(0, 400);
    const bottom = await until(page, (s) => s.view_top === start.screen_height - start.view_height, "the bottom");
    assert.equal(bottom.screen, "r_level");
    const log = await script(page, "log");
    assert.deepEqual(log.filter((l) => l.kind === "screen" || l.kind === "message"), [], "nothing opened");
  } finally {
    await session.context.close();
  }
});

test("asked for less motion, the title stands still; otherwise it moves", opts, async () => {
  const looks = {};
  for (const reducedMotion of ["reduce", "no-preference"]) {
    const session = await launch(DESKTOP, undefined, { reducedMotion });
    const { page } = session;
    try {
      await open(page, server.url);
      await until(page, (s) => s.screen === "r_home" && s.frame > 30, "the title");
      const canvas = page.locator("#canvas");
      const a = await canvas.screenshot();
      const f = (await state(page)).frame;
      await until(page, (s) => s.frame > f + 20, "two thirds of a second more");
      const b = await canvas.screenshot();
      looks[reducedMotion] = Buffer.compare(a, b) === 0;
      const groundY = async () => (await script(page, "entities o_latar_home")).find((l) => l.kind === "entity").y;
      looks[`${reducedMotion} ground`] = await groundY();
      if (reducedMotion === "no-preference") {
        await page.emulateMedia({ reducedMotion: "reduce" });
        await script(page, "frames 2");
        const y = await groundY();
        await script(page, "frames 30");
        looks["later ground still"] = (await groundY()) === y;
      }
    } finally {
      await session.context.close();
    }
  }
  assert.equal(looks.reduce, true, "calm: two looks at the title are the same picture");
  assert.equal(looks["later ground still"], true, "a wish made in play counts from then on");
  assert.equal(looks["reduce ground"], 0, "the ground has not drifted");
  assert.equal(looks["no-preference"], false, "the title moves for everyone else");
});

test("a tall phone has the game at its top and the screen's ground below it, no black band", opts, async () => {
  for (const [width, height, ratio] of [[360, 800, 3], [412, 915, 2.625]]) {
    const phone = { name: `${width}x${height}`, viewport: { width, height }, deviceScaleFactor: ratio };
    const session = await launch(phone);
    const { page } = session;
    try {
      await open(page, server.url);
      const rect = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
      assert.equal(rect.top, 0, "the game at the top");
      assert.ok(Math.abs(rect.width - width) < 1 && Math.abs(rect.height - (width * 768) / 432) < 1, JSON.stringify(rect));
      // The title's sand, the map's sky blue: the colour its ground ends in.
      for (const [go, ground] of [["frames 20", [0xff, 0xd9, 0x8a]], ["tap_entity o_mulai\nframes 25", [0xd6, 0xf0, 0xff]]]) {
        await script(page, go);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const shot = decodePng(await page.screenshot());
        let off = 0, black = 0;
        for (let y = Math.ceil((rect.bottom + 2) * ratio); y < shot.height; y += 7) {
          for (let x = 0; x < shot.width; x += 11) {
            const [r, g, b] = shot.pixel(x, y);
            if (r < 40 && g < 40 && b < 40) black++;
            if (Math.abs(r - ground[0]) > 4 || Math.abs(g - ground[1]) > 4 || Math.abs(b - ground[2]) > 4) off++;
          }
        }
        assert.equal(black, 0, `${phone.name}: no black under the game`);
        assert.equal(off, 0, `${phone.name}: the band below is the ground ${ground}`);
      }
      // Taps land through the page's own mapping, wherever the game stands.
      const p = await page.evaluate(() => window.terka.point(216, 768));
      assert.ok(Math.abs(p.y - rect.bottom) < 1);
    } finally {
      await session.context.close();
    }
  }
});
