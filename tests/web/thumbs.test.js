// Two thumbs on the page's keyboard: fingers that overlap in time (R down,
// U down, R up, U up) each type their key, through real touch events with
// two touch points.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, PHONES, launch, open, script, state, until, toPage } from "./lib/browser.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

// The centre of a key on the current screen, in display units.
async function keyAt(page, type) {
  const lines = await script(page, `state\nentities ${type}`);
  const e = lines.find((l) => l.kind === "entity");
  return { x: (e.left + e.right) / 2, y: (e.top + e.bottom) / 2 - lines[0].view_top };
}

const frame = () => new Promise((resolve) => setTimeout(resolve, 50));

for (const phone of PHONES) {
  test(`overlapping touches on ${phone.name} type every key they touch`, async () => {
    const session = await launch(phone);
    const { page } = session;
    const cdp = await session.context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    try {
      await open(page, server.url);
      await until(page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
      // Straight to level 1 through the driver: the thumbs are what is tested.
      await script(page, "tap_entity o_mulai\nframes 25\ntap_entity o_nlv_111111111111\nframes 3");
      await until(page, (s) => s.screen === "r_soal", "level 1");
      const at = async (type, id) => {
        const k = await keyAt(page, type);
        const p = toPage(phone, k.x, k.y);
        return { x: p.x, y: p.y, id };
      };
      const r = await at("o_key_R", 1), u = await at("o_key_U", 2), m = await at("o_key_M", 1);
      // The points listed are the fingers down: one lands, the other lands,
      // the first lifts, then the second.
      await touch("touchStart", [r]);
      await frame();
      await touch("touchStart", [r, u]);
      await frame();
      await touch("touchEnd", [u]);
      await frame();
      await touch("touchEnd", []);
      await frame();
      await touch("touchStart", [m]);
      await frame();
      await touch("touchEnd", []);
      const typed = await until(page, (s) => s.isi.length >= 3, "three keys typed", 5000).catch(() => state(page));
      assert.equal(typed.isi, "RUM", "each of R, U and M types once, in order");
      assert.deepEqual(session.errors, []);
    } finally {
      await cdp.detach().catch(() => {});
      await session.context.close();
    }
  });
}
