#!/usr/bin/env bash
# The bot plays as a child would, at each screen shape: every room on its own as a returning
# player, and a new player (with the tutorial) from room 1 through every Next button to the last
# room; then every room again with easy moves, a tap on a thing and a tap on its place. A room
# counts only when its end popup opened, the next room unlocked and Next led there. A size with
# "@DPI" is a phone of that density, where the room zooms and the bot pans.
set -uo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
sizes=(1440x1080 1920x1080 2400x1080 2400x1080@440 800x480@233)
mapfile -t rooms < <(scripts/rooms.sh)
((${#rooms[@]})) || { echo "autoplay: no room tables found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
play() {  # size[@dpi] seed new|back [room]
  local size=${1%@*} dpi=()
  [[ $1 == *@* ]] && dpi=(--dpi "${1#*@}")
  local dir="$work/$1-$2-$3-${4:-all}"
  mkdir -p "$dir"
  case $3 in
    back) echo '{"TUTORIAL": 1}' >"$dir/settings.json" ;;
    easy) echo '{"TUTORIAL": 1, "EasyMoves": 1}' >"$dir/settings.json" ;;
    easy-new) echo '{"EasyMoves": 1}' >"$dir/settings.json" ;;
  esac
  local out
  out=$(./build/chores --headless --autoplay --window "$size" "${dpi[@]}" --seed "$2" \
    --data-dir "$dir" ${4:+--room "$4"} 2>&1)
  local code=$?
  grep '^room [0-9]' <<<"$out" | sed "s/^/$1 /"
  if ((code != 0)); then
    echo "$1: the bot stopped (exit $code)${4:+ in room $4}" >&2
    failed=1
  fi
}
for size in "${sizes[@]}"; do
  play "$size" 9 new
  for room in "${rooms[@]}"; do play "$size" 1 back "$room"; done
done
# More first rooms at 16:9, where the tutorial and the random start places vary most.
for seed in 2 3 4; do play 1920x1080 "$seed" new; done
# With easy moves (the grown-ups' setting): every room by taps alone, and a new player's run.
for room in "${rooms[@]}"; do play 1920x1080 1 easy "$room"; done
play 2400x1080 9 easy-new
exit $failed
