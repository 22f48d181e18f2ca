#!/usr/bin/env bash
# Plays the game in its SDL window through the scripted driver: the title,
# the level map, a riddle screen with typed text and the hint board, and the
# motion screen; each screenshot must be a real picture.
#   window_test.sh TERKA offscreen   SDL's offscreen driver, no display at all
#   window_test.sh TERKA xvfb        a real X server (Xvfb); skipped without one
set -euo pipefail
terka=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
    offscreen) run=(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy) ;;
    xvfb)
        if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
            echo "skipped: no X server at hand (install the Debian packages xvfb and xauth to run this)"
            exit 77
        fi
        run=(xvfb-run -a -s "-screen 0 800x1000x24" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy) ;;
    *) echo "unknown mode $mode" >&2; exit 2 ;;
esac

fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect FILE PATTERN WHAT
    grep -q -- "$2" "$1" || { cat "$1" >&2; fail "$3"; }
}

# The road a new player takes: the first frame, title, map, level 1, typing, the hint board.
cat >"$work/play.txt" <<SCRIPT
screenshot $work/0_first.png
frames 20
screenshot $work/1_title.png
tap_entity o_mulai
frames 30
state
screenshot $work/2_map.png
tap_entity o_nlv_111111111111
frames 10
type RUMAH
state
screenshot $work/3_riddle.png
tap_entity o_petunjuk_A
frames 10
texts
screenshot $work/4_hint.png
log
SCRIPT
"${run[@]}" "$terka" --data-dir "$work/data" --script "$work/play.txt" --fast >"$work/out.txt" 2>"$work/err.txt" ||
    { cat "$work/err.txt" >&2; fail "the windowed run failed"; }
expect "$work/out.txt" '"screen":"r_level"' "the start button did not reach the level map"
expect "$work/out.txt" '"screen":"r_soal".*"isi":"RUMAH"' "typing on the riddle screen did not reach isi"
expect "$work/out.txt" '"kind":"texts".*"y":140' "the hint board drew no hint text"
expect "$work/out.txt" '"op":"play","name":"snd_welcome"' "log printed no sound events in the window"

# The motion screen, from a map where level 97 is open.
mkdir -p "$work/data97"
printf '[score]\nhighscore=97\n' >"$work/data97/xyz.ini"
cat >"$work/motion.txt" <<SCRIPT
frames 20
tap_entity o_mulai
frames 30
down 216 700
move 216 500
move 216 300
move 216 200
up
frames 30
tap_entity o_nlv13_1
frames 30
state
screenshot $work/5_motion.png
SCRIPT
"${run[@]}" "$terka" --data-dir "$work/data97" --script "$work/motion.txt" --fast >"$work/out97.txt" 2>"$work/err97.txt" ||
    { cat "$work/err97.txt" >&2; fail "the windowed motion run failed"; }
expect "$work/out97.txt" '"screen":"r_gerak"' "level 97 did not open the motion screen"

# A screenshot outside a window is refused as a bad line, not silently skipped.
printf 'screenshot %s/none.png\n' "$work" >"$work/headless.txt"
if "$terka" --headless --script "$work/headless.txt" >/dev/null 2>"$work/err_h.txt"; then
    fail "a headless screenshot was reported as done"
fi
[ ! -e "$work/none.png" ] || fail "a headless run wrote a screenshot"

# The very first frame, before the title's entities draw, shows the title's sand.
python3 "$here/png_colours.py" --commonest FFD98A "$work"/0_first.png || fail "the first frame is not the title's"
python3 "$here/png_colours.py" "$work"/1_title.png "$work"/2_map.png "$work"/3_riddle.png "$work"/4_hint.png "$work"/5_motion.png

# Refused content is told on stderr and leaves no data folder; played by hand
# on a real display, a message box tells it too, where the game would open.
mkdir -p "$work/broken"
cp "$here/../../content/"*.tsv "$here/../../content/"*.txt "$work/broken/"
sed -i 's/^3\tBUKU_TULIS$/3\tBUKU__TULIS/' "$work/broken/answers.tsv"
refused="answers.tsv line 4: level 3: answer 'BUKU__TULIS' has"
if [ "$mode" = xvfb ]; then
    command -v xwininfo >/dev/null || { echo "skipped: no xwininfo (x11-utils) to find the message box"; exit 77; }
    xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$1" --data-dir "$2/data_b" --content "$2/broken" 2>"$2/err_b.txt" &
        pid=$!
        boxed=1
        for _ in $(seq 100); do
            if xwininfo -root -tree | grep -q "\"Terka: isi level rusak\""; then boxed=0; break; fi
            kill -0 $pid 2>/dev/null || break
            sleep 0.1
        done
        kill $pid 2>/dev/null; wait $pid 2>/dev/null
        exit $boxed' _ "$terka" "$work" || { cat "$work/err_b.txt" >&2; fail "refused content showed no message box"; }
else
    status=0
    timeout 60 "${run[@]}" "$terka" --data-dir "$work/data_b" --content "$work/broken" 2>"$work/err_b.txt" || status=$?
    [ "$status" = 1 ] || { cat "$work/err_b.txt" >&2; fail "refused content ended with status $status, not 1"; }
fi
expect "$work/err_b.txt" "$refused" "refused content was not told on stderr"
[ ! -e "$work/data_b" ] || fail "refused content made the data folder"
