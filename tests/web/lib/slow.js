// A low-end phone for the benchmark: the machine's Chromium with its CPU
// slowed through the DevTools protocol, each figure beside a bare page that
// only clears a canvas of the game's size each display frame, measured in
// the same run. Frames are timed by the page's own display frames; a tap
// from the finger's lift to the present of the frame that answers it
// (window.terka.tapAnswered), the floor's to its own frame drawn after it.
import { script, state, until } from "./browser.js";

export const LOW_END = { name: "360x800@3", viewport: { width: 360, height: 800 }, deviceScaleFactor: 3 };
export const NO_WEBGL = ["--disable-webgl", "--disable-webgl2"];

// Every page of the context keeps the time of the last finger's lift and
// the long tasks since it started.
export const WATCH = () => {
  window.__lift = -1;
  addEventListener("touchend", (e) => { window.__lift = e.timeStamp; }, { capture: true, passive: true });
  window.__long = [];
  try {
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push([e.startTime, e.duration]); })
      .observe({ type: "longtask", buffered: true });
  } catch { /* no long tasks here */ }
  // The first display frame after the game's first frame: when a player's tap can come.
  window.__firstFrame = -1;
  const look = () => {
    if (window.terka && window.terka.ready) window.__firstFrame = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

// The bare page: a canvas of the game's pixels without WebGL, cleared each
// display frame; a lift is answered by a square drawn in the next one.
const BARE = `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="360" height="640" style="width:360px;height:640px"></canvas>
<script>
const g = document.getElementById("c").getContext("2d");
let owed = false;
window.__answered = -1;
window.__lift = -1;
addEventListener("touchend", (e) => { owed = true; window.__lift = e.timeStamp; }, { passive: true });
function frame() {
  g.clearRect(0, 0, 360, 640);
  g.fillStyle = "#fff";
  g.fillRect(20, 20, 40, 40);
  if (owed) { owed = false; window.__answered = performance.now(); }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`;

export async function slowDown(cdp, rate) {
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
}

// The page's display frames over `ms`: the mean interval and the share of
// intervals over 20 ms.
export async function frames(page, ms = 3000) {
  const t = await page.evaluate((span) => new Promise((resolve) => {
    const at = [];
    const f = (now) => {
      at.push(now);
      if (now - at[0] < span) requestAnimationFrame(f);
      else resolve(at);
    };
    requestAnimationFrame(f);
  }), ms);
  const gaps = t.slice(1).map((x, i) => x - t[i]);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  return { mean, over: gaps.filter((g) => g > 20).length / gaps.length, worst: Math.max(...gaps) };
}

// A finger on a page point (CSS pixels) for `hold` ms, then lifted.
export async function touch(cdp, p, hold = 60) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await new Promise((resolve) => setTimeout(resolve, hold));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// When the frame that answers the last lift was drawn (the page's time, -1
// before any): the game's, or the bare page's.
const answeredAt = (bare) => (bare ? window.__answered : window.terka.tapAnswered());

// A tap at a page point: ms from the lift to the frame that answers it.
async function timedTap(page, cdp, p, bare) {
  const before = await page.evaluate(answeredAt, bare);
  await touch(cdp, p);
  const lift = await page.evaluate(() => window.__lift);
  await page.waitForFunction(([b, was]) => (b ? window.__answered : window.terka.tapAnswered()) > was, [bare, before],
    { timeout: 20000, polling: 20 });
  return (await page.evaluate(answeredAt, bare)) - lift;
}

export const gameTap = (page, cdp, p) => timedTap(page, cdp, p, false);

// The centre of the first entity of a type on the screen, as a page point
// (where the page has laid the display out, a banner or not).
export async function entityPoint(page, type) {
  const lines = await script(page, "state\nentities");
  const e = lines.find((l) => l.kind === "entity" && l.type === type);
  if (!e) throw new Error(`no entity ${type} on ${lines[0].screen}`);
  const [x, y] = [(e.left + e.right) / 2, (e.top + e.bottom) / 2 - lines[0].view_top];
  return page.evaluate(([x, y]) => window.terka.point(x, y), [x, y]);
}

// The bare page's figures at a rate: its frames, and its lift answered.
export async function floorAt(context, rate, taps = 5) {
  const page = await context.newPage();
  try {
    await page.setContent(BARE);
    const cdp = await context.newCDPSession(page);
    await slowDown(cdp, rate);
    await page.waitForTimeout(500);
    const f = await frames(page);
    const lifts = [];
    for (let i = 0; i < taps; i++) {
      lifts.push(await timedTap(page, cdp, { x: 180, y: 320 }, true));
      await page.waitForTimeout(300);
    }
    await cdp.detach();
    return { ...f, tap: median(lifts) };
  } finally {
    await page.close();
  }
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The longest display frame from now over `ms`, started before `act` runs.
export async function longestAround(page, act, ms = 1500) {
  const watch = page.evaluate((span) => new Promise((resolve) => {
    let last = -1, worst = 0;
    const end = performance.now() + span;
    const f = (now) => {
      if (last >= 0) worst = Math.max(worst, now - last);
      last = now;
      if (now < end) requestAnimationFrame(f);
      else resolve(worst);
    };
    requestAnimationFrame(f);
  }), ms);
  const out = await act();
  return { out, longest: await watch };
}

export { script, state, until };
