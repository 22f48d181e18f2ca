#!/usr/bin/env python3
"""Prints the bytes of a build's files as served, raw, gzip-compressed and as
a host serving the precompressed copies sends them to a browser that takes
brotli (NAME.br, else NAME.gz, else the file as it is): a first visit
downloads every one of them once. Then their total."""
import gzip
import pathlib
import sys

SUFFIXES = (".br", ".gz")


def packed(p: pathlib.Path, suffix: str):
    """The size of p's precompressed copy, when there is one as new as p."""
    q = p.with_name(p.name + suffix)
    if q.is_file() and q.stat().st_mtime_ns >= p.stat().st_mtime_ns:
        return q.stat().st_size
    return None


def main(dist: pathlib.Path) -> None:
    total_raw = total_gz = total_br = 0
    files = sorted(f for f in dist.rglob("*") if f.is_file()
                   and not (f.suffix in SUFFIXES and f.with_suffix("").is_file()))
    for p in files:
        raw = p.read_bytes()
        gz = packed(p, ".gz") or len(gzip.compress(raw, 9))
        br = packed(p, ".br") or packed(p, ".gz") or len(raw)
        total_raw += len(raw)
        total_gz += gz
        total_br += br
        print(f"  {p.relative_to(dist).as_posix():24} {len(raw):>9} bytes  {gz:>9} gzip  {br:>9} br")
    print(f"  {'first visit':24} {total_raw:>9} bytes  {total_gz:>9} gzip  {total_br:>9} br")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]))
