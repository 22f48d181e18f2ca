#!/usr/bin/env python3
"""Finishes a folder of web files: fills in the page what only the build
knows (the bytes the loading bar counts, the hash that lets its inline style
past the page's content security policy), then writes its service worker
from the template with the list of the build's files, the hash of each,
and a version that is a hash of them all. A page filled in before is left as it is."""
import base64
import hashlib
import json
import pathlib
import re
import sys


def fill_page(dist: pathlib.Path) -> None:
    page = dist / "index.html"
    html = page.read_text()
    if "@BYTES@" in html:
        loaded = sum((dist / f).stat().st_size for f in ("terka.wasm", "terka.data"))
        html = html.replace("@BYTES@", str(loaded))
    if "@STYLE_HASH@" in html:
        styles = re.findall(r"<style>(.*?)</style>", html, re.S)
        if len(styles) != 1:
            sys.exit(f"finish: {page} should have one inline style, has {len(styles)}")
        digest = base64.b64encode(hashlib.sha256(styles[0].encode()).digest()).decode()
        html = html.replace("@STYLE_HASH@", f"'sha256-{digest}'")
    page.write_text(html)


def main(dist: pathlib.Path, template: pathlib.Path) -> None:
    fill_page(dist)
    # Not the precompressed copies beside the files (web/tools/compress.py):
    # the worker stores each file once, decoded.
    files = sorted(p for p in dist.rglob("*") if p.is_file() and p.name != "sw.js"
                   and not (p.suffix in (".br", ".gz") and p.with_suffix("").is_file()))
    digest = hashlib.sha256()
    for p in files:
        name = p.relative_to(dist).as_posix()
        digest.update(name.encode() + b"\0" + p.read_bytes() + b"\0")
    # The pictures last: the worker's install fetches in this order, the
    # game's own files first.
    files.sort(key=lambda p: p.suffix == ".png")
    names = ["./"] + [p.relative_to(dist).as_posix() for p in files]
    sums = [hashlib.sha256(p.read_bytes()).hexdigest() for p in [dist / "index.html"] + files]
    worker = template.read_text()
    for marker in ('"@BUILD@"', '["@FILES@"]', '["@DIGESTS@"]'):
        if marker not in worker:
            sys.exit(f"finish: {template} lacks {marker}")
    worker = worker.replace('"@BUILD@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('["@FILES@"]', json.dumps(names))
    worker = worker.replace('["@DIGESTS@"]', json.dumps(sums))
    (dist / "sw.js").write_text(worker)
    print(f"finish: {len(files)} files, build {digest.hexdigest()[:16]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: finish.py DIST SW_TEMPLATE")
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
