#!/usr/bin/env python3
"""Finishes a folder of web files: writes its service worker from the template
with the list of the build's files and a version that is a hash of them."""
import hashlib
import json
import pathlib
import sys


def main(dist: pathlib.Path, template: pathlib.Path) -> None:
    files = sorted(p for p in dist.rglob("*") if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for p in files:
        name = p.relative_to(dist).as_posix()
        digest.update(name.encode() + b"\0" + p.read_bytes() + b"\0")
    names = ["./"] + [p.relative_to(dist).as_posix() for p in files]
    worker = template.read_text()
    for marker in ('"@BUILD@"', '["@FILES@"]'):
        if marker not in worker:
            sys.exit(f"finish: {template} lacks {marker}")
    worker = worker.replace('"@BUILD@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('["@FILES@"]', json.dumps(names))
    (dist / "sw.js").write_text(worker)
    print(f"finish: {len(files)} files, build {digest.hexdigest()[:16]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: finish.py DIST SW_TEMPLATE")
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
