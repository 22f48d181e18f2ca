#!/usr/bin/env python3
"""Checks that each PNG is a real picture: not blank, not one colour.

Prints one line per file: distinct colours and the share of the commonest one.
Fails when a file has fewer than MIN colours or one colour covers nearly all of it.
With --commonest RRGGBB FILE: fails unless RRGGBB is the commonest colour of FILE."""
import struct
import sys
import zlib

MIN_COLOURS = 64
MAX_SHARE = 0.9


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unexpected PNG form (depth %d, colour type %d)" % (depth, ctype))
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    out = []
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.extend(bytes(line[i:i + 3]) for i in range(0, stride, bpp))
        prev = line
    return w, h, out


def main(files):
    bad = 0
    for f in files:
        try:
            w, h, px = pixels(f)
        except (OSError, ValueError, zlib.error) as e:
            print("%s: cannot read: %s" % (f, e))
            bad += 1
            continue
        counts = {}
        for p in px:
            counts[p] = counts.get(p, 0) + 1
        share = max(counts.values()) / len(px)
        ok = len(counts) >= MIN_COLOURS and share <= MAX_SHARE
        print("%s: %dx%d, %d colours, commonest %.0f%% %s" % (f, w, h, len(counts), share * 100, "ok" if ok else "BAD"))
        bad += not ok
    return 1 if bad or not files else 0


def commonest(want, f):
    _, _, px = pixels(f)
    counts = {}
    for p in px:
        counts[p] = counts.get(p, 0) + 1
    top = max(counts, key=counts.get).hex().upper()
    print("%s: commonest #%s, wanted #%s" % (f, top, want.upper()))
    return 0 if top == want.upper() else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--commonest"]:
        sys.exit(commonest(sys.argv[2], sys.argv[3]))
    sys.exit(main(sys.argv[1:]))
