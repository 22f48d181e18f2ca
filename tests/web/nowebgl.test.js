// Without WebGL (a GPU blocklist, WebGL turned off) the game falls back to
// SDL's software renderer: it must still draw the whole game area at a
// phone's pixel ratio, where taps land.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, PHONES } from "./lib/browser.js";
import { ENGINES, game, bareShare } from "./lib/engines.js";
import { decodePng } from "./lib/png.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const chromium = ENGINES.find((e) => e.name === "chromium");
const CASES = [
  { name: "WebGL turned off", args: ["--disable-webgl", "--disable-webgl2"] },
  { name: "no 3D APIs at all", args: ["--disable-3d-apis"] },
];

for (const c of CASES) {
  test(`${c.name}, at 3x: the whole game area is drawn, and a tap on MULAI opens the map`, async () => {
    const session = await chromium.start({ phone: PHONES[0], args: c.args });
    try {
      const g = game(session);
      await session.goto(server.url);
      await g.ready();
      assert.equal(await session.run(() => Boolean(document.createElement("canvas").getContext("webgl2"))), false,
        "the case has no WebGL 2");
      await g.until((s) => s.screen === "r_home" && s.frame > 20, "the title");
      const rect = await g.canvas();
      const bare = bareShare(decodePng(await session.screenshot()), rect);
      assert.ok(bare < 0.01, `${(bare * 100).toFixed(1)}% of the game area shows the bare page`);
      await g.tapEntity("o_mulai");
      await g.until((s) => s.screen === "r_level", "the map after a tap on MULAI");
    } finally {
      await session.close();
    }
  });
}
