// The libraries and the page shell, on the probe program: it draws text and
// colour emoji, takes touch and answers terka.script like the game does.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, DISPLAY, PHONES, launch, open, script, tap, toPage, reloadOffline } from "./lib/browser.js";
import { decodePng } from "./lib/png.js";

const dist = process.env.TERKA_PROBE_DIST ||
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build-web/probe/page");
const server = serveBuild(dist);

const GROUND = [0xff, 0xd9, 0x8a];  // the page round the display, before a screen names its own
const INK = [0x1b, 0x24, 0x33];  // the probe's text
const PAPER = [0xee, 0xf2, 0xf7];
const near = (a, b, tolerance = 6) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

for (const phone of PHONES) {
  test(`draws sharp and takes a tap on ${phone.name}`, async () => {
    const session = await launch(phone);
    try {
      await open(session.page, server.url);
      const [first] = await script(session.page, "state");
      // The canvas is the letterboxed display, in device pixels.
      const { width, height } = phone.viewport;
      const shown = Math.min(width / DISPLAY.width, height / DISPLAY.height) * phone.deviceScaleFactor;
      for (const [got, want] of [[first.output[0], DISPLAY.width * shown], [first.output[1], DISPLAY.height * shown]]) {
        assert.ok(Math.abs(got - want) <= 2, `drawn at ${first.output}, sharp at ${want}`);
      }
      assert.equal(first.taps, 0);

      // The display stands at the top of a tall phone, the page's ground below it; text and emoji are drawn.
      const shot = decodePng(await session.page.screenshot());
      const dpr = phone.deviceScaleFactor;
      const at = (x, y) => { const p = toPage(phone, x, y); return shot.pixel(Math.round(p.x * dpr), Math.round(p.y * dpr)); };
      assert.ok(near(shot.pixel(Math.round(width * dpr / 2), Math.round(height * dpr) - 2), GROUND), "the ground below the display");
      assert.ok(near(at(216, 700), PAPER), "the display itself");
      let coloured = 0, dark = 0;
      for (let y = 300; y < 300 + first.emoji[1]; y += 2) {
        for (let x = 40; x < 40 + first.emoji[0]; x += 2) {
          const [r, g, b] = at(x, y);
          if (Math.max(r, g, b) - Math.min(r, g, b) > 80) coloured++;
        }
      }
      for (let y = 120; y < 120 + first.text[1]; y++) {
        for (let x = 40; x < 40 + first.text[0]; x++) if (near(at(x, y), INK, 30)) dark++;
      }
      assert.ok(coloured > 500, `colour emoji drawn (${coloured} coloured samples)`);
      assert.ok(dark > 300, `text drawn (${dark} dark pixels)`);

      await tap(session, 100, 200);
      await session.page.waitForTimeout(100);
      const [after] = await script(session.page, "state");
      assert.equal(after.taps, 1);
      assert.equal(after.ups, 1);
      assert.ok(Math.abs(after.last[0] - 100) <= 1 && Math.abs(after.last[1] - 200) <= 1, `tap at ${after.last}`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

test("the libraries shape, save PNG and play sound", async () => {
  const session = await launch();
  try {
    await open(session.page, server.url);
    const [s] = await script(session.page, "state");
    assert.ok(s.lock_width > 50, "an emoji is a picture of its size");
    assert.equal(s.flag_width, s.lock_width, "the two letters of a flag are shaped into one picture");
    assert.ok(s.png_bytes > 0, "a PNG written and read back");
    assert.equal(s.audio, true);
    // Headless Chromium lets sound start without a touch, so this shows that
    // sound runs, not that the first touch unlocks it.
    await tap(session, 216, 600);
    await session.page.waitForFunction(() => {
      const states = window.terka.audio();
      return states.length === 1 && states[0] === "running";
    });
  } finally {
    await session.context.close();
  }
});

test("a bad script line rejects with its line number; good calls run in turn", async () => {
  const session = await launch();
  try {
    await open(session.page, server.url);
    const error = await session.page.evaluate(() => window.terka.script("state\nfly away").then(() => "", (e) => e.message));
    assert.equal(error, "terka: script line 2: unknown command 'fly away'");
    const outs = await session.page.evaluate(() => Promise.all(["state", "state\nstate"].map((t) => window.terka.script(t))));
    assert.deepEqual(outs.map((o) => o.trim().split("\n").length), [1, 2]);
  } finally {
    await session.context.close();
  }
});

test("the back gesture is the game's back key; at the title it leaves", async () => {
  const session = await launch();
  try {
    const { page } = session;
    await open(page, server.url);
    await page.evaluate(() => { window.backs = 0; window.terka.game.back = () => { window.backs++; return window.backs < 2; }; });
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.backs === 1);
    assert.equal(page.url(), server.url, "still in the game, the trap set again");
    await page.evaluate(() => history.back());
    await page.waitForURL("about:blank");
  } finally {
    await session.context.close();
  }
});

test("after one visit the page starts offline, from one cache named by the build", async () => {
  const session = await launch();
  try {
    await open(session.page, server.url);
    await reloadOffline(session);
    const [s] = await script(session.page, "state");
    assert.equal(s.taps, 0);
    const keys = await session.page.evaluate(() => caches.keys());
    assert.equal(keys.length, 1);
    assert.match(keys[0], /^terka-[0-9a-f]{16} http:\/\/127\.0\.0\.1:\d+\/$/);
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});
