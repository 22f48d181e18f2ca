// The local server as a host that serves precompressed files: brotli or gzip
// as the request accepts, the file as it is otherwise or when its copy is
// older than it; and the same bodies through the slowed link. No timing is
// asserted: tests/web/bench.mjs prints the link's rate as measured. It sends
// the headers a host of the game should (no other site frames the game), and
// its --help helps.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { serve, launch, open } from "./lib/browser.js";
import { serveNetwork } from "./lib/network.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "terka-serve-"));
const text = Buffer.from("Terka tebak gambar. ".repeat(5000));
let server;
before(async () => {
  fs.writeFileSync(path.join(dir, "a.js"), text);
  fs.writeFileSync(path.join(dir, "a.js.br"), zlib.brotliCompressSync(text));
  fs.writeFileSync(path.join(dir, "a.js.gz"), zlib.gzipSync(text));
  fs.writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>t</title>");
  fs.writeFileSync(path.join(dir, "index.html.gz"), zlib.gzipSync("<!doctype html><title>t</title>"));
  // A copy older than its file (the file changed after the build) is not served.
  fs.writeFileSync(path.join(dir, "old.js"), text);
  fs.writeFileSync(path.join(dir, "old.js.br"), zlib.brotliCompressSync("stale"));
  fs.utimesSync(path.join(dir, "old.js.br"), new Date(2000, 0, 1), new Date(2000, 0, 1));
  server = await serve(dir);
});
after(() => { server.close(); fs.rmSync(dir, { recursive: true, force: true }); });

function get(url, encoding, agent = false) {
  return new Promise((resolve, reject) => {
    http.get(url, { agent, headers: encoding === undefined ? {} : { "Accept-Encoding": encoding } }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ res, body: Buffer.concat(chunks) }));
      res.on("error", reject);
    }).on("error", reject);
  });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };

test("a file with copies is answered in the encoding asked for, brotli first", async () => {
  for (const [asked, sent] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["br;q=0, gzip", "gzip"],
    ["identity", undefined], [undefined, undefined], ["*", "br"]]) {
    const { res, body } = await get(new URL("a.js", server.url), asked);
    assert.equal(res.statusCode, 200);
    assert.equal(res.headers["content-encoding"], sent, `asked ${asked}`);
    assert.equal(Number(res.headers["content-length"]), body.length);
    assert.match(res.headers["content-type"], /^text\/javascript/);
    assert.match(res.headers.vary, /Accept-Encoding/);
    assert.ok(decode[sent](body).equals(text), `asked ${asked}: the file's bytes`);
  }
});

test("the folder's page is its index.html, compressed too; a stale copy is passed over", async () => {
  const page = await get(server.url, "br, gzip");
  assert.equal(page.res.headers["content-encoding"], "gzip");
  assert.equal(zlib.gunzipSync(page.body).toString(), "<!doctype html><title>t</title>");
  const old = await get(new URL("old.js", server.url), "br, gzip");
  assert.equal(old.res.headers["content-encoding"], undefined);
  assert.ok(old.body.equals(text));
});

test("through the slowed link the bodies are whole, on one kept-alive connection too", async () => {
  const slow = await serveNetwork(dir, { kbit: 8000, rtt: 5 });
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  try {
    const bodies = await Promise.all(["br", "gzip", "identity"].map((e) => get(new URL("a.js", slow.url), e, agent)));
    for (const { res, body } of bodies) assert.ok(decode[res.headers["content-encoding"]](body).equals(text));
    // The server writes its line once the last byte is out: it may come just after the body.
    for (let i = 0; i < 100 && slow.sent.length < 3; i++) await new Promise((r) => setTimeout(r, 50));
    assert.equal(slow.sent.length, 3);
    assert.deepEqual(slow.sent.map((l) => l.encoding).sort(), ["br", "gzip", "identity"]);
  } finally {
    agent.destroy();
    slow.close();
  }
});

test("every answer carries the headers a host of the game should send", async () => {
  for (const [file, encoding] of [["index.html", "gzip"], ["a.js", "br"], ["old.js", undefined], ["missing.js", undefined]]) {
    const { res } = await get(new URL(file, server.url), encoding);
    assert.equal(res.headers["content-security-policy"], "frame-ancestors 'self'", file);
    assert.equal(res.headers["x-frame-options"], "SAMEORIGIN", file);
    assert.equal(res.headers["x-content-type-options"], "nosniff", file);
    assert.equal(res.headers["referrer-policy"], "strict-origin-when-cross-origin", file);
    assert.equal(res.headers["cross-origin-resource-policy"], "same-origin", file);
  }
});

// The game in a frame of a page of another site (another port of this
// machine: its own server) and of its own (a page its server is given).
const framer = (src) => `<!doctype html><iframe src="${src}" width="400" height="700"></iframe>`;
const FRAMERS = [
  { name: "another site", plays: false, async at(game) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "terka-framer-"));
    fs.writeFileSync(path.join(folder, "framer.html"), framer(game.url));
    const other = await serve(folder);
    return { url: new URL("framer.html", other.url).href, close: other.close };
  } },
  { name: "its own site", plays: true, async at(game, page) {
    const url = new URL("framer.html", game.url).href;
    await page.route(url, (r) => r.fulfill({ contentType: "text/html", body: framer(game.url) }));
    return { url, close: () => {} };
  } },
];
for (const c of FRAMERS) {
  test(`the game framed by ${c.name} ${c.plays ? "plays" : "is refused"}`, { timeout: 60000 }, async () => {
    const game = await serve(dist);
    const session = await launch();
    const { page } = session;
    const at = await c.at(game, page);
    try {
      await page.goto(at.url);
      const frame = await (await page.waitForSelector("iframe")).contentFrame();
      if (c.plays) {
        await frame.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
      } else {
        await frame.waitForLoadState();
        assert.notEqual(new URL(frame.url()).origin, new URL(game.url).origin, `the frame is at ${frame.url()}`);
        await page.waitForTimeout(1000);
        assert.equal(await frame.evaluate(() => Boolean(window.terka)), false);
      }
    } finally {
      await session.context.close();
      at.close();
      game.close();
    }
  });
}

test("serve.py --help says how to use it and serves nothing; a folder that is not there is refused", () => {
  const servePy = path.join(root, "web/tools/serve.py");
  const help = spawnSync("python3", [servePy, "--help"], { timeout: 10000, encoding: "utf8" });
  assert.equal(help.status, 0);
  assert.match(help.stdout, /^usage: serve\.py .*DIR \[PORT\]/s);
  for (const option of ["--rate KBIT", "--rtt MS", "--trace", "--while-stdin", "frame-ancestors 'self'"]) {
    assert.ok(help.stdout.includes(option), option);
  }
  const missing = spawnSync("python3", [servePy, path.join(dir, "no-such-folder")], { timeout: 10000, encoding: "utf8" });
  assert.equal(missing.status, 2);
  assert.match(missing.stderr, /no-such-folder: no such folder/);
});
