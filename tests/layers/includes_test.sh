#!/usr/bin/env bash
# The layers' walls are their include roots. An include that climbs out of
# its folder ("../", in quotes or in angle brackets) or names an absolute
# path reaches past them, so none is allowed anywhere.
#   includes_test.sh SOURCE_DIR
set -u
cd "$1" || exit 2
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
found=$(grep -rnE "$include[\"<]([^\">]*\.\.[/\\\\]|[/\\\\]|[A-Za-z]:)" src tests bench fuzz \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' 2>/dev/null)
if [ -n "$found" ]; then
  echo "includes that climb out of their folder or name an absolute path:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no include climbs out of its folder or names an absolute path"
