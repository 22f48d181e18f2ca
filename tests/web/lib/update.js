// How long a page of the game playing takes to find a newer build: a copy of
// the build visited once (kept offline), then a second build written over it,
// and the page loaded again; the time from its first frame until the newer
// build waits, installed, for the page's tap. For the benchmark.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

// Turns a copy of the build into a newer one: its page marked "next", its
// service worker's list of files made again.
export function writeNextBuild(copy) {
  const index = path.join(copy, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace('<html lang="id">', '<html lang="id" data-build="next">'));
  execFileSync("python3", [path.join(root, "web/tools/finish.py"), copy, path.join(root, "web/sw.js")]);
}

// Milliseconds; `limit` itself when the newer build was not waiting by then.
export async function updateWait({ serve, launch, open, reloadOffline }, dist, phone, limit = 120000) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "terka-dist-"));
  fs.cpSync(dist, copy, { recursive: true });
  const own = await serve(copy);
  const session = await launch(phone);
  const { page } = session;
  try {
    await open(page, own.url);
    await reloadOffline(session);
    writeNextBuild(copy);
    await page.reload();
    await page.waitForFunction(() => window.terka && window.terka.ready, null, { timeout: 30000 });
    const found = await page.evaluate((ms) => new Promise((resolve) => {
      const check = async () => {
        const r = await navigator.serviceWorker.getRegistration();
        if (r && r.waiting) resolve(performance.now() - window.terka.readyAt);
        else if (performance.now() - window.terka.readyAt > ms) resolve(-1);
        else setTimeout(check, 100);
      };
      check();
    }), limit);
    return found < 0 ? limit : found;
  } finally {
    await session.context.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}
