#!/usr/bin/env bash
# What a desktop expects of the game: --version, --help naming the save
# folder where SDL's pref path puts it, a valid menu entry and metainfo, a
# manual page that reads without warnings, icons of the sizes their folders
# say, and fonts found through fontconfig.
#   desktop_test.sh TERKA VERSION BUILD_DIR SOURCE_DIR
set -euo pipefail
terka=$1
version=$2
build=$3
source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$("$terka" --version)" = "terka $version" ] || fail "--version printed '$("$terka" --version)', not 'terka $version'"

# Every option the program takes is explained by --help.
"$terka" --help >"$work/help.txt"
for option in --headless --script --data-dir --os --fast --window-scale --content --picture-sheet --icon --version --help; do
    grep -q -- "^ *\(-h, \)\?$option " "$work/help.txt" || fail "--help does not explain $option"
done

# The save folder --help names, against SDL's own pref path, with and without XDG_DATA_HOME.
pref() {  # SDL_GetPrefPath("terka", "terka"), in the environment given
    env "$@" python3 -c 'import ctypes, ctypes.util
sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
sdl.SDL_GetPrefPath.restype = ctypes.c_char_p
print(sdl.SDL_GetPrefPath(b"terka", b"terka").decode().rstrip("/"))'
}
for case in "XDG_DATA_HOME=$work/xdg HOME=$work/home" "HOME=$work/home2"; do
    # shellcheck disable=SC2086
    said=$(env -u XDG_DATA_HOME $case "$terka" --help | sed -n 's/^Progress is saved in \(.*\) (--data-dir.*/\1/p')
    # shellcheck disable=SC2086
    sdl=$(pref -u XDG_DATA_HOME $case)
    [ -n "$said" ] && [ "$said" = "$sdl" ] || fail "with $case --help names '$said', SDL's pref path is '$sdl'"
done

# The menu entry.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$build/terka.desktop" || fail "terka.desktop does not validate"
else
    echo "note: desktop-file-validate is missing (Debian's desktop-file-utils); the menu entry is not checked"
fi
grep -q '^Categories=Game;' "$build/terka.desktop" || fail "terka.desktop is not in the Game category"

# What software centres list, and the manual page.
"$source/scripts/deps" appstream man-db >&2 || true
metainfo=$build/packaging/com.terka.tebakgambar.metainfo.xml
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -qF '<launchable type="desktop-id">terka.desktop</launchable>' "$metainfo" || fail "the metainfo does not launch terka.desktop"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" 2>&1 || { cat "$work/appstream.out" >&2; fail "the metainfo does not validate"; }
else
    echo "note: appstreamcli is missing (Debian's appstream); the metainfo is not validated"
fi
if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$build/packaging/terka.6" >"$work/man.txt" 2>"$work/man.err" ||
        fail "man cannot read terka.6"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "terka.6 reads with warnings"; }
    for option in --headless --script --data-dir --os --fast --window-scale --content --picture-sheet --icon --version --help; do
        grep -q -- "$option" "$work/man.txt" || fail "the manual page does not explain $option"
    done
else
    echo "note: man is missing (Debian's man-db); the manual page is not read"
fi

# Each icon is a square PNG of its folder's size.
n=0
for icon in "$build"/icons/*/terka.png; do
    size=${icon%/terka.png}; size=${size##*/}
    got=$(python3 -c 'import struct, sys
b = open(sys.argv[1], "rb").read(24)
assert b[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", b[16:24]))' "$icon") || fail "$icon is no PNG"
    [ "$got" = "$size" ] || fail "$icon is $got"
    n=$((n + 1))
done
[ "$n" -ge 4 ] || fail "only $n icons were made"

# Fonts: fontconfig's answer is the one opened; without fc-match, Debian's paths.
mkdir -p "$work/fc" "$work/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf "$work/fonts/"
printf 'not a font\n' >"$work/fonts/broken.ttf"
# fake_fc EMOJI_FILE FAMILY: an fc-match that answers from the copies, the emoji font from EMOJI_FILE as FAMILY.
fake_fc() {
    cat >"$work/fc/fc-match" <<FC
#!/bin/sh
echo "\$*" >>"$work/fc/asked"
case "\$*" in
  *Bold*) printf 'DejaVu Sans\t$work/fonts/DejaVuSans-Bold.ttf\n' ;;
  *DejaVu*) printf 'DejaVu Sans\t$work/fonts/DejaVuSans.ttf\n' ;;
  *Emoji*) printf '$2\t$1\n' ;;
esac
FC
    chmod +x "$work/fc/fc-match"
}
# case: EMOJI_FILE FAMILY PATH EXPECT(ok|fails) MESSAGE
while IFS='|' read -r file family path expect message; do
    [ -n "$file" ] || continue
    fake_fc "$work/fonts/$file" "$family"
    rm -f "$work/fc/asked" "$work/icon.png"
    if PATH=$path "$terka" --icon 32 "$work/icon.png" 2>"$work/icon.err"; then got=ok; else got=fails; fi
    [ "$got" = "$expect" ] || { cat "$work/icon.err" >&2; fail "emoji font $file ($family), PATH=$path: the icon $got"; }
    [ -z "$message" ] || grep -qF "$message" "$work/icon.err" || { cat "$work/icon.err" >&2; fail "no '$message' in the error"; }
    case $path in "$work/fc"*) grep -q 'Noto Color Emoji' "$work/fc/asked" || fail "fontconfig was not asked for the emoji font" ;; esac
done <<CASES
NotoColorEmoji.ttf|Noto Color Emoji|$work/fc:/usr/bin:/bin|ok|
broken.ttf|Noto Color Emoji|$work/fc:/usr/bin:/bin|fails|$work/fonts/broken.ttf
broken.ttf|DejaVu Sans|$work/fc:/usr/bin:/bin|ok|
NotoColorEmoji.ttf|Noto Color Emoji|/nonexistent|ok|
CASES
echo "ok"
