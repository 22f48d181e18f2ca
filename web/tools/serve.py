#!/usr/bin/env python3
"""Serves a folder of web files on 127.0.0.1 (PORT 0: a free port; HOST to
listen elsewhere), with the types a browser needs for wasm and the manifest,
and prints the address."""
import functools
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".ttf": "font/ttf",
    }

    # Every answer checked again: a new build is never mixed with an old one
    # from the browser's HTTP cache (the service worker keeps the offline copy).
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "-q" not in sys.argv:
            super().log_message(fmt, *args)


def main() -> None:
    args = [a for a in sys.argv[1:] if a not in ("-q", "--while-stdin")]
    if len(args) not in (1, 2):
        sys.exit("usage: serve.py DIR [PORT] [-q] [--while-stdin]")
    port = int(args[1]) if len(args) == 2 else 0
    handler = functools.partial(Handler, directory=args[0])
    host = os.environ.get("HOST", "127.0.0.1")
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        print(f"serving {args[0]} at http://{host}:{server.server_address[1]}/", flush=True)
        if "--while-stdin" in sys.argv:
            threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
