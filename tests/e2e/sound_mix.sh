#!/usr/bin/env bash
# The sound as a child's play makes it: the bot plays room 1 at about 12 tasks a minute in real
# time while SDL's disk audio driver records the mix, and the game's own meter checks it: the
# whole room -18 to -20 LUFS integrated, its true peak at most -1 dBTP.
set -uo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Relaxed play: the room never runs out of time however slowly it is played.
echo '{"TUTORIAL": 1, "RelaxedPlay": 1}' >"$work/settings.json"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" \
  ./build/chores --autoplay --child-pace --room 1 --window 1280x720 --data-dir "$work" \
  >"$work/out.txt" 2>&1
code=$?
grep '^room [0-9]' "$work/out.txt"
if ((code != 0)); then
  echo "sound_mix: the game stopped (exit $code)" >&2
  tail -n 5 "$work/out.txt" >&2
  exit 1
fi
figures=$(./build/chores_meter "$work/mix.raw") || exit 1
echo "$figures"
awk '
  $1 == "integrated_lufs" && ($2 < -20 || $2 > -18) { print "integrated " $2 " LUFS, not -18 to -20"; bad = 1 }
  $1 == "true_peak_dbtp" && $2 > -1 { print "true peak " $2 " dBTP, over -1"; bad = 1 }
  END { exit bad }' <<<"$figures" >&2 || exit 1
echo "sound_mix: the room at a child's pace is in its figures"
