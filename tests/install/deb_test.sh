#!/usr/bin/env bash
# cpack -G DEB makes a package that holds the program (in /usr/games), its
# data, its manual page, copyright and changelog, the menu entry, the
# metainfo and the icons, depends on Debian's libraries and fonts, passes
# lintian, and plays from where it unpacks.
#   deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || { echo "skipped: no dpkg-deb (Debian's dpkg)"; exit 77; }
"$source/scripts/deps" lintian >&2 || true
command -v lintian >/dev/null || { echo "skipped: no lintian (Debian's lintian could not be installed)"; exit 77; }

# Packaged as a maintainer would, with an address of their own (the
# build's TERKA_MAINTAINER), in the Maintainer field and the changelog.
maintainer="Terka Packager <packager@terka.example.org>"
sed "s|^set(CPACK_PACKAGE_CONTACT .*|set(CPACK_PACKAGE_CONTACT \"$maintainer\")|" "$build/CPackConfig.cmake" \
    >"$work/CPackConfig.cmake"
cpack -G DEB --config "$work/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/terka_*.deb)
[ -f "${debs[0]}" ] || fail "no .deb was made"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for f in ./usr/games/terka ./usr/share/terka/content/answers.tsv ./usr/share/terka/content/pictures.txt \
         ./usr/share/terka/sounds/snd_benar.wav ./usr/share/applications/terka.desktop \
         ./usr/share/icons/hicolor/48x48/apps/terka.png ./usr/share/icons/hicolor/256x256/apps/terka.png \
         ./usr/share/man/man6/terka.6.gz ./usr/share/doc/terka/copyright ./usr/share/doc/terka/changelog.gz \
         ./usr/share/metainfo/com.terka.tebakgambar.metainfo.xml; do
    grep -qxF "$f" "$work/files" || { cat "$work/files" >&2; fail "the package does not hold $f"; }
done
if grep -q '/content/README.md$' "$work/files"; then fail "the package holds the content's README"; fi
if grep -q '^\./usr/bin/' "$work/files"; then fail "a game's program stands in /usr/bin"; fi
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "the Maintainer is $(dpkg-deb -f "$deb" Maintainer)"

# Debian's own checks: no error and no warning.
lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1 || { cat "$work/lintian.out" >&2; fail "lintian"; }

depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 fonts-dejavu-core fonts-noto-color-emoji; do
    case ", $depends," in *", $d"[\ ,]*) ;; *) fail "the package does not depend on $d: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

# Unpacked anywhere, it plays from its own tree.
dpkg-deb -x "$deb" "$work/root"
printf 'frames 20\ntap_entity o_mulai\nframes 30\nstate\n' |
    "$work/root/usr/games/terka" --headless --data-dir "$work/data" --script - >"$work/play.out" 2>"$work/play.err" ||
    { cat "$work/play.err" >&2; fail "the unpacked program did not play"; }
grep -q '"screen":"r_level"' "$work/play.out" || fail "the unpacked program did not reach the level map"
echo "ok"
