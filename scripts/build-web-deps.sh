#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with emscripten:
# SDL2, FreeType, SDL2_ttf (no HarfBuzz), SDL2_image (its built-in SVG loader only) and
# SDL2_mixer (no codec beyond WAVE), as static libraries in one prefix, beside the
# nlohmann-json and CLI11 headers copied from their Debian packages. The prefix lives
# outside the clone, named after a hash of the package versions, so every clone on the
# machine shares it and a changed version builds a new one.
#
#   scripts/build-web-deps.sh           builds the prefix when it is missing
#   scripts/build-web-deps.sh --print   builds nothing
# Either way the last line on stdout is the prefix; progress goes to stderr. The cache is
# SIDESTRIKE_WEB_DEPS_CACHE when set, else $XDG_CACHE_HOME or ~/.cache, /sidestrike/web-deps.
# Needs what scripts/install-web-tools.sh installs (emscripten, cmake, the deb-src entry).
set -euo pipefail

# Bump when a build option below changes, so caches built the old way are not reused.
recipe=1
source_packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
header_packages=(nlohmann-json3-dev libcli11-dev)

home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache="${SIDESTRIKE_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/sidestrike/web-deps}"
jobs="${JOBS:-$(nproc)}"

say() { echo "web-deps: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# The version `apt-get source` would fetch, read from the name of its .dsc file.
source_version() {
  apt-get source --print-uris --only-source "$1" 2>/dev/null |
    sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}

installed_version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

manifest="recipe $recipe"
emscripten_version="$(installed_version emscripten)"
[ -n "$emscripten_version" ] || fail "emscripten is not installed (scripts/install-web-tools.sh installs it)"
manifest+=$'\n'"emscripten $emscripten_version"
declare -A versions
for p in "${source_packages[@]}"; do
  versions[$p]="$(source_version "$p")"
  [ -n "${versions[$p]}" ] ||
    fail "apt finds no source package $p: is the deb-src entry there? (scripts/install-web-tools.sh adds it)"
  manifest+=$'\n'"$p ${versions[$p]}"
done
for p in "${header_packages[@]}"; do
  v="$(installed_version "$p")"
  [ -n "$v" ] || fail "$p is not installed (scripts/install-web-tools.sh installs it)"
  manifest+=$'\n'"$p $v"
done
key="$(printf '%s\n' "$manifest" | sha256sum | cut -c1-16)"
prefix="$cache/$key"

if [ "${1:-}" = "--print" ] || [ -f "$prefix/versions.txt" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# Two builds started at once (two clones, or make -j) build once: the second waits here.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/versions.txt" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "$cache/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
staging="$work/prefix"
logs="$cache/logs"
rm -rf "$logs"
mkdir -p "$logs" "$work/src"

say "building into $prefix (logs in $logs)"
started=$SECONDS

say "fetching the source packages"
(cd "$work/src" && apt-get source -q --only-source "${source_packages[@]}") >"$logs/fetch.log" 2>&1 ||
  fail "apt-get source failed; see $logs/fetch.log"

# The unpacked tree of a source package: <name>-<upstream version>.
source_dir() {
  local upstream="${versions[$1]#*:}"
  echo "$work/src/$1-${upstream%-*}"
}

build() {
  local pkg="$1"
  shift
  local dir
  dir="$(source_dir "$pkg")"
  [ -f "$dir/CMakeLists.txt" ] || fail "no CMakeLists.txt in $dir"
  local t=$SECONDS
  {
    emcmake cmake -S "$dir" -B "$work/build/$pkg" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$staging" \
      -DCMAKE_FIND_ROOT_PATH="$staging" \
      -DBUILD_SHARED_LIBS=OFF \
      "$@" &&
      cmake --build "$work/build/$pkg" -j "$jobs" &&
      cmake --install "$work/build/$pkg"
  } >"$logs/$pkg.log" 2>&1 || {
    tail -n 30 "$logs/$pkg.log" >&2
    fail "building $pkg ${versions[$pkg]} failed; see $logs/$pkg.log"
  }
  say "$pkg ${versions[$pkg]}: $((SECONDS - t)) s"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# SVG is rasterised by the nanosvg copy inside SDL2_image. The stb backend stays on: with
# PNG loading off it only brings the miniz writer behind IMG_SavePNG, no outside library.
image_formats=(-DSDL2IMAGE_SVG=ON)
for f in AVIF BMP GIF JPG JXL LBM PCX PNG PNM QOI TGA TIF WEBP XCF XPM XV; do
  image_formats+=("-DSDL2IMAGE_$f=OFF")
done
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON "${image_formats[@]}"

# The game plays PCM it synthesises itself, so no decoder beyond the built-in WAVE one.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# Header-only libraries: their headers and CMake files, copied so the browser build never
# searches the host's /usr/include. The CMake files find their headers relative to
# themselves, so they work from the copy.
mkdir -p "$staging/include" "$staging/share/cmake"
cp -r /usr/include/nlohmann /usr/include/CLI "$staging/include/"
cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$staging/share/cmake/"

printf '%s\n' "$manifest" >"$staging/versions.txt"
mv "$staging" "$prefix"
say "done in $((SECONDS - started)) s"
echo "$prefix"
