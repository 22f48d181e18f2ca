#!/usr/bin/env bash
# The include check on small trees: each way past a layer's wall is caught,
# and an include by a layer's own name is not.
#   includes_catch_test.sh SOURCE_DIR
set -u
check="$1/tests/layers/includes_test.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0
run() {  # run WANT LINE: the check on a tree whose one file holds LINE
    rm -rf "$tree/src" && mkdir -p "$tree/src/riddle" "$tree/tests" "$tree/bench" "$tree/fuzz"
    printf '%s\nint x;\n' "$2" >"$tree/src/riddle/a.cpp"
    "$check" "$tree" >/dev/null 2>&1
    local got=$?
    if [ "$got" != "$1" ]; then
        echo "'$2': the check exited $got, not $1" >&2
        status=1
    fi
}
run 1 '#include "../core/include/core/game.h"'
run 1 '#include <../../riddle/include/riddle/check.h>'
run 1 '  #  include <../x.h>'
run 1 '#include "/usr/include/stdio.h"'
run 1 '#include </home/someone/terka/src/core/include/core/game.h>'
run 1 '#include "C:/terka/core.h"'
run 1 '#include "..\core\game.h"'
run 0 '#include "riddle/check.h"'
run 0 '#include <vector>'
run 0 '#include "core/catalogue.h"  // not ../ in a comment'
[ $status = 0 ] && echo "each way past a wall is caught"
exit $status
