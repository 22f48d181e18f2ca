#!/usr/bin/env python3
"""Turns a folder of web files into a build that shows an ad network's ads:
the network's settings go into the page, and its content security policy
lets the network's script and frames in (and only this build's does).

The settings file is JSON:
  {"client": "ca-pub-1234567890123456",   the publisher's client id
   "banner": "1234567890",                the banner's display unit (slot)
   "script": "https://...",               optional: the network's script
   "origins": ["https://...", ...],       optional: what the network loads from
   "test": false}                         optional: the network's test ads
Without such a file the build keeps its house ads and loads nothing from outside."""
import json
import pathlib
import re
import sys

SCRIPT = "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js"
ORIGINS = ["https://pagead2.googlesyndication.com", "https://*.googlesyndication.com",
           "https://*.doubleclick.net", "https://*.google.com", "https://*.gstatic.com",
           "https://*.googleadservices.com", "https://*.adtrafficquality.google"]
ORIGIN = re.compile(r"^https?://(\*\.)?[A-Za-z0-9.-]+(:\d+)?$")


def settings(path: pathlib.Path) -> dict:
    try:
        given = json.loads(path.read_text())
    except (OSError, ValueError) as e:
        sys.exit(f"ads: cannot read {path}: {e}")
    if not isinstance(given, dict):
        sys.exit(f"ads: {path} should hold one JSON object")
    client, banner = given.get("client"), given.get("banner")
    if not isinstance(client, str) or not re.fullmatch(r"ca-pub-\d{10,20}", client):
        sys.exit(f"ads: {path}: \"client\" should be a publisher's client id, ca-pub- and digits, not {client!r}")
    if not isinstance(banner, str) or not re.fullmatch(r"\d{5,20}", banner):
        sys.exit(f"ads: {path}: \"banner\" should be the banner unit's slot, digits, not {banner!r}")
    script = given.get("script", SCRIPT)
    origins = given.get("origins", ORIGINS)
    if not isinstance(script, str) or not re.match(r"^https?://", script):
        sys.exit(f"ads: {path}: \"script\" should be an http(s) address, not {script!r}")
    bad = [o for o in origins if not isinstance(o, str) or not ORIGIN.match(o)] if isinstance(origins, list) else [origins]
    if bad:
        sys.exit(f"ads: {path}: \"origins\" should be a list of origins (https://host), not {bad[0]!r}")
    script_origin = re.match(r"^https?://[^/]+", script).group(0)
    if script_origin not in origins:
        origins = [script_origin] + origins
    return {"client": client, "banner": banner, "script": script, "origins": origins,
            "test": bool(given.get("test", False))}


def main(dist: pathlib.Path, path: pathlib.Path) -> None:
    s = settings(path)
    page = dist / "index.html"
    html = page.read_text()
    csp = re.search(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(")', html)
    if not csp or "ad-network" in html:
        sys.exit(f"ads: {page} has no policy to open, or has the network already")
    origins = " ".join(s["origins"])
    policy = csp.group(2)
    for directive in ("script-src", "img-src", "connect-src"):
        policy = re.sub(rf"\b{directive} ([^;]*)", lambda m: f"{m.group(0)} {origins}", policy)
    policy += f"; frame-src {origins}"
    html = html[:csp.start(2)] + policy + html[csp.end(2):]
    # A data block, not a script: the policy lets no inline script run.
    data = json.dumps({k: s[k] for k in ("client", "banner", "script", "test")}).replace("</", "<\\/")
    html = html.replace("</head>", f'<script type="application/json" id="ad-network">{data}</script>\n</head>', 1)
    page.write_text(html)
    print(f"ads: the network's ads for {s['client']}, from {', '.join(s['origins'])}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: ads.py DIST SETTINGS.json")
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
