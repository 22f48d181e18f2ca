#!/usr/bin/env python3
"""Plain square icons for the probe's page: one colour, 192 and 512 pixels."""
import pathlib
import struct
import sys
import zlib


def png(size: int, rgb: tuple) -> bytes:
    row = b"\0" + bytes(rgb) * size
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(row * size, 9)) + chunk(b"IEND", b""))


out = pathlib.Path(sys.argv[1])
for size in (192, 512):
    (out / f"icon-{size}.png").write_bytes(png(size, (0x1B, 0x24, 0x33)))
