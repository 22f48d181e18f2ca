// One flow, three engines: each engine's browser behind the same few calls
// (go to a page, run a function in it, tap, back, reload, screenshot), so
// that a test plays the game the same way in Chromium (playwright), Firefox
// (puppeteer-core over WebDriver BiDi) and WebKitGTK (plain W3C WebDriver
// to WebKitWebDriver, which drives MiniBrowser). Browsers come from PATH.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { USER_AGENTS, launch } from "./browser.js";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function onPath(...names) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* the next name */ }
  }
  throw new Error(`none of ${names.join(", ")} on PATH`);
}

// An X server of our own for the browsers that need a window; ended with the tests.
export async function xvfb() {
  const server = spawn(onPath("Xvfb"), ["-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let got = "";
    server.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
    server.stdio[3].on("data", (d) => {
      got += d;
      if (got.includes("\n")) resolve(`:${got.trim()}`);
    });
  });
  return { display, close: () => server.kill() };
}

async function freePort() {
  const s = net.createServer();
  await new Promise((resolve) => s.listen(0, "127.0.0.1", resolve));
  const { port } = s.address();
  await new Promise((resolve) => s.close(resolve));
  return port;
}

// A function and its arguments as one expression, for the engines that take text.
const expression = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

// Chromium on a phone profile, with real touch.
async function chromiumSession({ phone, args = [], userAgent }) {
  const session = await launch(phone, undefined, { args, userAgent });
  const { page, context } = session;
  return {
    touch: "touch",
    goto: (url) => page.goto(url),
    run: (fn, ...a) => page.evaluate(expression(fn, a)),
    tap: (x, y) => page.touchscreen.tap(x, y),
    back: () => page.goBack({ waitUntil: "commit" }).catch(() => null),
    reload: () => page.reload(),
    screenshot: () => page.screenshot(),
    url: () => page.url(),
    close: () => context.close(),
  };
}

// Firefox over WebDriver BiDi: headless (no WebGL there) or in a window.
async function firefoxSession({ phone, display, userAgent }) {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    protocol: "webDriverBiDi",
    executablePath: onPath("firefox-esr", "firefox"),
    headless: !display,
    env: { ...process.env, ...(display ? { DISPLAY: display } : {}) },
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "terka-firefox-")),
    ...(userAgent ? { extraPrefsFirefox: { "general.useragent.override": userAgent } } : {}),
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ ...phone.viewport, deviceScaleFactor: phone.deviceScaleFactor, hasTouch: true });
  return {
    touch: "touch",
    goto: (url) => page.goto(url),
    run: (fn, ...a) => page.evaluate(expression(fn, a)),
    tap: (x, y) => page.touchscreen.tap(x, y),
    back: () => page.goBack({ timeout: 2000 }).catch(() => null),
    reload: () => page.reload(),
    screenshot: () => page.screenshot(),
    url: () => page.url(),
    close: () => browser.close(),
  };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver: W3C WebDriver over HTTP.
// Its pixel ratio comes from an integer GDK_SCALE, its window is at least
// about 447 CSS px wide, and it turns touch actions into a mouse's.
async function webkitSession({ phone, display, userAgent }) {
  const port = await freePort();
  const scale = Math.max(1, Math.round(phone.deviceScaleFactor));
  const driver = spawn(onPath("WebKitWebDriver"), [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, GDK_SCALE: String(scale), GDK_BACKEND: "x11" },
    stdio: "ignore",
  });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const r = await fetch(base + where, {
      method, headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const j = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${where}: ${JSON.stringify(j.value)}`);
    return j.value;
  };
  let id = null;
  for (let tries = 0; !id; ++tries) {
    try {
      id = (await call("POST", "/session", { capabilities: { alwaysMatch: { "webkitgtk:browserOptions": {
        binary: minibrowser(), args: ["--automation", ...(userAgent ? [`--user-agent=${userAgent}`] : [])] } } } }))
        .sessionId;
    } catch (e) {
      if (tries > 50) { driver.kill(); throw e; }
      await sleep(100);  // the driver is still starting
    }
  }
  const s = `/session/${id}`;
  await call("POST", `${s}/window/rect`, { width: phone.viewport.width, height: phone.viewport.height + 80 });
  // The function runs as the page's own; its promise's value or error comes back.
  const run = async (fn, ...a) => {
    const out = await call("POST", `${s}/execute/async`, { args: [], script:
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => ${expression(fn, a)})
         .then((v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e && e.message || e) }));` });
    if (out && "e" in out) throw new Error(out.e);
    return out.v;
  };
  return {
    touch: "mouse",
    goto: (url) => call("POST", `${s}/url`, { url }),
    run,
    tap: (x, y) => call("POST", `${s}/actions`, { actions: [{ type: "pointer", id: "finger",
      parameters: { pointerType: "touch" }, actions: [
        { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
        { type: "pointerDown", button: 0 }, { type: "pause", duration: 60 }, { type: "pointerUp", button: 0 }] }] }),
    back: () => call("POST", `${s}/back`, {}),
    reload: () => call("POST", `${s}/refresh`, {}),
    screenshot: async () => Buffer.from(await call("GET", `${s}/screenshot`), "base64"),
    url: () => call("GET", `${s}/url`),
    close: async () => {
      await call("DELETE", s).catch(() => {});
      driver.kill();
    },
  };
}

function minibrowser() {
  const arch = execFileSync("sh", ["-c", "dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine"])
    .toString().trim();
  for (const v of ["4.1", "4.0", "6.0"]) {
    const p = `/usr/lib/${arch}/webkit2gtk-${v}/MiniBrowser`;
    if (fs.existsSync(p)) return p;
  }
  return onPath("MiniBrowser");
}

// The engines the flow runs in. `display`: the engine needs an X server;
// `system` and `userAgent`: the phone it says it is (each engine as a phone has it).
const FIREFOX_ANDROID = "Mozilla/5.0 (Android 14; Mobile; rv:128.0) Gecko/128.0 Firefox/128.0";
export const ENGINES = [
  { name: "chromium", start: chromiumSession, display: false, system: "android", userAgent: USER_AGENTS.android },
  { name: "firefox-headless", start: firefoxSession, display: false, system: "android", userAgent: FIREFOX_ANDROID },
  { name: "firefox-window", start: firefoxSession, display: true, system: "android", userAgent: FIREFOX_ANDROID },
  { name: "webkitgtk", start: webkitSession, display: true, system: "ios", userAgent: USER_AGENTS.ios,
    limits: "touch arrives as a mouse; the window is at least 447 CSS px wide; the pixel ratio is GDK_SCALE's" },
];

// The game on a session: the driver's JSON lines, the canvas's place, taps
// on the game's display coordinates and on entities.
export function game(session) {
  const script = async (text) => {
    const out = await session.run((t) => window.terka.script(t), text);
    return out.split("\n").filter(Boolean).map((l) => JSON.parse(l));
  };
  const state = async () => (await script("state"))[0];
  const waitFor = async (fn, what, timeout = 30000, ...args) => {
    const end = Date.now() + timeout;
    for (;;) {
      let v;
      try { v = await session.run(fn, ...args); } catch { v = undefined; }  // a page between two loads
      if (v) return v;
      if (Date.now() > end) throw new Error(`waited for ${what}`);
      await sleep(100);
    }
  };
  const until = async (ok, what, timeout = 20000) => {
    const end = Date.now() + timeout;
    for (;;) {
      const s = await state();
      if (ok(s)) return s;
      if (Date.now() > end) throw new Error(`waited for ${what}; the state is ${JSON.stringify(s)}`);
      await sleep(60);
    }
  };
  const canvas = () => session.run(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, dpr: devicePixelRatio,
      viewport: { width: innerWidth, height: innerHeight } };
  });
  const tapDisplay = async (x, y) => {
    const p = await session.run((x, y) => window.terka.point(x, y), x, y);
    // A mouse's next move would come before the game's next frame has taken
    // this click's release, and a release counts where the pointer is then:
    // a mouse taps at a hand's pace, each click seen by two frames.
    const before = session.touch === "mouse" ? (await state()).frame : 0;
    await session.tap(p.x, p.y);
    if (session.touch === "mouse") await until((s) => s.frame >= before + 2, "two frames after a click", 5000);
  };
  const tapEntity = async (type) => {
    const lines = await script("state\nentities");
    const view = lines[0];
    const pick = typeof type === "function" ? type : (t) => t === type;
    const e = lines.find((l) => l.kind === "entity" && pick(l.type) && l.right < 1000);
    if (!e) throw new Error(`no entity ${type} on ${view.screen}`);
    await tapDisplay((e.left + e.right) / 2, (e.top + e.bottom) / 2 - view.view_top);
    return e;
  };
  const ready = () => waitFor(() => window.terka && window.terka.ready, "the first frame");
  // The ad strip's place, null while no banner stands in it.
  const strip = () => session.run(() => {
    const e = document.getElementById("ad-strip");
    if (!e || e.hidden) return null;
    const r = e.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, height: r.height };
  });
  return { script, state, until, waitFor, canvas, strip, tapDisplay, tapEntity, ready };
}

// Of the canvas's area in a screenshot, the share of pixels in the page's
// own colour: a game drawn whole leaves none.
export function bareShare(shot, rect, colour = [0x1b, 0x24, 0x33]) {
  const k = shot.width / rect.viewport.width;
  let bare = 0, all = 0;
  const x0 = Math.ceil((rect.left + 2) * k), x1 = Math.floor((rect.left + rect.width - 2) * k);
  const y0 = Math.ceil((rect.top + 2) * k), y1 = Math.floor((rect.top + rect.height - 2) * k);
  for (let y = y0; y < y1; y += 4) {
    for (let x = x0; x < x1; x += 4) {
      const p = shot.pixel(x, y);
      if (p.slice(0, 3).every((v, i) => Math.abs(v - colour[i]) <= 2)) bare++;
      all++;
    }
  }
  return all ? bare / all : 1;
}
