#!/usr/bin/env python3
"""Packs the files the game takes after its title (the emoji font, the
sounds) into one file the page fetches once the title is up and writes into
the game's file system (web/pre.js): four bytes of little-endian length, a
JSON list of {"path", "size"} in that many bytes, then each file's bytes in turn.
  later.py OUT SOURCE@PATH...   (a folder SOURCE goes in whole under PATH)"""
import json
import pathlib
import struct
import sys


def main(out: pathlib.Path, pairs: list[str]) -> None:
    entries = []
    for pair in pairs:
        source, _, where = pair.partition("@")
        src = pathlib.Path(source)
        if src.is_dir():
            for f in sorted(p for p in src.rglob("*") if p.is_file()):
                entries.append((f, where.rstrip("/") + "/" + f.relative_to(src).as_posix()))
        elif src.is_file():
            entries.append((src, where))
        else:
            sys.exit(f"later: no file {source}")
    blobs = [f.read_bytes() for f, _ in entries]
    head = json.dumps([{"path": p, "size": len(b)} for (_, p), b in zip(entries, blobs)]).encode()
    out.write_bytes(struct.pack("<I", len(head)) + head + b"".join(blobs))
    print(f"later: {len(entries)} files, {out.stat().st_size} bytes")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: later.py OUT SOURCE@PATH...")
    main(pathlib.Path(sys.argv[1]), sys.argv[2:])
