#!/usr/bin/env python3
"""Writes NAME.br and NAME.gz beside each file of a finished build that
compression makes smaller, for hosts that serve precompressed files (and
for web/tools/serve.py). The service worker's list is not changed: the
copies are the same files in another encoding. Needs Debian's python3-brotli."""
import gzip
import pathlib
import sys

import brotli

SUFFIXES = (".br", ".gz")


def main(dist: pathlib.Path) -> None:
    written = 0
    for p in sorted(f for f in dist.rglob("*") if f.is_file() and f.suffix not in SUFFIXES):
        raw = p.read_bytes()
        packed = {".br": brotli.compress(raw, quality=11), ".gz": gzip.compress(raw, 9, mtime=0)}
        for suffix, data in packed.items():
            out = p.with_name(p.name + suffix)
            # Worth a request only when it saves a tenth; else the host sends the file as it is.
            if len(data) < 0.9 * len(raw):
                out.write_bytes(data)
                written += 1
            elif out.exists():
                out.unlink()
    print(f"compress: {written} files written")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: compress.py DIST")
    main(pathlib.Path(sys.argv[1]))
