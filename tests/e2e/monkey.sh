#!/usr/bin/env bash
# The monkey plays a few thousand random events for a new and a returning player; any stuck
# screen or counter out of range ends the run with the seed, the event and the rule.
# CHORES_BUILD picks the build folder (build), MONKEY_EVENTS the events per run (3000).
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build=${CHORES_BUILD:-build}
events=${MONKEY_EVENTS:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # seed new|back
  local dir="$work/$1-$2"
  mkdir -p "$dir"
  [[ $2 == back ]] && echo '{"TUTORIAL": 1}' > "$dir/settings.json"
  local last
  last=$("$build/chores" --headless --monkey "$events" --seed "$1" --data-dir "$dir" | tail -n 1) || true
  echo "$2 player, $last"
  [[ $last == "monkey: $events events, 0 violations" ]]
}
run 1 new
run 2 new
run 3 back
