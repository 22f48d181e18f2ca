#!/usr/bin/env bash
# cpack -G DEB makes a package that holds the program, its data, the menu
# entry and the icons, depends on Debian's libraries and fonts, and plays
# from where it unpacks.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || { echo "skipped: no dpkg-deb (Debian's dpkg)"; exit 77; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/terka_*.deb)
[ -f "${debs[0]}" ] || fail "no .deb was made"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for f in ./usr/bin/terka ./usr/share/terka/content/answers.tsv ./usr/share/terka/content/pictures.txt \
         ./usr/share/terka/sounds/snd_benar.wav ./usr/share/applications/terka.desktop \
         ./usr/share/icons/hicolor/48x48/apps/terka.png ./usr/share/icons/hicolor/256x256/apps/terka.png; do
    grep -qxF "$f" "$work/files" || { cat "$work/files" >&2; fail "the package does not hold $f"; }
done
if grep -q '/content/README.md$' "$work/files"; then fail "the package holds the content's README"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 fonts-dejavu-core fonts-noto-color-emoji; do
    case ", $depends," in *", $d"[\ ,]*) ;; *) fail "the package does not depend on $d: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

# Unpacked anywhere, it plays from its own tree.
dpkg-deb -x "$deb" "$work/root"
printf 'frames 20\ntap_entity o_mulai\nframes 30\nstate\n' |
    "$work/root/usr/bin/terka" --headless --data-dir "$work/data" --script - >"$work/play.out" 2>"$work/play.err" ||
    { cat "$work/play.err" >&2; fail "the unpacked program did not play"; }
grep -q '"screen":"r_level"' "$work/play.out" || fail "the unpacked program did not reach the level map"
echo "ok"
