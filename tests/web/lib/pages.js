// Helpers for the field cases: playing through to a level, the store as
// IndexedDB holds it, and driver calls that must answer in time.
import { script, state, until, tapEntity } from "./browser.js";

export const LEVEL_1 = "o_nlv_111111111111";
export const keyOf = (ch) => (ch === "_" ? "o_spasi" : /[0-9]/.test(ch) ? `o_key_angka_${ch}` : `o_key_${ch}`);

// A driver call that must answer: a game that stopped answers never.
export async function answered(page, text, ms = 10000) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the driver did not answer ${JSON.stringify(text.slice(0, 40))}`)), ms);
  });
  try {
    return await Promise.race([script(page, text), late]);
  } finally {
    clearTimeout(timer);
  }
}

export async function toMap(session) {
  await until(session.page, (s) => s.screen === "r_home" && s.frame > 20, "the title");
  await tapEntity(session, "o_mulai");
  return until(session.page, (s) => s.screen === "r_level", "the map");
}

// Level 1 chosen, typed and checked by touch, from the map.
export async function solveLevel1(session) {
  await tapEntity(session, LEVEL_1);
  const level = await until(session.page, (s) => s.screen === "r_soal" && s.jawaban !== "", "level 1");
  for (const ch of level.jawaban) await tapEntity(session, keyOf(ch));
  await until(session.page, (s) => s.isi === level.jawaban, `the answer ${level.jawaban} typed`);
  await tapEntity(session, (t) => t.startsWith("o_cek_"));
  return until(session.page, (s) => s.high >= 2, "level 2 open");
}

// The riddle on the screen answered and checked through the driver, and the next one opened.
export async function solveCurrent(page) {
  const s = await state(page);
  const lines = await script(page, `type ${s.jawaban}\nentities`);
  const check = lines.find((l) => l.kind === "entity" && l.type.startsWith("o_cek_") && l.right < 1000);
  await script(page, `tap_entity ${check.type}\nframes 40`);
  return state(page);
}

// From the title, the first `count` levels solved through the driver.
export async function solveByScript(page, count) {
  await script(page, `tap_entity o_mulai\nframes 25\ntap_entity ${LEVEL_1}\nframes 30`);
  for (let i = 0; i < count; i++) await solveCurrent(page);
  return state(page);
}

export async function stored(page) {
  await page.waitForFunction(() => window.terka.stored(), null, { polling: 50, timeout: 15000 });
}

// A store file's bytes put straight into IndexedDB, where the page keeps them.
export async function putStoreFile(page, name, bytes) {
  await page.evaluate(({ name, bytes }) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/store");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(["FILE_DATA"], "readwrite");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) },
        "/store/" + name);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), { name, bytes: [...bytes] });
}
