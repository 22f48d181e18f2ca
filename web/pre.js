// Joined to the game's module: the store's folder lives in the page's memory
// and is kept in the browser's IndexedDB. It is read in before main runs, and
// copied back after every change the store makes (one copy at a time, the
// latest change last). A storage that fails, or does not answer in time, lets
// the game play on: the player is told that progress cannot be saved.
// (No destructuring and no async functions here: the build's JavaScript
// optimiser does not read them.)
// The page has found the phone's system (android, ios or desktop): the game
// plays as on it, ads and all.
Module["arguments"] = ["--data-dir", "/store"].concat(Module["terkaOs"] ? ["--os", Module["terkaOs"]] : []);
// A player who asked the system for less motion gets the game's calm look.
if (globalThis.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches) {
  Module["arguments"].push("--reduced-motion");
}
const STORE = "/store";
// The database as earlier builds' file system laid it out, so that what
// they stored is read: one object store of records keyed by path.
const DB_NAME = "/store";
const DB_VERSION = 21;
const DB_FILES = "FILE_DATA";
// How long the storage may take to answer before it counts as failed.
const STORE_WAIT_MS = 5000;
// The score stores: no page may lower a value another page raised, so a copy
// keeps the larger of each. Every other file (the sound switch) is a choice,
// and the one set last wins.
const SCORE_FILES = ["xyz.ini", "point.ini", "abc.ini"];

// A promise that fails when `promise` has not settled within the wait; `late`
// gets what it still brings after that.
function terkaInTime(promise, what, late) {
  return new Promise((resolve, reject) => {
    let over = false;
    const timer = setTimeout(() => {
      over = true;
      reject(new Error(what + " did not answer within " + STORE_WAIT_MS / 1000 + " s"));
    }, STORE_WAIT_MS);
    promise.then((v) => {
      clearTimeout(timer);
      if (over) { if (late) late(v); } else resolve(v);
    }, (e) => { clearTimeout(timer); if (!over) reject(e); });
  });
}

// The open connection, with `lost` set once the browser takes it back (the
// database deleted or cleared, or asked for by a newer version elsewhere).
let terkaConnection = null;

function terkaOpen() {
  if (terkaConnection) return Promise.resolve(terkaConnection);
  const opening = new Promise((resolve, reject) => {
    const factory = typeof indexedDB !== "undefined" ? indexedDB : null;
    if (!factory) throw new Error("this browser gives the page no IndexedDB");
    const request = factory.open(DB_NAME, DB_VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      const files = db.objectStoreNames.contains(DB_FILES)
        ? request.transaction.objectStore(DB_FILES) : db.createObjectStore(DB_FILES);
      if (!files.indexNames.contains("timestamp")) files.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = (e) => {
      e.preventDefault();
      reject(request.error || new Error("IndexedDB refused the database"));
    };
  });
  return terkaInTime(opening, "IndexedDB", (db) => db.close()).then((db) => {
    const held = { db, lost: false };
    const forget = () => {
      held.lost = true;
      if (terkaConnection === held) terkaConnection = null;
    };
    // Held open, it would keep a deletion waiting, and the copies made
    // meanwhile would go with the database.
    db.onversionchange = () => { forget(); db.close(); terkaLost(); };
    db.onclose = () => { forget(); terkaLost(); };
    terkaConnection = held;
    return held;
  });
}

// A transaction's end as a promise: its result, or why it did not land (a
// request that fails aborts it whole).
function terkaDone(tx, result) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve(result());
    tx.onabort = () => reject(tx.error || new Error("the IndexedDB transaction was aborted"));
  });
}

const terkaMtime = (stat) => new Date(stat.mtime).getTime();

// The stored files of the folder, written into the page's memory as they were.
function terkaRead() {
  return terkaInTime(terkaOpen().then((held) => {
    const tx = held.db.transaction([DB_FILES], "readonly");
    const found = [];
    const cursor = tx.objectStore(DB_FILES).openCursor(IDBKeyRange.bound(STORE + "/", STORE + "/\uffff"));
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return;
      const name = String(c.key).slice(STORE.length + 1);
      if (name && name.indexOf("/") < 0 && c.value && c.value.contents) found.push([name, c.value]);
      c.continue();
    };
    return terkaDone(tx, () => found);
  }), "IndexedDB").then((found) => {
    for (const entry of found) {
      const path = STORE + "/" + entry[0];
      FS.writeFile(path, new Uint8Array(entry[1].contents));
      const when = new Date(entry[1].timestamp).getTime() || Date.now();
      FS.utime(path, when, when);
    }
  });
}

let storeUnread = false;
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  FS.mkdir(STORE);
  addRunDependency("terka-store");
  terkaRead().catch((e) => {
    console.warn("terka: the stored progress could not be read:", e);
    storeUnread = true;
  }).then(() => removeRunDependency("terka-store"));
});
// The game's functions are in once the runtime is: a store that could not be
// read is told then, before the first frame.
const terkaInitialized = Module["onRuntimeInitialized"];
Module["onRuntimeInitialized"] = () => {
  if (terkaInitialized) terkaInitialized();
  if (storeUnread) Module["_terka_store_failed"]();
};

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

// A page's score file merged with what IndexedDB holds, so that no page
// lowers a value another page raised: null when the page's own file already
// holds the larger of each value.
function terkaMerged(local, remote) {
  const mine = terkaValues(local);
  const theirs = terkaValues(remote);
  let raised = false;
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

// What one file of the folder becomes in IndexedDB, given the record there:
// the record to put, or null when the page's file takes the record's bytes
// instead (a choice set later by another page).
function terkaJoin(name, path, there) {
  const stat = FS.stat(path);
  const local = FS.readFile(path);
  const theirs = there && there.contents ? new Uint8Array(there.contents) : null;
  if (theirs && SCORE_FILES.indexOf(name) >= 0) {
    const merged = terkaMerged(local, theirs);
    // The page's own file learns the larger values too.
    if (merged) FS.writeFile(path, merged);
    return { timestamp: new Date(terkaMtime(FS.stat(path))), mode: stat.mode, contents: merged || local };
  }
  if (theirs && new Date(there.timestamp).getTime() > terkaMtime(stat)) {
    const when = new Date(there.timestamp).getTime();
    FS.writeFile(path, theirs);
    FS.utime(path, when, when);
    return null;
  }
  return { timestamp: new Date(terkaMtime(stat)), mode: stat.mode, contents: local };
}

// One copy of the folder to IndexedDB, each file joined with the copy there,
// in one transaction. Files are never removed there, as another page may have
// written them. Resolves to true when the browser took the connection back
// meanwhile: what it landed does not last.
function terkaCopy() {
  return terkaOpen().then((held) => {
    const tx = held.db.transaction([DB_FILES], "readwrite");
    const store = tx.objectStore(DB_FILES);
    for (const name of FS.readdir(STORE)) {
      const path = STORE + "/" + name;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      const get = store.get(path);
      get.onsuccess = () => {
        try {
          const record = terkaJoin(name, path, get.result);
          if (record) store.put(record, path);
        } catch (e) {
          console.warn("terka: " + path + " could not be copied:", e);
          tx.abort();
        }
      };
    }
    return terkaDone(tx, () => held.lost);
  });
}

// Two pages of the game (a tab and the installed app) copy one at a time. No
// copy holds the turn past its wait, and none waits for ever for its turn.
function terkaLocked(work) {
  const locks = typeof navigator !== "undefined" && navigator.locks;
  if (!locks) return terkaInTime(work(), "the copy to IndexedDB");
  const asked = { mode: "exclusive" };
  if (typeof AbortSignal !== "undefined" && AbortSignal.timeout) asked.signal = AbortSignal.timeout(3 * STORE_WAIT_MS);
  return locks.request("terka-store", asked, () => terkaInTime(work(), "the copy to IndexedDB"));
}

let storing = false;
let storeAgain = false;
let storeFailed = false;
// Nothing of this page is in IndexedDB since the browser took the database
// back, until the next copy lands.
let storeGone = false;
let progressSaved = false;
let progressAsked = false;
let retryMs = 0;
let retryTimer = 0;
const RETRY_FIRST_MS = 5000;
const RETRY_LAST_MS = 60000;

function terkaLost() {
  if (storing) storeAgain = true;
  else storeGone = true;
}

Module["terkaPersist"] = (progress) => {
  if (progress) progressAsked = true;
  if (storing) { storeAgain = true; return; }
  clearTimeout(retryTimer);
  storing = true;
  const asked = progressAsked;
  const finished = (err, lost) => {
    storing = false;
    storeFailed = Boolean(err);
    if (err) {
      console.warn("terka: the progress could not be stored:", err);
      // A connection that failed may be dead: the next copy opens anew.
      if (terkaConnection) { try { terkaConnection.db.close(); } catch (e) { /* gone already */ } }
      terkaConnection = null;
      Module["_terka_store_failed"]();
      // Tried again later, in case the obstacle goes (room made, a setting changed).
      retryMs = Math.min(RETRY_LAST_MS, retryMs ? 2 * retryMs : RETRY_FIRST_MS);
      if (!storeAgain) retryTimer = setTimeout(() => Module["terkaPersist"](), retryMs);
    } else if (lost) {
      // Landed in a database that is going: copied again into the next one.
      storeAgain = true;
    } else {
      retryMs = 0;
      if (!storeAgain) storeGone = false;
      if (asked && !progressSaved) {
        progressSaved = true;
        // Progress is worth keeping: ask the browser not to clear it when space runs short.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      }
    }
    if (storeAgain) { storeAgain = false; Module["terkaPersist"](); }
  };
  terkaLocked(terkaCopy).then((lost) => finished(null, lost), (e) => finished(e || new Error("the copy to IndexedDB failed")));
};
// For the page and its tests: every change has landed in IndexedDB (false
// when the last copy failed, or the browser has since taken the database back).
Module["terkaStored"] = () => !storing && !storeAgain && !storeFailed && !storeGone;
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
