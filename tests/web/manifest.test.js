// The installed app's face: the manifest as served, its icons and screenshot.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild } from "./lib/browser.js";
import { decodePng } from "./lib/png.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const get = async (name) => {
  const r = await fetch(new URL(name, server.url));
  assert.equal(r.status, 200, name);
  return Buffer.from(await r.arrayBuffer());
};

// Pixels of the name's tiles and their shadows: the title's sand and its
// shapes are all of full red, the tiles' deep colours are not.
const isTile = ([r]) => r < 230;

test("the manifest names the app, and its icons and screenshot are the sizes it says", async () => {
  const manifest = JSON.parse(await get("manifest.webmanifest"));
  assert.equal(typeof manifest.id, "string");
  assert.ok(manifest.description.length > 20);
  const purposes = new Set(manifest.icons.map((i) => i.purpose));
  assert.deepEqual([...purposes].sort(), ["any", "maskable"], "maskable icons apart from the others");
  for (const picture of [...manifest.icons, ...manifest.screenshots]) {
    const png = decodePng(await get(picture.src));
    assert.equal(`${png.width}x${png.height}`, picture.sizes, picture.src);
  }
  assert.ok(manifest.screenshots.some((s) => s.form_factor === "narrow"));
});

// A launcher's mask keeps a circle of 40% of the side around the centre.
const ICONS = [
  { purpose: "maskable", inside: true },
  { purpose: "any", inside: false },  // the plain icon fills its square: the check can tell
];
for (const { purpose, inside } of ICONS) {
  test(`the ${purpose} icons' letter tiles ${inside ? "lie" : "do not all lie"} inside the mask's safe circle`, async () => {
    const manifest = JSON.parse(await get("manifest.webmanifest"));
    for (const icon of manifest.icons.filter((i) => i.purpose === purpose)) {
      const png = decodePng(await get(icon.src));
      const c = png.width / 2, safe = 0.4 * png.width;
      let tiles = 0, outside = 0;
      for (let y = 0; y < png.height; y++) {
        for (let x = 0; x < png.width; x++) {
          if (!isTile(png.pixel(x, y))) continue;
          tiles++;
          if (Math.hypot(x + 0.5 - c, y + 0.5 - c) > safe) outside++;
        }
      }
      assert.ok(tiles > png.width * png.width * 0.05, `${icon.src}: the tiles are drawn (${tiles} pixels)`);
      if (inside) assert.equal(outside, 0, `${icon.src}: ${outside} tile pixels outside the safe circle`);
      else assert.ok(outside > 0, `${icon.src}: the plain icon reaches past the circle`);
    }
  });
}
