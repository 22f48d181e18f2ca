// The local server as a host that serves precompressed files: brotli or gzip
// as the request accepts, the file as it is otherwise or when its copy is
// older than it; and the same bodies through the slowed link. No timing is
// asserted: tests/web/bench.mjs prints the link's rate as measured.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "./lib/browser.js";
import { serveNetwork } from "./lib/network.js";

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
