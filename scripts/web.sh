#!/usr/bin/env bash
# Builds the browser version into build-web/: a static site (index.html, chores.js, chores.wasm,
# chores.data, a service worker, a manifest and icons) to serve as it is. The libraries are built
# once and kept in the user's cache folder (scripts/web-libs.sh); the game builds in build-web/work.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
site=$PWD/build-web
work=$site/work
jobs=$(scripts/jobs.sh 1000)

# The emoji pictures, sounds and the icon's rasteriser are made by the desktop build's host tools.
if [[ ! -f build/CMakeCache.txt ]]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${generator[@]}"
fi
cmake --build build --target chores_assets chores_sounds chores_svg2png --parallel "$jobs"

prefix=$(JOBS=$jobs scripts/web-libs.sh)

emcmake cmake -S . -B "$work/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" \
  "-DCHORES_DESKTOP_GENERATED=$PWD/build/generated" >/dev/null
cmake --build "$work/game" --target chores --parallel "$jobs"

for f in chores.js chores.wasm chores.data; do cp "$work/game/$f" "$site/$f"; done
page=(cover.js audio.js storage.js tabs.js start.js)
cp web/index.html web/manifest.webmanifest "${page[@]/#/web/}" "$site/"
sed "s/@ROOM_COUNT@/$(scripts/rooms.sh | wc -l)/" web/start.js >"$site/start.js"
cp packaging/chores.svg "$site/icon.svg"
for size in 192 512; do
  build/chores_svg2png packaging/chores.svg "$site/icon-$size.png" "$size" "$size"
done
# Home screens that cut their own shape want the sky in every corner.
build/chores_svg2png packaging/chores-full.svg "$site/icon-maskable-512.png" 512 512
build/chores_svg2png packaging/chores-full.svg "$site/apple-touch-icon.png" 180 180
# The service worker keeps these files together, in a cache named after what they hold, so a new
# build replaces the old one whole.
files=(index.html chores.js chores.wasm chores.data manifest.webmanifest "${page[@]}"
  icon.svg icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
version=$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'%s', " "${files[@]}")
sed -e "s/@VERSION@/$version/" -e "s/'@FILES@'/${list%, }/" web/sw.js >"$site/sw.js"
echo "web: site ready in build-web/ ($(du -ch "$site"/chores.{js,wasm,data} | tail -n1 | cut -f1) of game)"
