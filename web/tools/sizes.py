#!/usr/bin/env python3
"""Prints the bytes of a build's files as served, raw and gzip-compressed (a
first visit downloads every one of them once), and their total."""
import gzip
import pathlib
import sys


def main(dist: pathlib.Path) -> None:
    total_raw = total_gz = 0
    for p in sorted(f for f in dist.rglob("*") if f.is_file()):
        raw = p.read_bytes()
        gz = len(gzip.compress(raw, 9))
        total_raw += len(raw)
        total_gz += gz
        print(f"  {p.relative_to(dist).as_posix():24} {len(raw):>9} bytes  {gz:>9} gzip")
    print(f"  {'first visit':24} {total_raw:>9} bytes  {total_gz:>9} gzip")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]))
