// What the page shows of its own: the loading screen until the game's first
// frame, and on a phone held sideways, a prompt to turn it upright.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveBuild, PHONES, serve, launch, open } from "./lib/browser.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const server = serveBuild(dist);

// Whether an element is on the screen, as the player sees it.
const shown = (id) => {
  const e = document.getElementById(id);
  if (!e) return false;
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden";
};

test("the first visit shows the name and a bar of the bytes loaded at once, gone at the first frame", async () => {
  const session = await launch(PHONES[0]);
  const { page } = session;
  try {
    // What the page showed before any of its scripts ran, and every value of the bar.
    await page.addInitScript(`const shown = ${shown}; (${() => {
      window.__bar = [];
      document.addEventListener("DOMContentLoaded", () => {
        const box = document.getElementById("loading");
        window.__early = { shown: shown("loading"), text: box && box.textContent.replace(/\s+/g, " ").trim(),
          ready: Boolean(window.terka && window.terka.ready) };
        new MutationObserver(() => window.__bar.push(Number(box.getAttribute("aria-valuenow"))))
          .observe(box, { attributes: true, attributeFilter: ["aria-valuenow"] });
      });
    }})()`);
    // Paced as a quick phone link, so that the bytes come in many steps however
    // fast the machine serves them.
    const cdp = await session.context.newCDPSession(page);
    await cdp.send("Network.emulateNetworkConditions",
      { offline: false, latency: 20, downloadThroughput: 2_500_000, uploadThroughput: 2_500_000 });
    await open(page, server.url);
    const early = await page.evaluate(() => window.__early);
    assert.equal(early.ready, false);
    assert.equal(early.shown, true, "the loading screen is up before the game runs");
    assert.match(early.text, /T ?E ?R ?K ?A/);
    assert.match(early.text, /Memuat…/);

    assert.equal(await page.evaluate(shown, "loading"), false, "hidden at the first frame");
    assert.equal(await page.evaluate(shown, "canvas"), true);
    const bar = await page.evaluate(() => window.__bar);
    const total = await page.evaluate(() => Number(document.getElementById("loading").getAttribute("aria-valuemax")));
    const sizes = ["terka.wasm", "terka.data"].map((f) => fs.statSync(path.join(dist, f)).size);
    assert.equal(total, sizes[0] + sizes[1], "the bar counts the wasm and the data file");
    assert.ok(bar.length >= 3, `the bar moved as bytes came: ${bar}`);
    assert.deepEqual(bar, [...bar].sort((a, b) => a - b), "the bar never goes back");
    assert.equal(bar[bar.length - 1], total, "the bar is full when the game starts");
    assert.deepEqual(session.errors, []);
  } finally {
    await session.context.close();
  }
});

// Only a phone held sideways gets the prompt: not a tablet, a desktop window, or a phone upright.
const SCREENS = [
  { name: "a phone held sideways", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, prompt: true },
  { name: "a phone upright", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, prompt: false },
  { name: "a tablet held sideways", viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, prompt: false },
  { name: "a desktop window", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1,
    isMobile: false, hasTouch: false, prompt: false },
  { name: "a short desktop window", viewport: { width: 900, height: 420 }, deviceScaleFactor: 1,
    isMobile: false, hasTouch: false, prompt: false },
];

for (const screen of SCREENS) {
  test(`the prompt to turn the phone upright, on ${screen.name}: ${screen.prompt ? "shown" : "not shown"}`, async () => {
    const session = await launch(screen);
    const { page } = session;
    try {
      await open(page, server.url);
      assert.equal(await page.evaluate(shown, "turn"), screen.prompt);
      if (screen.prompt) {
        assert.match(await page.evaluate(() => document.getElementById("turn").textContent),
          /Putar ponselmu ke posisi tegak/);
      }
    } finally {
      await session.context.close();
    }
  });
}
