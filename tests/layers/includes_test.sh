#!/usr/bin/env bash
# The layers' walls are their include roots; an include that climbs out of its
# own folder ("../") reaches past them, so none is allowed anywhere.
#   includes_test.sh SOURCE_DIR
set -u
cd "$1" || exit 2
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' src tests bench fuzz \
  --include='*.h' --include='*.cpp' 2>/dev/null)
if [ -n "$found" ]; then
  echo "includes that climb out of their folder:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no include climbs out of its folder"
