// Every screen of a web build on a phone, whole viewport and all, on one
// contact sheet: how the game fills a phone's screen.
//   node tests/web/sheet.mjs DIST OUT.png WIDTHxHEIGHT[@RATIO]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { serve, launch, open, script } from "./lib/browser.js";
import { putStoreFile } from "./lib/pages.js";

const [dist, out, size = "360x800@3"] = process.argv.slice(2);
const [, w, h, ratio = "2"] = size.match(/^(\d+)x(\d+)(?:@([\d.]+))?$/) || [];
if (!dist || !out || !w) {
  console.error("usage: node tests/web/sheet.mjs DIST OUT.png WIDTHxHEIGHT[@RATIO]");
  process.exit(2);
}
const answers = Object.fromEntries(fs.readFileSync(new URL("../../content/answers.tsv", import.meta.url), "utf8")
  .split("\n").filter((l) => /^\d+\t/.test(l)).map((l) => l.split("\t")));

// Drags held long enough that their release is no tap, to either end of the map.
const toTop = "down 216 120\nframes 25\nmove 216 500\nmove 216 760\nup\nframes 5";
const toBottom = "down 216 760\nframes 25\nmove 216 400\nmove 216 100\nup\nframes 5";
const buttonOf = (level) => (level === 1 ? "o_nlv_111111111111" : null);

const server = await serve(dist);
const phone = { name: size, viewport: { width: +w, height: +h }, deviceScaleFactor: +ratio };
const session = await launch(phone);
const shots = fs.mkdtempSync(path.join(os.tmpdir(), "terka-sheet-"));
let n = 0;
// Screens that stand still (the title, the hint board) are given a moment:
// a page paints a screen's art in pieces across display frames.
const STILL = new Set(["r_home", "r_soal_hint"]);
async function shoot(name) {
  if (STILL.has(name)) await new Promise((r) => setTimeout(r, 1500));
  await session.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await session.page.screenshot({ path: path.join(shots, `${String(n++).padStart(2, "0")}_${name}.png`) });
}
// The button of a level, by its place on the map: its type is the map's own.
async function levelButton(level) {
  const lines = await script(session.page, "entities");
  const col = (level - 1) % 8, row = Math.floor((level - 1) / 8);
  const buttons = lines.filter((l) => l.type.startsWith("o_nlv")).sort((a, b) => a.top - b.top || a.left - b.left);
  const rows = [];
  for (const b of buttons) {
    const last = rows[rows.length - 1];
    if (last && Math.abs(last[0].top - b.top) < 10) last.push(b);
    else rows.push([b]);
  }
  return buttonOf(level) || rows[row][col].type;
}
async function level(levelNumber, name, extra = "") {
  await script(session.page, levelNumber > 96 ? toBottom : toTop);
  const button = await levelButton(levelNumber);
  await script(session.page, `tap_entity ${button}\nframes 40\n${extra}`);
  await shoot(name);
  await script(session.page, "back\nframes 30");
}
try {
  await open(session.page, server.url);
  await putStoreFile(session.page, "xyz.ini", new TextEncoder().encode("[score]\nhighscore=128\n"));
  await session.page.reload();
  await session.page.waitForFunction(() => window.terka && window.terka.ready);
  await script(session.page, "frames 30");
  await shoot("r_home");
  await script(session.page, `tap_entity o_mulai\nframes 40\n${toTop}`);
  await shoot("r_level");
  await level(1, "r_soal_typed", "type RUMAH_SA\nframes 12");
  await level(1, "r_soal_hint", "tap_entity o_petunjuk_A\nframes 12");
  await level(1, "r_soal_tick", `type ${answers[1]}\ntap_entity o_cek_A\nframes 4`);
  for (let m = 2; m <= 8; m++) await level(m, `r_soal${m}`);
  await level(97, "r_gerak");
  await level(98, "r_m_gambar", "type 12");
  await level(99, "r_gembok", "type 1A");
  await level(100, "r_silang", "type 123");
  await script(session.page, toBottom);
  await script(session.page, `tap_entity ${await levelButton(128)}\nframes 40\ntype ${answers[128]}\n` +
    "tap_entity o_cek_Asilang\nframes 60");
  await shoot("r_SKOR");
} finally {
  await session.context.close();
  server.close();
}
// The montage: Debian's python3-pil.
execFileSync("/usr/bin/python3", ["-c", `
import os, sys
from PIL import Image, ImageDraw, ImageFont
shots, out, label = sys.argv[1], sys.argv[2], sys.argv[3]
files = sorted(f for f in os.listdir(shots) if f.endswith(".png"))
first = Image.open(os.path.join(shots, files[0]))
k = 300 / first.width
w, h, cap = 300, round(first.height * k), 24
cols = 6
rows = (len(files) + cols - 1) // cols
sheet = Image.new("RGB", (cols * (w + 8) + 8, rows * (h + cap + 8) + 8 + 30), (40, 44, 52))
draw = ImageDraw.Draw(sheet)
font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 16)
draw.text((10, 8), label, fill=(255, 255, 255), font=font)
for i, f in enumerate(files):
    x, y = 8 + (i % cols) * (w + 8), 38 + (i // cols) * (h + cap + 8)
    draw.text((x + 2, y + 3), f[:-4], fill=(235, 235, 235), font=font)
    sheet.paste(Image.open(os.path.join(shots, f)).convert("RGB").resize((w, h), Image.LANCZOS), (x, y + cap))
sheet.save(out)
`, shots, out, `${size} CSS px, every screen`]);
fs.rmSync(shots, { recursive: true, force: true });
console.log(`wrote ${out}`);
