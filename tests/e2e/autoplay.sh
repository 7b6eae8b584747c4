#!/usr/bin/env bash
# The bot plays rooms to their end: room 1 for several seeds as a new player (with the tutorial)
# and as a returning one, and every other room that has its picture for two seeds.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # room seed new|back
  local dir="$work/$1-$2-$3"
  mkdir -p "$dir"
  [[ $3 == back ]] && echo '{"TUTORIAL": 1}' > "$dir/settings.json"
  ./build/chores --headless --autoplay --room "$1" --seed "$2" --data-dir "$dir" | grep '^room'
}
for seed in 1 2 3 4 5; do
  play 1 "$seed" new
  play 1 "$seed" back
done
for room in 2 3 4 5 6 7 8; do
  [[ -f assets/BGCompressed/Room$room.svg ]] || continue
  for seed in 1 2; do play "$room" "$seed" back; done
done
# A new player from room 1 to the last room in one run.
./build/chores --headless --autoplay --seed 9 --data-dir "$work/all" | grep '^room'
