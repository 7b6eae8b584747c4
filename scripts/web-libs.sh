#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer for the browser, from Debian's own
# source packages, into one static prefix, and prints the prefix's path. The prefix lives in the
# user's cache folder ($XDG_CACHE_HOME, else ~/.cache: chores/web-libs/KEY), keyed by the
# libraries' versions and options and by emscripten's version, so every clone shares one build
# and a new key builds anew (SDL2's configure alone takes minutes under emcc). Messages go to
# standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(scripts/jobs.sh 1000)

# The source packages, in build order, with the versions the desktop build links.
libs=(libsdl2:2.26.5 freetype:2.12.1 libsdl2-ttf:2.20.1 libsdl2-image:2.6.3 libsdl2-mixer:2.6.2)

options_of() {
  case $1 in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-image) echo -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON \
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
      -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libsdl2-mixer) echo -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON ;;
  esac
}

key=$({
  printf '%s\n' "${libs[@]}"
  for entry in "${libs[@]}"; do options_of "${entry%%:*}"; done
  emcc --version | head -n 1
} | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/chores/web-libs
work=$cache/$key
prefix=$work/prefix
apt_dir=$cache/apt
src_dir=$cache/src
mkdir -p "$cache"
# Two clones building the same key at once would build over each other: one waits.
exec 4>"$cache/lock"
flock 4

apt_private() {
  apt-get -q -o APT::Sandbox::User=root -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}

# Source packages come from the system's own Debian mirror and key, through a private apt
# configuration, so the system's sources stay as they are.
fetch_sources() {
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
  local system=/etc/apt/sources.list.d/debian.sources
  local uri key
  uri=$(awk '/^URIs:/ {print $2; exit}' "$system" 2>/dev/null || true)
  key=$(awk '/^Signed-By:/ {print $2; exit}' "$system" 2>/dev/null || true)
  cat >"$apt_dir/sources/web-src.sources" <<EOF
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: ${key:-/usr/share/keyrings/debian-archive-keyring.gpg}
EOF
  apt_private update >/dev/null
}

source_tree() {  # package version -> unpacked source folder
  local pkg=$1 version=$2 dir
  dir=$(find "$src_dir" -maxdepth 1 -type d -name "$pkg-$version*" | head -n1)
  if [[ -z "$dir" ]]; then
    [[ -d "$apt_dir/lists/partial" ]] || fetch_sources
    (cd "$src_dir" && apt_private source --download-only "$pkg=$version*" >/dev/null 2>&1 ||
      apt_private source --download-only "$pkg" >/dev/null)
    local dsc
    dsc=$(ls "$src_dir"/"${pkg}"_*.dsc | head -n1)
    (cd "$src_dir" && dpkg-source --no-check -x "$dsc" >/dev/null)
    dir=$(find "$src_dir" -maxdepth 1 -type d -name "$pkg-$version*" | head -n1)
  fi
  [[ -n "$dir" ]] || { echo "web-libs: no source of $pkg $version" >&2; exit 1; }
  echo "$dir"
}

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix"
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")
mkdir -p "$src_dir" "$prefix/include" "$prefix/share/cmake"
for entry in "${libs[@]}"; do
  pkg=${entry%%:*} version=${entry#*:}
  stamp=$prefix/.built-$pkg-$version
  [[ -f "$stamp" ]] && continue
  tree=$(source_tree "$pkg" "$version")
  echo "web-libs: building $pkg $version"
  # shellcheck disable=SC2046
  emcmake cmake -S "$tree" -B "$work/obj/$pkg" "${common[@]}" $(options_of "$pkg") \
    >"$work/obj-$pkg.log" 2>&1 || { tail -n 30 "$work/obj-$pkg.log" >&2; exit 1; }
  emmake make -C "$work/obj/$pkg" -j"$jobs" install >>"$work/obj-$pkg.log" 2>&1 ||
    { tail -n 30 "$work/obj-$pkg.log" >&2; exit 1; }
  touch "$stamp"
  rm -rf "$work/obj/$pkg"
done
# The JSON library is headers only: the system's copy serves the browser build too.
if [[ ! -d "$prefix/include/nlohmann" ]]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
echo "web-libs: libraries ready in $prefix"
echo "$prefix" >&3
