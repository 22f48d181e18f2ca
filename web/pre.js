// Joined to the game's module: the store's folder lives in the browser's
// IndexedDB. It is read in before main runs, and written back after every
// change the store makes (one copy at a time, the latest change last).
Module["arguments"] = ["--data-dir", "/store"];
// A player who asked the system for less motion gets the game's calm look.
if (globalThis.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches) {
  Module["arguments"].push("--reduced-motion");
}
const STORE = "/store";
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  FS.mkdir(STORE);
  FS.mount(IDBFS, {}, STORE);
  addRunDependency("terka-store");
  FS.syncfs(true, (err) => {
    if (err) console.warn("terka: the stored progress could not be read:", err);
    removeRunDependency("terka-store");
  });
});

// The store files' values: "section/key" -> BigInt, for the lines that hold
// a whole number (a damaged line holds none, and loses to any number).
function terkaValues(bytes) {
  const values = new Map();
  let section = "";
  for (const line of new TextDecoder().decode(bytes).split(/\r?\n/)) {
    const head = line.match(/^\s*\[([^\]]*)\]\s*$/);
    if (head) { section = head[1].trim(); continue; }
    const pair = line.match(/^\s*([^=;#\s][^=]*?)\s*=\s*([+-]?\d+)\s*$/);
    if (pair) values.set(section + "/" + pair[1], BigInt(pair[2]));
  }
  return values;
}

// A page's file merged with what IndexedDB holds, so that no page lowers a
// value another page raised: null when the page's own file already holds the
// larger of each value.
function terkaMerged(local, remote) {
  const mine = terkaValues(local);
  const theirs = terkaValues(remote);
  let raised = false;
  // (No destructuring here: the build's JavaScript optimiser does not read it.)
  theirs.forEach((v, key) => {
    if (!mine.has(key) || mine.get(key) < v) { mine.set(key, v); raised = true; }
  });
  if (!raised) return null;
  const sections = new Map();
  mine.forEach((v, key) => {
    const at = key.indexOf("/");
    const section = key.slice(0, at);
    if (!sections.has(section)) sections.set(section, []);
    sections.get(section).push(key.slice(at + 1) + "=" + v);
  });
  let text = "";
  sections.forEach((lines, section) => { text += "[" + section + "]\n" + lines.join("\n") + "\n"; });
  return new TextEncoder().encode(text);
}

// One copy of the folder to IndexedDB: each file, merged with the copy there,
// in one transaction. Files are never removed there, as another page may
// have written them.
function terkaCopy(done) {
  IDBFS.getDB(STORE, (err, db) => {
    if (err) return done(err || new Error("IndexedDB cannot be opened"));
    let failed = null;
    const fail = (e) => { if (!failed) failed = e || new Error("the copy to IndexedDB failed"); };
    let tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      tx.oncomplete = () => done(failed);
      tx.onerror = (e) => { fail(tx.error || (e.target && e.target.error)); e.preventDefault(); };
      tx.onabort = () => { fail(tx.error); done(failed); };
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      for (const name of FS.readdir(STORE)) {
        const path = STORE + "/" + name;
        const stat = FS.stat(path);
        if (!FS.isFile(stat.mode)) continue;
        const local = FS.readFile(path);
        const get = store.get(path);
        get.onsuccess = () => {
          const there = get.result;
          let contents = local;
          const merged = there && there.contents ? terkaMerged(local, there.contents) : null;
          if (merged) {
            // The page's own file learns the larger values too.
            FS.writeFile(path, merged);
            contents = merged;
          }
          try {
            store.put({ timestamp: FS.stat(path).mtime, mode: stat.mode, contents }, path);
          } catch (e) {
            fail(e);
            tx.abort();
          }
        };
      }
    } catch (e) {
      fail(e);
      if (tx) { try { tx.abort(); } catch (_) { done(failed); } } else done(failed);
    }
  }, null);
}

// Two pages of the game (a tab and the installed app) copy one at a time.
function terkaLocked(work) {
  const locks = typeof navigator !== "undefined" && navigator.locks;
  if (!locks) return new Promise(work);
  return locks.request("terka-store", () => new Promise(work));
}

let storing = false;
let storeAgain = false;
let storeFailed = false;
let progressSaved = false;
let progressAsked = false;
Module["terkaPersist"] = (progress) => {
  if (progress) progressAsked = true;
  if (storing) { storeAgain = true; return; }
  storing = true;
  const asked = progressAsked;
  terkaLocked((resolve) => terkaCopy((err) => {
    resolve();
    storing = false;
    storeFailed = Boolean(err);
    if (err) {
      console.warn("terka: the progress could not be stored:", err);
      // A cleared storage closes the connection: the next copy opens anew.
      delete IDBFS.dbs[STORE];
      Module["_terka_store_failed"]();
    } else if (asked && !progressSaved) {
      progressSaved = true;
      // Progress is worth keeping: ask the browser not to clear it when space runs short.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    }
    if (storeAgain) { storeAgain = false; Module["terkaPersist"](); }
  })).catch((e) => {
    storing = false;
    storeFailed = true;
    console.warn("terka: the progress could not be stored:", e);
    Module["_terka_store_failed"]();
  });
};
// For the page and its tests: every change has reached IndexedDB (false too
// when the last copy failed).
Module["terkaStored"] = () => !storing && !storeAgain && !storeFailed;
Module["terkaBusy"] = () => storing || storeAgain;

// The page's scripts go in through the heap, with their length: a long text
// does not fit the stack, and a NUL byte must reach the driver.
Module["terkaScript"] = (bytes) => {
  const at = Module["_terka_alloc"](bytes.length + 1);
  if (!at) return false;
  HEAPU8.set(bytes, at);
  HEAPU8[at + bytes.length] = 0;
  Module["_terka_script_n"](at, bytes.length);
  Module["_terka_free"](at);
  return true;
};

// The files that follow the title (web/tools/later.py packs them: a length,
// a JSON list of paths and sizes, the bytes): written where the game reads
// them, and the game told.
Module["terkaLaterFiles"] = (buffer) => {
  const bytes = new Uint8Array(buffer);
  const length = new DataView(buffer).getUint32(0, true);
  const list = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
  let at = 4 + length;
  for (const file of list) {
    FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf("/")));
    FS.writeFile(file.path, bytes.subarray(at, at + file.size));
    at += file.size;
  }
  Module["_terka_later_files"]();
};
