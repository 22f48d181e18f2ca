#!/usr/bin/env python3
"""Serves a folder of web files on 127.0.0.1 (HOST to listen elsewhere), with
the types a browser needs for wasm and the manifest, and prints the address.

A file with a precompressed copy beside it (NAME.br, NAME.gz, written by the
build, no older than NAME) is answered in the encoding the request accepts,
brotli before gzip, as a good static host does; --encodings gzip serves
as a host without brotli.

--rate KBIT --rtt MS make it a phone's network: every response's first byte
waits one round trip (a new connection's first one more, its handshake) and
the bodies of all responses share one link of KBIT kilobits a second, sent
in turns. TCP's slow start and losses are not modelled.
--trace prints a JSON line for each response sent: the file, its encoding,
the bytes and the times (seconds since the server started) of its request,
first byte and last byte.
"""
import argparse
import email.utils
import functools
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

# What every answer carries, as a host of the game should send it: no other
# site may frame the game (a page's own policy cannot forbid that), no type
# is guessed, no address leaks with the store links, and no other site may
# embed the game's files.
HOST_HEADERS = (
    ("Content-Security-Policy", "frame-ancestors 'self'"),
    ("X-Frame-Options", "SAMEORIGIN"),
    ("X-Content-Type-Options", "nosniff"),
    ("Referrer-Policy", "strict-origin-when-cross-origin"),
    ("Cross-Origin-Resource-Policy", "same-origin"),
)

START = time.monotonic()
TRACE_LOCK = threading.Lock()


class Link:
    """One link shared by every connection: bytes leave in the order they
    were offered, each chunk when the link has carried the ones before it."""

    def __init__(self, kbit: float):
        self.bytes_per_second = kbit * 1000 / 8
        self.free_at = 0.0
        self.lock = threading.Lock()
        # Chunks of about 10 ms of the link, so that concurrent bodies interleave finely.
        self.chunk = max(512, int(self.bytes_per_second / 100))

    def send(self, wfile, data: bytes) -> None:
        for i in range(0, len(data), self.chunk):
            piece = data[i:i + self.chunk]
            with self.lock:
                now = time.monotonic()
                # A sender woken late by its sleep has kept the link busy all along:
                # its lateness is not taken off the rate.
                start = self.free_at if now - self.free_at < 0.02 else now
                self.free_at = start + len(piece) / self.bytes_per_second
                done = self.free_at
            delay = done - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            wfile.write(piece)
            wfile.flush()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".ttf": "font/ttf",
    }
    link = None  # a Link when the network is slowed
    rtt = 0.0  # seconds
    trace = False
    quiet = False

    # Keep-alive, as a browser's connections to a host are.
    protocol_version = "HTTP/1.1"

    def setup(self):
        super().setup()
        # The request cannot leave before the connection's handshake, one round trip.
        self.sendable_at = time.monotonic() + self.rtt

    def parse_request(self):
        self.requested_at = time.monotonic()
        self.encoding = "identity"
        return super().parse_request()

    def wait_round_trip(self):
        if self.rtt:
            delay = max(self.requested_at, self.sendable_at) + self.rtt - time.monotonic()
            if delay > 0:
                time.sleep(delay)

    def accepted(self):
        """The encodings the request accepts, by name; q=0 refuses one."""
        names = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            q = params.strip()
            if q.startswith("q=") and float(q[2:] or 0) == 0:
                continue
            names.add(name.strip().lower())
        return names

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and urllib.parse.urlsplit(self.path).path.endswith("/"):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            accepted = self.accepted()
            for name, suffix in (("br", ".br"), ("gzip", ".gz")):
                packed = path + suffix
                if name in self.encodings and (name in accepted or "*" in accepted) and os.path.isfile(packed) \
                        and os.stat(packed).st_mtime_ns >= os.stat(path).st_mtime_ns:
                    return self.send_packed(path, packed, name)
        return super().send_head()

    def send_packed(self, path, packed, name):
        # Unchanged since the copy the browser holds: a check costs no bytes.
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                held = email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                held = None
            if held is not None and int(os.stat(path).st_mtime) <= held:
                self.send_response(304)
                self.end_headers()
                return None
        f = open(packed, "rb")
        stat = os.fstat(f.fileno())
        self.encoding = name
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", name)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(os.stat(path).st_mtime, usegmt=True))
        self.end_headers()
        return f

    # Every answer checked again: a new build is never mixed with an old one
    # from the browser's HTTP cache (the service worker keeps the offline copy).
    # The answer depends on the encodings asked for.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        for name, value in HOST_HEADERS:
            self.send_header(name, value)
        super().end_headers()

    # Everything written goes through here: held back one round trip, and
    # paced to the link when there is one.
    def flush_headers(self):
        self.wait_round_trip()
        self.first_byte_at = time.monotonic()
        data = b"".join(getattr(self, "_headers_buffer", []))
        self._headers_buffer = []
        self.sent = 0
        self.write(data)

    def write(self, data: bytes) -> None:
        if self.link:
            self.link.send(self.wfile, data)
        else:
            self.wfile.write(data)
        self.sent = getattr(self, "sent", 0) + len(data)

    def copyfile(self, source, outputfile):
        while True:
            data = source.read(64 * 1024)
            if not data:
                break
            self.write(data)

    def handle_one_request(self):
        self.sent = 0
        super().handle_one_request()
        if self.trace and getattr(self, "first_byte_at", None) is not None and self.sent:
            line = {"path": self.path, "status": getattr(self, "status", 0), "encoding": self.encoding,
                    "bytes": self.sent, "requested": round(self.requested_at - START, 4),
                    "first_byte": round(self.first_byte_at - START, 4),
                    "done": round(time.monotonic() - START, 4)}
            with TRACE_LOCK:
                print(json.dumps(line), flush=True)
            self.first_byte_at = None

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def options(argv):
    parser = argparse.ArgumentParser(
        prog="serve.py", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="Every answer carries the headers a host of the game should send:\n"
               + "".join(f"  {k}: {v}\n" for k, v in HOST_HEADERS))
    parser.add_argument("dir", metavar="DIR", help="the folder to serve (build-web/dist)")
    parser.add_argument("port", metavar="PORT", nargs="?", type=int, default=0,
                        help="the port to listen on (default 0: a free one, printed)")
    parser.add_argument("-q", action="store_true", help="no line for each request on standard error")
    parser.add_argument("--while-stdin", action="store_true",
                        help="stop when standard input closes (for tests that start it)")
    parser.add_argument("--rate", metavar="KBIT", type=float,
                        help="one link of KBIT kilobits a second shared by every response")
    parser.add_argument("--rtt", metavar="MS", type=float, default=0,
                        help="a round trip of MS milliseconds before each response's first byte")
    parser.add_argument("--trace", action="store_true",
                        help="a JSON line on standard output for each response sent")
    parser.add_argument("--encodings", metavar="LIST", default="br,gzip",
                        help="the precompressed copies served, brotli before gzip (gzip: a host without brotli)")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.dir):
        parser.error(f"{args.dir}: no such folder")
    return args


def main() -> None:
    args = options(sys.argv[1:])
    Handler.link = Link(args.rate) if args.rate else None
    Handler.rtt = args.rtt / 1000
    Handler.trace = args.trace
    Handler.quiet = args.q
    Handler.encodings = set(args.encodings.split(","))
    handler = functools.partial(Handler, directory=args.dir)
    host = os.environ.get("HOST", "127.0.0.1")
    with http.server.ThreadingHTTPServer((host, args.port), handler) as server:
        print(f"serving {args.dir} at http://{host}:{server.server_address[1]}/", flush=True)
        if args.while_stdin:
            threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
