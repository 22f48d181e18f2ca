#!/usr/bin/env bash
# Builds the libraries of the window front end for wasm from Debian's source
# packages, once: static, no threads, only what the game uses, -Os. Each
# library is kept under OUT/libs with a stamp named by its Debian version, so a
# new version rebuilds it and nothing else is fetched or built again.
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

declare -A version
todo=()
for entry in "${packages[@]}"; do
  read -r src bin <<<"$entry"
  v=${candidate[$bin]:-}
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "libs: no Debian version known for $bin (run apt-get update)" >&2; exit 1; }
  version[$src]=$v
  [ -f "$prefix/stamps/${src}_${v#*:}" ] || todo+=("$src")
done
[ ${#todo[@]} -eq 0 ] && exit 0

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

fetch_sources "${todo[@]}"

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
  cmake_build freetype "$1" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DZLIB_ROOT="$prefix"
}

build_harfbuzz() { # one translation unit, on FreeType, without the subsetter or optional APIs
  local s=$1 b=$out/libs-build/harfbuzz
  rm -rf "$b" && mkdir -p "$b"
  (em++ -Os -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -DHB_LEAN \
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
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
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

for entry in "${packages[@]}"; do
  read -r src _ <<<"$entry"
  v=${version[$src]#*:}
  stamp=$prefix/stamps/${src}_$v
  [ -f "$stamp" ] && continue
  start=$(date +%s)
  echo "libs: building $src $v for wasm" >&2
  "build_${src//[-.]/_}" "$srcdir/${src}_$v"
  rm -f "$prefix/stamps/${src}_"*
  echo "$(($(date +%s) - start)) s" >"$stamp"
  echo "libs: $src took $(cat "$stamp")" >&2
done
