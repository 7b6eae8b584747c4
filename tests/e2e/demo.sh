#!/usr/bin/env bash
# The engine's demonstration runs headless to its self-played popup and leaves a picture.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
./build/chores --headless --demo --seconds 6.5 --screenshot "$work/demo.png" --data-dir "$work/data"
test -s "$work/demo.png"
