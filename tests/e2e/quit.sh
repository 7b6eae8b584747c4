#!/usr/bin/env bash
# Every run mode in a window ends on a quit request: SIGTERM to the bot, a scenario that lets it
# finish a room and the monkey, each under a virtual display, ends the process within 2 s.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${CHORES_BUILD:-build}
command -v xvfb-run > /dev/null || { echo "quit: no xvfb-run, skipped"; exit 0; }
export SDL_AUDIODRIVER=dummy
# A real window under the virtual display, not the dummy driver test.sh exports for the others.
unset SDL_VIDEODRIVER
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'room 1\nfinish\n' > "$work/finish.txt"

run_and_stop() {  # name, flags...
  local name=$1
  shift
  xvfb-run -a "$build/chores" --window 960x540 --data-dir "$work/$name" "$@" > "$work/$name.txt" 2>&1 &
  local runner=$!
  # The game itself, not the xvfb-run around it; a busy machine may take a while to start both.
  local game=""
  for _ in $(seq 150); do
    game=$(pgrep -f -- "^$build/chores .*--data-dir $work/$name " | head -1 || true)
    [[ -n $game ]] && break
    sleep 0.1
  done
  # Well into its run, past start-up.
  [[ -n $game ]] && sleep 3
  if [[ -z $game ]] || ! kill -0 "$game" 2> /dev/null; then
    echo "quit: $name was not running when it was to be stopped" >&2
    cat "$work/$name.txt" >&2
    exit 1
  fi
  kill -TERM "$game"
  for _ in $(seq 20); do
    kill -0 "$game" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2> /dev/null; then
    kill -KILL "$game"
    echo "quit: $name still ran 2 s after SIGTERM" >&2
    exit 1
  fi
  wait "$runner" || true
}

run_and_stop autoplay --autoplay --room 8
run_and_stop scenario --scenario "$work/finish.txt"
run_and_stop monkey --monkey 100000000
echo "quit: the bot, a scenario and the monkey in a window each ended on SIGTERM"
