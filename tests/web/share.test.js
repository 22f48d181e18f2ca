// Sharing a level's picture from a phone's browser: a real touch on the share
// button reaches the page's share sheet (stubbed here: headless Chromium has
// none) with the level's picture as a PNG file and the line that names the
// level; a browser that shares no files gets the text and the address; one
// that wants a fresh gesture gets a "Bagikan" button; one without a share
// sheet downloads the picture.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, launch, open, until, tapEntity, script } from "./lib/browser.js";
import { decodePng } from "./lib/png.js";
import { LEVEL_1, toMap, solveCurrent } from "./lib/pages.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

const opts = { timeout: 120000 };

// The page's share sheet, as a browser would have it: every call kept, with
// its file's bytes; `refuse` calls rejected as a browser rejects a share
// outside a gesture; `files` whether canShare takes files.
function stubShare({ files, refuse = 0, api = true }) {
  window.__shares = [];
  if (!api) {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
    return;
  }
  let refused = 0;
  Object.defineProperty(Navigator.prototype, "canShare", {
    configurable: true, value: (data) => !(data && data.files) || files,
  });
  Object.defineProperty(Navigator.prototype, "share", {
    configurable: true,
    value: async (data) => {
      const f = data.files && data.files[0];
      const bytes = f ? Array.from(new Uint8Array(await f.arrayBuffer())) : null;
      window.__shares.push({ text: data.text, url: data.url, file: f && { name: f.name, type: f.type, bytes } });
      if (refused++ < refuse) throw new DOMException("no gesture", "NotAllowedError");
    },
  });
}

async function onLevel(session, level) {
  await toMap(session);
  await tapEntity(session, LEVEL_1);
  await until(session.page, (s) => s.screen === "r_soal" && s.frame > 0, "level 1");
  for (let l = 1; l < level; l++) await solveCurrent(session.page);
  const shown = await until(session.page, (s) => s.skor === level && s.jawaban !== "", `level ${level}`);
  await until(session.page, (s) => s.frame > shown.frame + 10, "the level a moment in view");
}

async function shares(page, count) {
  await page.waitForFunction((n) => window.__shares.length >= n, count, { timeout: 10000 });
  return page.evaluate(() => window.__shares);
}

function pictureOf(bytes) {
  const png = decodePng(Buffer.from(bytes));
  assert.deepEqual([png.width, png.height], [720, 480], "the question picture, at twice its size");
  return png;
}

for (const level of [1, 3]) {
  test(`level ${level}: a touch on the share button shares its picture as a PNG file with the line`, opts, async () => {
    const session = await launch();
    try {
      await session.page.addInitScript(stubShare, { files: true });
      await open(session.page, server.url);
      await onLevel(session, level);
      await tapEntity(session, "o_bagikan");
      const [s] = await shares(session.page, 1);
      assert.equal(s.text, `Bantu aku tebak level ${level} di Terka!`);
      assert.equal(s.file.type, "image/png");
      assert.equal(s.file.name, `terka-level-${level}.png`);
      pictureOf(s.file.bytes);
      // The driver's record says the same, with the picture's sprite frame.
      const log = (await script(session.page, "log")).filter((l) => l.kind === "share");
      assert.deepEqual(log.map((l) => [l.text, l.sprite, l.sprite_frame]),
        [[s.text, "spr_soal_soal", level - 1]]);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
}

test("the pictures of two levels differ", opts, async () => {
  const session = await launch();
  try {
    await session.page.addInitScript(stubShare, { files: true });
    await open(session.page, server.url);
    await onLevel(session, 1);
    await tapEntity(session, "o_bagikan");
    await shares(session.page, 1);  // the touch played before a script takes the frames
    await solveCurrent(session.page);
    const two = await until(session.page, (s) => s.skor === 2 && s.jawaban !== "", "level 2");
    await until(session.page, (s) => s.frame > two.frame + 10, "level 2 a moment in view");
    await tapEntity(session, "o_bagikan");
    const [a, b] = await shares(session.page, 2);
    const pa = pictureOf(a.file.bytes), pb = pictureOf(b.file.bytes);
    let differ = 0;
    for (let y = 0; y < 480; y += 4) {
      for (let x = 0; x < 720; x += 4) if (pa.pixel(x, y).join() !== pb.pixel(x, y).join()) differ++;
    }
    assert.ok(differ > 500, `only ${differ} of the sampled pixels differ`);
  } finally {
    await session.context.close();
  }
});

test("a browser that shares no files gets the line and the page's address", opts, async () => {
  const session = await launch();
  try {
    await session.page.addInitScript(stubShare, { files: false });
    await open(session.page, server.url);
    await onLevel(session, 1);
    await tapEntity(session, "o_bagikan");
    const [s] = await shares(session.page, 1);
    assert.deepEqual(s, { text: "Bantu aku tebak level 1 di Terka!", url: server.url, file: undefined });
  } finally {
    await session.context.close();
  }
});

test("a share refused for want of a gesture is offered on a button whose tap shares", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await page.addInitScript(stubShare, { files: true, refuse: 1 });
    await open(page, server.url);
    await onLevel(session, 1);
    await tapEntity(session, "o_bagikan");
    await shares(page, 1);
    const prompt = page.locator("#share");
    await prompt.waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await prompt.textContent(), "Bagikan");
    const box = await prompt.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const [, again] = await shares(page, 2);
    assert.equal(again.file.type, "image/png");
    assert.equal(again.text, "Bantu aku tebak level 1 di Terka!");
    await prompt.waitFor({ state: "hidden", timeout: 5000 });
  } finally {
    await session.context.close();
  }
});

test("without a share sheet the picture is downloaded", opts, async () => {
  const session = await launch();
  const { page } = session;
  try {
    await page.addInitScript(stubShare, { api: false });
    await open(page, server.url);
    await onLevel(session, 1);
    const downloaded = page.waitForEvent("download", { timeout: 10000 });
    await tapEntity(session, "o_bagikan");
    const d = await downloaded;
    assert.equal(d.suggestedFilename(), "terka-level-1.png");
    // And a toast says so, which a screen reader hears too.
    await page.waitForFunction(() => window.terka.spoken().some((l) => l.startsWith("Gambar diunduh")), null,
      { timeout: 5000 });
    const fs = await import("node:fs");
    pictureOf(fs.readFileSync(await d.path()));
  } finally {
    await session.context.close();
  }
});
