#!/usr/bin/env bash
# The monkey plays a few thousand random events for a new player, a returning one, and one back
# the day after on a sixth launch (the daily reward and the rate prompt); any stuck screen or
# counter out of range ends the run with the seed, the event and the rule. Between them the runs
# must reach every screen and popup listed in `must_reach`; the last line says how often each
# was reached. CHORES_BUILD picks the build folder (build), MONKEY_EVENTS the events per run
# (3000).
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build=${CHORES_BUILD:-build}
events=${MONKEY_EVENTS:-3000}
must_reach=(Home Map "Room 1" "Room 2" PopUpPause PopUpLevelCompleted PopUpWatchVideoForTime
  PopUpLevelFailed DailyReward PopUpRate PopUpParentalGate PopUpGrownUps)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # seed new|back|next-day
  local dir="$work/$1-$2" out
  mkdir -p "$dir"
  case $2 in
    back) echo '{"TUTORIAL": 1}' >"$dir/settings.json" ;;
    next-day)
      cat >"$dir/settings.json" <<JSON
{"TUTORIAL": 1, "LastLevel": 2, "LevelReward": 2, "appStartedNumber": 5,
 "VremeQuit": "$(date -d yesterday '+%m/%d/%Y %H:%M:%S')"}
JSON
      ;;
  esac
  out=$("$build/chores" --headless --monkey "$events" --seed "$1" --data-dir "$dir" |
    grep '^monkey: ') || true
  echo "$2 player (seed $1):"
  sed 's/^/  /' <<<"$out"
  grep '^monkey: seen ' <<<"$out" >>"$work/seen" || true
  [[ $(tail -n 1 <<<"$out") == "monkey: $events events, 0 violations" ]]
}
run 1 new
run 2 new
run 3 back
run 4 next-day

python3 - "$work/seen" "${must_reach[@]}" <<'PY'
import collections, sys
seen, must = sys.argv[1], sys.argv[2:]
total = collections.Counter()
for line in open(seen, encoding="utf-8"):
    for entry in line.removeprefix("monkey: seen ").strip().split(", "):
        name, _, times = entry.rpartition(" ")
        total[name] += int(times)
missing = [m for m in must if not total[m]]
if missing:
    print(f"monkey: the runs never reached {', '.join(missing)}", file=sys.stderr)
print("monkey: reached " + ", ".join(f"{n} {total[n]}" for n in sorted(total)))
sys.exit(1 if missing else 0)
PY
