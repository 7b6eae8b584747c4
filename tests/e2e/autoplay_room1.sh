#!/usr/bin/env bash
# The bot plays room 1 to its end for several seeds, with the tutorial (a new player) and without
# it (a returning one).
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in 1 2 3 4 5; do
  ./build/chores --headless --autoplay --room 1 --seed "$seed" --data-dir "$work/new-$seed" | grep '^room'
  mkdir -p "$work/back-$seed"
  echo '{"TUTORIAL": 1}' > "$work/back-$seed/settings.json"
  ./build/chores --headless --autoplay --room 1 --seed "$seed" --data-dir "$work/back-$seed" | grep '^room'
done
