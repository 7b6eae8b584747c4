#!/usr/bin/env bash
# The program installs like a Linux program and, moved elsewhere with its prefix, still finds its
# data beside itself: the installed copy plays room 1 to the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install build --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/moved"  # nothing may point back at the install's first place
p=$work/moved
id=io.github.chores_game.Chores

for f in bin/chores share/chores/Scenes share/chores/Sounds share/chores/Emoji \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png; do
  [[ -e "$p/$f" ]] || { echo "install: $f is missing" >&2; exit 1; }
done
desktop-file-validate "$p/share/applications/$id.desktop"
grep -qx "Exec=chores" "$p/share/applications/$id.desktop"
grep -qx "Icon=$id" "$p/share/applications/$id.desktop"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >/dev/null
file "$p/share/icons/hicolor/256x256/apps/$id.png" | grep -q "256 x 256"

# Only debugging information may name the build's folders.
objcopy --strip-debug "$p/bin/chores" "$work/plain"
if strings "$work/plain" | grep -qF "$PWD"; then
  echo "install: the program has the source folder compiled in" >&2
  exit 1
fi

(cd "$work" && "$p/bin/chores" --headless --autoplay --room 1 --seed 3 --data-dir "$work/data") |
  tee "$work/out.txt"
grep -q "^room 1: .* tasks" "$work/out.txt"
