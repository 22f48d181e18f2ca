// The pictures' emoji as a screen reader says them: every emoji the content
// uses has its Indonesian name from the Unicode CLDR annotations, and the
// build's table holds them all.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { contentEmoji, nameOf, names } from "../../web/tools/emoji-names/names.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const dist = process.env.TERKA_WEB_DIST || path.join(root, "build-web/dist");

test("every emoji of the content has an Indonesian name, and the build's table has it", () => {
  const { named, missing } = names(path.join(root, "content"));
  assert.deepEqual(missing, [], "content emoji without an Indonesian name");
  assert.ok(Object.keys(named).length > 50);
  const built = JSON.parse(fs.readFileSync(path.join(dist, "emoji-names.json"), "utf8"));
  assert.deepEqual(built, named);
  assert.equal(named["🏠"], "rumah");
  assert.equal(named["🇮🇩"], "bendera: Indonesia");
});

test("emoji are found whole, sequences and all, outside comments; a name is found without the selector", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "terka-emoji-"));
  try {
    fs.writeFileSync(path.join(dir, "pictures.txt"),
      "# 🐱 a comment\nemoji 1 2 3 ✍️\ntext 1 2 3 #000000 +\nemoji 1 2 3 🇮🇩\nemoji 1 2 3 👩‍🍳\nemoji 1 2 3 ✍️\n");
    fs.writeFileSync(path.join(dir, "notes.md"), "🐶\n");
    assert.deepEqual(contentEmoji(dir), ["✍️", "🇮🇩", "👩‍🍳"]);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const table = { "✍": { tts: ["tangan menulis"] }, "🐱": { default: ["kucing"] } };
  assert.equal(nameOf(table, "✍️"), "tangan menulis");
  assert.equal(nameOf(table, "🐱"), null, "a name for speech or none");
  assert.equal(nameOf(table, "🦖"), null);
});
