#!/usr/bin/python3
"""Cuts the game's fonts to the characters it can draw: every character of the
given files and folders (raw, or written as \\x escapes in C++ strings), and
all of printable ASCII for the text fonts. The colour emoji font keeps only
the emoji among them, with their colour bitmaps.
    fonts.py OUTDIR PATH...
"""
import logging
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FONTS = [
    pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
]
EMOJI_FONT = pathlib.Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
ESCAPES = re.compile(r"(?:\\x[0-9A-Fa-f]{2})+")
SOURCE_SUFFIXES = {".cpp", ".h", ".txt", ".tsv", ".md"}


def characters_of(paths):
    chars = set()
    for top in paths:
        files = [top] if top.is_file() else [p for p in top.rglob("*") if p.suffix in SOURCE_SUFFIXES]
        for f in files:
            text = f.read_text(encoding="utf-8")
            chars.update(text)
            for run in ESCAPES.findall(text):
                chars.update(bytes.fromhex(run.replace("\\x", "")).decode("utf-8", "ignore"))
    return {c for c in chars if c.isprintable() or c in "\u200d\ufe0f"}


def cut(font_file, codepoints, out_file, options):
    font = TTFont(font_file)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    font.save(out_file)
    return out_file.stat().st_size


def main():
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    chars = characters_of([pathlib.Path(p) for p in sys.argv[2:]])
    wanted = {ord(c) for c in chars} | set(range(0x20, 0x7F))

    text_options = subset.Options()
    text_options.name_IDs = ["*"]
    for f in TEXT_FONTS:
        size = cut(f, wanted, out / f.name, text_options)
        print(f"fonts: {f.name} {size} bytes")

    # ASCII stays out of the emoji font: its digits and signs are keycap parts.
    emoji_cmap = TTFont(EMOJI_FONT, lazy=True).getBestCmap()
    emoji = {c for c in wanted if c >= 0x80 and c in emoji_cmap}
    emoji_options = subset.Options()
    emoji_options.name_IDs = ["*"]
    size = cut(EMOJI_FONT, emoji, out / EMOJI_FONT.name, emoji_options)
    print(f"fonts: {EMOJI_FONT.name} {size} bytes, {len(emoji)} characters")


if __name__ == "__main__":
    main()
