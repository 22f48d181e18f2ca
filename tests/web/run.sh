#!/usr/bin/env bash
# The browser tests: installs the npm packages from the lockfile, builds what
# they drive (the game's web build, and the probe on the same libraries), and
# runs them in the machine's own Chromium, Firefox and WebKitGTK.
#   tests/web/run.sh [TEST_FILE...]   (default: every *.test.js here)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/web"
# The other engines: Firefox, and WebKitGTK's WebDriver with MiniBrowser, in an X server of the tests' own.
"$root/scripts/deps" firefox-esr webkit2gtk-driver xvfb
"$root/scripts/deps" --npm "$here"
"$here/probe/build.sh" "$root/build-web/probe"
cd "$here"
if [ $# -eq 0 ]; then set -- ./*.test.js; fi
exec node --test --test-concurrency=1 "$@"
