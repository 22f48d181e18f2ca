#!/usr/bin/env bash
# Builds the probe into OUT as a complete page: the web shell, the cut fonts
# in the preloaded files, the service worker with the build's file list.
#   build.sh OUT  (the libraries from scripts/web --libs in build-web/libs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=$1
libs=$root/build-web/libs
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
rm -rf "$out" && mkdir -p "$out/page" "$out/fonts"
/usr/bin/python3 "$root/web/tools/fonts.py" "$out/fonts" "$root/content" "$root/src" >/dev/null 2>&1
fonts=/usr/share/fonts/truetype
em++ -std=c++20 -Os -I"$libs/include" -I"$libs/include/SDL2" "$here/probe.cpp" -o "$out/page/terka.js" \
  "$libs/lib/libSDL2_ttf.a" "$libs/lib/libSDL2_image.a" "$libs/lib/libSDL2_mixer.a" \
  "$libs/lib/libharfbuzz.a" "$libs/lib/libfreetype.a" "$libs/lib/libpng16.a" "$libs/lib/libz.a" \
  "$libs/lib/libSDL2.a" \
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTerka -sENVIRONMENT=web \
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_terka_script -sEXPORTED_RUNTIME_METHODS=ccall \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 --pre-js "$here/pre.js" \
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='[$autoResumeAudioContext,$dynCall]' \
  --preload-file "$out/fonts/DejaVuSans-Bold.ttf@$fonts/dejavu/DejaVuSans-Bold.ttf" \
  --preload-file "$out/fonts/NotoColorEmoji.ttf@$fonts/noto/NotoColorEmoji.ttf"
cp "$root/web/index.html" "$root/web/shell.js" "$root/web/loading.js" "$root/web/ads.js" "$root/web/manifest.webmanifest" "$out/page/"
python3 "$here/icons.py" "$out/page"
python3 "$root/web/tools/finish.py" "$out/page" "$root/web/sw.js"
