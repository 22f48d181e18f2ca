// The web build in the machine's own Chromium: a static server on 127.0.0.1,
// a phone-like touch context on a fresh profile, and the game's 432 x 768
// display coordinates mapped through the letterbox to touch points.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const DISPLAY = { width: 432, height: 768 };

export const PHONES = [
  { name: "390x844@3", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: "412x915@2.625", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 },
];

// Chromium's network is closed here: nothing in the background may call out.
const FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

// `dir` served to every test of the file that calls this; `url` is the
// server's once the file's tests have begun.
export function serveBuild(dir) {
  let server;
  before(async () => { server = await serve(dir); });
  after(() => server.close());
  return { get url() { return server.url; } };
}

export async function serve(dir) {
  // The server ends when its standard input closes, so it dies with the tests.
  const server = spawn("python3", [path.join(root, "web/tools/serve.py"), dir, "0", "-q", "--while-stdin"],
    { stdio: ["pipe", "pipe", "inherit"] });
  const line = await new Promise((resolve, reject) => {
    server.once("exit", (code) => reject(new Error(`server exited with ${code}`)));
    readline.createInterface({ input: server.stdout }).once("line", resolve);
  });
  const url = line.match(/(http:\/\/127\.0\.0\.1:\d+\/)/)[1];
  return { url, close: () => server.kill() };
}

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

// Phones' browsers as the page sees them, by their user agents.
export const USER_AGENTS = {
  android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/120.0.0.0 Mobile Safari/537.36",
  ios: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
    "Version/17.2 Mobile/15E148 Safari/604.1",
};

// A phone with a GPU, on a machine without one: the GPU process on the
// software GL for WebGL and the compositor alike, so that a WebGL canvas goes
// to the screen as a texture, as on a phone. (Without the GPU process the
// compositor works in software and reads the canvas back each frame.)
const GPU_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];

// A persistent profile, so that a test can close or kill the browser and
// start it again on the same storage. `args`: more of Chromium's flags;
// `userAgent`: the browser says it is that one (a phone's, for its ads);
// `gpu`: composited as a phone with a GPU does (above).
export async function launch(phone = PHONES[0], profile = fs.mkdtempSync(path.join(os.tmpdir(), "terka-web-")),
  { args = [], userAgent, reducedMotion = "no-preference", gpu = false } = {}) {
  const flags = gpu ? [...FLAGS.filter((f) => f !== "--disable-gpu"), ...GPU_FLAGS] : FLAGS;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: [...flags, ...args],
    viewport: phone.viewport,
    deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: phone.isMobile ?? true,
    hasTouch: phone.hasTouch ?? true,
    reducedMotion,
    ...(userAgent ? { userAgent } : {}),
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  return { context, page, profile, phone, errors };
}

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
}

// Runs driver commands on the live game; the JSON lines come back parsed.
export async function script(page, text) {
  const out = await page.evaluate((t) => window.terka.script(t), text);
  return out.split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

// Where a point of the game's display lands in the page, in CSS pixels, as
// the page lays it out: as large as the viewport allows, centred across, and
// at the top of a phone taller than the game (the room below is the ground's).
export function toPage(phone, x, y) {
  const { width, height } = phone.viewport;
  const scale = Math.min(width / DISPLAY.width, height / DISPLAY.height);
  const left = (width - DISPLAY.width * scale) / 2;
  const tall = height * DISPLAY.width > width * DISPLAY.height;
  const top = tall ? 0 : (height - DISPLAY.height * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

// Where a display point lies on the page as it is laid out now (a banner
// under the game moves it), as the page itself says.
export function pagePoint(session, x, y) {
  return session.page.evaluate(([x, y]) => window.terka.point(x, y), [x, y]);
}

export async function tap(session, x, y) {
  const p = await pagePoint(session, x, y);
  await session.page.touchscreen.tap(p.x, p.y);
}

// A one-finger drag through real touch events, in display coordinates.
export async function drag(session, from, to, steps = 10) {
  const cdp = await session.context.newCDPSession(session.page);
  const [a, b] = [await pagePoint(session, from.x, from.y), await pagePoint(session, to.x, to.y)];
  const point = (t) => [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / steps) });
    await new Promise((resolve) => setTimeout(resolve, 16));  // a finger's pace: a move a display frame
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// A finger put down at a display point and kept there; the function returned lifts it.
export async function press(session, x, y) {
  const cdp = await session.context.newCDPSession(session.page);
  const p = await pagePoint(session, x, y);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  return async () => {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  };
}

// Reloads with the network off: the service worker alone must start the page.
export async function reloadOffline(session) {
  await session.page.evaluate(() => navigator.serviceWorker.ready);
  await session.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await session.context.setOffline(true);
  try {
    await session.page.reload();
    await session.page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
  } finally {
    await session.context.setOffline(false);
  }
}

// The game's state line, read without running a frame.
export async function state(page) {
  return (await script(page, "state"))[0];
}

// Polls the state until `ok` holds for it; returns that state.
export async function until(page, ok, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let s;
  for (;;) {
    s = await state(page);
    if (ok(s)) return s;
    if (Date.now() > end) throw new Error(`waited for ${what}; the state is ${JSON.stringify(s)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A real touch on the centre of the first entity of a type (or the first
// whose type passes a test) on the current screen, as it stands now.
export async function tapEntity(session, type) {
  const lines = await script(session.page, "state\nentities");
  const view = lines[0];
  const pick = typeof type === "function" ? type : (t) => t === type;
  const e = lines.find((l) => l.kind === "entity" && pick(l.type) && l.right < 1000);
  if (!e) throw new Error(`no entity ${type} on ${view.screen}`);
  const x = (e.left + e.right) / 2, y = (e.top + e.bottom) / 2 - view.view_top;
  await tap(session, x, y);
  return e;
}
