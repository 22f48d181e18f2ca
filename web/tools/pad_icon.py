#!/usr/bin/env python3
"""Pads an icon into a maskable one: the picture centred on a square of the
title's sand, so that what matters lies inside the circle of 40% of the side
that every launcher's mask keeps."""
import sys

from PIL import Image

SAND = (0xFF, 0xD9, 0x8A, 0xFF)  # the title's ground (src/look/palette.h, kSand)


def main(inner: str, size: int, out: str) -> None:
    picture = Image.open(inner).convert("RGBA")
    if picture.width > size or picture.height > size:
        sys.exit(f"pad_icon: {inner} is larger than {size}")
    square = Image.new("RGBA", (size, size), SAND)
    square.alpha_composite(picture, ((size - picture.width) // 2, (size - picture.height) // 2))
    square.convert("RGB").save(out, optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: pad_icon.py INNER.png SIZE OUT.png")
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
