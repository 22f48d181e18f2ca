#!/usr/bin/env python3
"""Serves a folder of web files on 127.0.0.1 (PORT 0: a free port), with the
types a browser needs for wasm and the manifest, and prints the address."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".ttf": "font/ttf",
    }

    def log_message(self, fmt, *args):
        if "-q" not in sys.argv:
            super().log_message(fmt, *args)


def main() -> None:
    args = [a for a in sys.argv[1:] if a != "-q"]
    if len(args) not in (1, 2):
        sys.exit("usage: serve.py DIR [PORT] [-q]")
    port = int(args[1]) if len(args) == 2 else 0
    handler = functools.partial(Handler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {args[0]} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
