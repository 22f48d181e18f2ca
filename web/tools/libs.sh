#!/usr/bin/env bash
# Builds the libraries of the window front end for wasm from Debian's source
# packages, once: static, no threads, only what the game uses, -Os. Each
# library is kept under OUT/libs with a stamp named by its Debian version and
# its recipe here, so a new version or a changed recipe rebuilds it and
# nothing else is fetched or built again.
#   libs.sh OUT JOBS
set -euo pipefail
out=$1
jobs=${2:-8}
prefix=$out/libs
srcdir=$out/src
mkdir -p "$prefix/stamps" "$srcdir" "$out/libs-build"

# source package, the binary package whose version keys the cache
packages=(
  "zlib zlib1g-dev"
  "libpng1.6 libpng-dev"
  "freetype libfreetype-dev"
  "harfbuzz libharfbuzz-dev"
  "libsdl2 libsdl2-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
)

# Each binary package's candidate version, without a binary rebuild's suffix,
# from one apt-cache call.
declare -A candidate
bins=()
for entry in "${packages[@]}"; do read -r _ bin <<<"$entry"; bins+=("$bin"); done
while read -r bin v; do candidate[$bin]=${v%+b[0-9]*}; done < <(apt-cache policy "${bins[@]}" |
  awk '/^[^ ].*:$/ {name = substr($0, 1, length($0) - 1)} /Candidate:/ {print name, $2}')

# The source of a package, fetched through a deb-src list that lives in a
# temporary folder for this call only: the machine's own lists stay as they are.
fetch_sources() {
  local need=() src
  for src in "$@"; do [ -d "$srcdir/${src}_${version[$src]#*:}" ] || need+=("$src"); done
  [ ${#need[@]} -eq 0 ] && return 0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  # One folder of sources per stanza too: a mirror that lists a version but
  # lacks its files (it happens with security updates) is then skipped.
  mkdir -p "$tmp/parts"
  : >"$tmp/empty.list"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$tmp/parts/$(basename "$f")"
    awk -v dir="$tmp/one" -v base="$n" 'BEGIN {RS=""; ORS="\n\n"} {d = dir "-" base "-" NR; system("mkdir -p " d); print > (d "/s.sources")}' \
      "$tmp/parts/$(basename "$f")"
    n=$((n + 1))
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$tmp/parts/main.list"
  fi
  apt_in() { local parts=$1; shift; apt-get -o Dir::Etc::sourcelist="$tmp/empty.list" -o Dir::Etc::sourceparts="$parts" \
    -o APT::Get::List-Cleanup=0 "$@"; }
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o Dir::Etc::sourcelist="$tmp/empty.list" -o Dir::Etc::sourceparts="$tmp/parts" \
    -o APT::Get::List-Cleanup=0 update -qq
  for src in "${need[@]}"; do
    # The installed version's source, or else the newest that a mirror serves.
    local parts want got=""
    for want in "$src=${version[$src]}" "$src"; do
      for parts in "$tmp/parts" "$tmp"/one-*; do
        rm -rf "$tmp/get" && mkdir -p "$tmp/get"
        if (cd "$tmp/get" && apt_in "$parts" source -qq "$want" >/dev/null 2>"$tmp/err"); then got=1; break 2; fi
      done
    done
    [ -n "$got" ] || { cat "$tmp/err" >&2; echo "libs: cannot fetch the source of $src" >&2; exit 1; }
    [ "$want" = "$src" ] && echo "libs: $src ${version[$src]} has no source on the mirrors; built from $(basename "$tmp"/get/*.dsc .dsc)" >&2
    local dir
    dir=$(find "$tmp/get" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$dir" ] || { echo "libs: apt-get source $src unpacked nothing" >&2; exit 1; }
    mv "$dir" "$srcdir/${src}_${version[$src]#*:}"
  done
  rm -rf "$tmp"
  trap - EXIT
}

export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
flags="-Os"
cmake_common=(-DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags")

cmake_build() { # name, source dir, cmake options...
  local name=$1 s=$2
  shift 2
  local b=$out/libs-build/$name
  rm -rf "$b"
  emcmake cmake -S "$s" -B "$b" "${cmake_common[@]}" "$@" >"$b.log" 2>&1 ||
    { tail -n 30 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; exit 1; }
}

build_zlib() { # its CMake build fails on Debian's source; its own configure works
  local s=$1 b=$out/libs-build/zlib
  rm -rf "$b" && cp -a "$s" "$b"
  (cd "$b" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) >"$b.log" 2>&1
  [ -f "$prefix/lib/libz.a" ] || { tail -n 30 "$b.log" >&2; exit 1; }
}

build_libpng1_6() {
  cmake_build libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix"
}

build_freetype() { # PNG for the colour emoji bitmaps; nothing else optional
  # The game's fonts are hinted TrueType (DejaVu) and CBDT bitmaps (Noto
  # Color Emoji), drawn anti-aliased: the TrueType driver, its sfnt tables
  # and the smooth renderer are the only modules, and the options for other
  # formats, variations, glyph names, SVG and COLR glyphs are off. The
  # bytecode hinter stays, so the text is drawn as on the desktop.
  local s=$out/libs-build/freetype-src
  rm -rf "$s" && cp -a "$1" "$s"
  cat >"$s/include/freetype/config/ftmodule.h" <<'EOF2'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF2
  local off
  for off in FT_CONFIG_OPTION_ENVIRONMENT_PROPERTIES FT_CONFIG_OPTION_SUBPIXEL_RENDERING \
    FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
    FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL \
    FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES \
    TT_CONFIG_CMAP_FORMAT_0 TT_CONFIG_CMAP_FORMAT_2 TT_CONFIG_CMAP_FORMAT_6 TT_CONFIG_CMAP_FORMAT_8 \
    TT_CONFIG_CMAP_FORMAT_10 TT_CONFIG_CMAP_FORMAT_13 TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
    sed -i "s/^#define $off\b.*/\/* #undef $off *\//" "$s/include/freetype/config/ftoption.h"
  done
  cmake_build freetype "$s" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DZLIB_ROOT="$prefix"
}

build_harfbuzz() { # one translation unit, on FreeType, without the subsetter or optional APIs
  # HB_TINY: also without Apple's AAT tables and the legacy kern table (the
  # game's fonts shape with GSUB and GPOS), and without assertions. The game
  # draws Latin text and emoji, which take the default shaper: the shapers of
  # other scripts (Arabic, Indic, Thai, Hangul, ...) are left out.
  local s=$out/libs-build/harfbuzz-src b=$out/libs-build/harfbuzz
  rm -rf "$b" "$s" && mkdir -p "$b" "$s" && cp -a "$1/src" "$s/"
  sed -i '/^hb_ot_shaper_categorize (/,/^{/ s/^{$/{ return \&_hb_ot_shaper_default;/' "$s/src/hb-ot-shaper.hh"
  grep -q '^{ return &_hb_ot_shaper_default;' "$s/src/hb-ot-shaper.hh" ||
    { echo "libs: harfbuzz's shaper choice not found" >&2; exit 1; }
  # The names its (disabled) tracing passes around are the short ones: the
  # long C++ signatures would stay in the data.
  sed -i 's/^#define HB_FUNC __PRETTY_FUNCTION__$/#define HB_FUNC __func__/' "$s/src/hb.hh"
  grep -q '^#define HB_FUNC __func__$' "$s/src/hb.hh" || { echo "libs: harfbuzz's HB_FUNC not found" >&2; exit 1; }
  (em++ -Os -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_TINY \
    -I"$prefix/include/freetype2" -c "$s/src/harfbuzz.cc" -o "$b/harfbuzz.o" &&
    emar rcs "$b/libharfbuzz.a" "$b/harfbuzz.o") >"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; exit 1; }
  mkdir -p "$prefix/include/harfbuzz" "$prefix/lib/pkgconfig"
  cp "$s"/src/hb.h "$s"/src/hb-*.h "$prefix/include/harfbuzz/"
  rm -f "$prefix"/include/harfbuzz/hb-*.hh
  cp "$b/libharfbuzz.a" "$prefix/lib/"
  cat >"$prefix/lib/pkgconfig/harfbuzz.pc" <<EOF
prefix=$prefix
Name: harfbuzz
Description: HarfBuzz text shaping (wasm, FreeType)
Version: ${version[harfbuzz]%%+*}
Requires: freetype2
Libs: -L\${prefix}/lib -lharfbuzz
Cflags: -I\${prefix}/include/harfbuzz
EOF
}

build_libsdl2() { # video, render, events, timers, audio; no threads
  # No YUV textures or RLE surfaces (the game makes neither), no disk audio.
  cmake_build sdl2 "$1" -DCMAKE_C_FLAGS="$flags -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0" -DSDL_DISKAUDIO=OFF \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=ON -DSDL_MISC=ON
}

build_libsdl2_ttf() {
  cmake_build sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_libsdl2_image() { # PNG only: the driver's screenshots
  cmake_build sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_libsdl2_mixer() { # WAV only: the game's sounds are WAV files
  cmake_build sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# A library's stamp: its Debian version and its recipe, so a changed recipe
# rebuilds that library alone.
stamp_of() { # source package
  local recipe
  recipe=$( { echo "$flags"; declare -f "build_${1//[-.]/_}"; } | sha1sum | cut -c1-10)
  echo "${1}_${version[$1]#*:}_$recipe"
}

declare -A version
todo=()
for entry in "${packages[@]}"; do
  read -r src bin <<<"$entry"
  v=${candidate[$bin]:-}
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "libs: no Debian version known for $bin (run apt-get update)" >&2; exit 1; }
  version[$src]=$v
  [ -f "$prefix/stamps/$(stamp_of "$src")" ] || todo+=("$src")
done
[ ${#todo[@]} -eq 0 ] && exit 0

fetch_sources "${todo[@]}"

for entry in "${packages[@]}"; do
  read -r src _ <<<"$entry"
  v=${version[$src]#*:}
  stamp=$prefix/stamps/$(stamp_of "$src")
  [ -f "$stamp" ] && continue
  start=$(date +%s)
  echo "libs: building $src $v for wasm" >&2
  "build_${src//[-.]/_}" "$srcdir/${src}_$v"
  rm -f "$prefix/stamps/${src}_"*
  echo "$(($(date +%s) - start)) s" >"$stamp"
  echo "libs: $src took $(cat "$stamp")" >&2
done
