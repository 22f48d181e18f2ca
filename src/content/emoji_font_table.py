#!/usr/bin/python3
"""Writes emoji_font_table.inc: the code points Noto Color Emoji (Debian's
fonts-noto-color-emoji) has a glyph for, as ranges, without its private-use
ones and the control characters. Run it again when the font package changes:
    /usr/bin/python3 src/content/emoji_font_table.py > src/content/emoji_font_table.inc
"""
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def private_use(cp):
    return 0xE000 <= cp <= 0xF8FF or cp >= 0xF0000


ranges = []
for cp in sorted(TTFont(FONT, lazy=True).getBestCmap()):
    if cp < 0x20 or private_use(cp):
        continue
    if ranges and ranges[-1][1] + 1 == cp:
        ranges[-1][1] = cp
    else:
        ranges.append([cp, cp])
print("// Made by emoji_font_table.py from NotoColorEmoji.ttf; do not edit.")
for lo, hi in ranges:
    print(f"{{0x{lo:X}, 0x{hi:X}}},")
