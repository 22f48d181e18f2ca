// The Indonesian names of the emoji the game's content uses, from the Unicode
// CLDR annotations and the derived ones (their text-to-speech name), for
// what the page speaks.
//   node names.mjs CONTENT_DIR OUT.json
// Fails, naming them, when a content emoji has no Indonesian name.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

// Every emoji of the content files, in the order first met.
export function contentEmoji(dir) {
  const found = new Set();
  for (const name of fs.readdirSync(dir).sort()) {
    if (!name.endsWith(".txt")) continue;
    for (const line of fs.readFileSync(path.join(dir, name), "utf8").split("\n")) {
      if (line.trimStart().startsWith("#")) continue;
      for (const m of line.matchAll(/\p{RGI_Emoji}/gv)) found.add(m[0]);
    }
  }
  return [...found];
}

// The name of one emoji: CLDR keys leave out the emoji presentation selector.
export function nameOf(table, emoji) {
  for (const key of [emoji, emoji.replaceAll("\uFE0F", "")]) {
    const entry = table[key];
    if (entry && entry.tts && entry.tts[0]) return entry.tts[0];
  }
  return null;
}

export function names(dir) {
  const table = {
    ...require("cldr-annotations-full/annotations/id/annotations.json").annotations.annotations,
    // Flags, keycaps, skin tones and joined sequences.
    ...require("cldr-annotations-derived-full/annotationsDerived/id/annotations.json").annotationsDerived.annotations,
  };
  const named = {}, missing = [];
  for (const e of contentEmoji(dir)) {
    const n = nameOf(table, e);
    if (n) named[e] = n;
    else missing.push(e);
  }
  return { named, missing };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [dir, out] = process.argv.slice(2);
  const { named, missing } = names(dir);
  if (missing.length) {
    console.error(`emoji-names: no Indonesian name for ${missing.map((e) => `${e} (U+${[...e].map((c) => c.codePointAt(0).toString(16).toUpperCase()).join(" U+")})`).join(", ")}`);
    process.exit(1);
  }
  fs.writeFileSync(out, JSON.stringify(named) + "\n");
}
