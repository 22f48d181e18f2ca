#!/usr/bin/env bash
# The installed game plays from wherever its tree stands: installed into a
# prefix of its own, moved, and copied without its data.
#   install_test.sh BUILD_DIR CONFIGURED_DATA_DIR SOURCE_DIR
set -euo pipefail
build=$1
configured=$2
source=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }
for f in bin/terka share/terka/content/answers.tsv share/terka/sounds/snd_benar.wav share/applications/terka.desktop \
         share/icons/hicolor/48x48/apps/terka.png share/man/man6/terka.6.gz share/doc/terka/copyright \
         share/doc/terka/changelog.gz share/metainfo/com.terka.tebakgambar.metainfo.xml; do
    [ -f "$work/prefix/$f" ] || fail "$f is not installed"
done

answer=$(sed -n 's/^1\t//p' "$work/prefix/share/terka/content/answers.tsv")
[ -n "$answer" ] || fail "no answer to level 1 in the installed content"
cat >"$work/level1.txt" <<SCRIPT
frames 20
tap_entity o_mulai
frames 30
tap_entity o_nlv_111111111111
frames 40
type $answer
tap_entity o_cek_A
frames 90
state
SCRIPT

# play TERKA NAME: level 1 played and answered, headless, in a fresh data folder.
play() {
    local out="$work/$2.out"
    "$1" --headless --data-dir "$work/data-$2" --script "$work/level1.txt" >"$out" 2>"$work/$2.err" ||
        { cat "$work/$2.err" >&2; fail "$2: the run failed"; }
    grep -q '"screen":"r_soal2","skor":2' "$out" || { cat "$out" >&2; fail "$2: level 1 answered did not open level 2"; }
}

# The tree where it was installed, then moved elsewhere as a whole.
play "$work/prefix/bin/terka" installed
mkdir -p "$work/elsewhere/deeper"
mv "$work/prefix" "$work/elsewhere/deeper/moved"
moved=$work/elsewhere/deeper/moved
play "$moved/bin/terka" moved

# In its window the moved game finds its sounds and fonts too: nothing plays silent.
printf 'frames 20\nlog\n' >"$work/window.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$moved/bin/terka" --fast --data-dir "$work/data-window" \
    --script "$work/window.txt" >"$work/window.out" 2>"$work/window.err" || { cat "$work/window.err" >&2; fail "the windowed run failed"; }
grep -q '"name":"snd_welcome"' "$work/window.out" || fail "the windowed run played no sound"
if grep -q 'missing' "$work/window.err"; then cat "$work/window.err" >&2; fail "the moved game misses a file in its window"; fi

# expect_missing TERKA NAME PLACE: the content is missing (not broken), and the message names PLACE and not the source tree.
expect_missing() {
    if "$1" --headless --data-dir "$work/data-$2" --script "$work/level1.txt" >/dev/null 2>"$work/$2.err"; then
        fail "$2: played without content"
    fi
    grep -q 'the level content is missing' "$work/$2.err" || { cat "$work/$2.err" >&2; fail "$2: not told the content is missing"; }
    grep -qF "$3" "$work/$2.err" || { cat "$work/$2.err" >&2; fail "$2: the message does not say it looked in $3"; }
    if grep -qF "$source" "$work/$2.err"; then cat "$work/$2.err" >&2; fail "$2: looked in the source tree"; fi
}
if [ -f "$configured/content/answers.tsv" ]; then
    echo "note: $configured holds an installed game; the cases without content are not played"
else
    # The binary copied alone, and the moved tree with its content taken away.
    mkdir -p "$work/alone"
    cp "$moved/bin/terka" "$work/alone/terka"
    expect_missing "$work/alone/terka" alone "$work/share/terka/content"
    mv "$moved/share/terka/content" "$work/content-away"
    expect_missing "$moved/bin/terka" no-content "$moved/share/terka/content"
    grep -qF "$configured/content" "$work/no-content.err" || fail "the message does not name the configured prefix"
    mv "$work/content-away" "$moved/share/terka/content"
fi

# Content that is there but broken is told as broken.
printf 'not a table\n' >"$moved/share/terka/content/answers.tsv"
if "$moved/bin/terka" --headless --data-dir "$work/data-broken" --script "$work/level1.txt" >/dev/null 2>"$work/broken.err"; then
    fail "played broken content"
fi
grep -q 'the level content is broken' "$work/broken.err" || { cat "$work/broken.err" >&2; fail "broken content not told as broken"; }
echo "ok"
