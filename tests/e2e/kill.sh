#!/usr/bin/env bash
# Kills the game with SIGKILL while it saves (the sound switch toggled without end on the home
# screen), KILLS times (10): each kill at a random moment once the saves have begun, as soon as
# one is under way. After each kill the store is valid JSON, keeps its keys, and the game starts
# from it without setting it aside as corrupt. Ends with "kill: N kills, L live, S in the middle
# of a save"; fewer than 90% of the kills on a live game, or fewer than a third in the middle of
# a save, fail the run, as such a run proves little. KILL_JOBS games (by default as many as
# scripts/jobs.sh allows for 300 MB each, at most 4) are killed side by side; CHORES_BUILD picks
# the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build=${CHORES_BUILD:-build}
kills=${KILLS:-10}
jobs=${KILL_JOBS:-$(scripts/jobs.sh 300)}
((jobs > kills)) && jobs=$kills
((jobs > 4)) && jobs=4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_store() {  # store, kill name
  python3 - "$1" "$2" <<'PY'
import json, sys
path, n = sys.argv[1], sys.argv[2]
try:
    with open(path, encoding="utf-8") as f:
        store = json.load(f)
except Exception as e:
    sys.exit(f"kill {n}: the store is not valid JSON: {e}")
missing = [k for k in ("LastLevel", "SoundOn", "TUTORIAL", "appStartedNumber") if k not in store]
if missing:
    sys.exit(f"kill {n}: the store lost {', '.join(missing)}")
PY
}

# One game after another on a data folder of its own; writes "live cut" to its tally.
kill_games() {  # worker number, kills
  local data=$work/data-$1 tally=$work/tally-$1
  local store=$data/settings.json
  local live=0 cut=0 last moved status n pid i
  mkdir -p "$data"
  # Rated already: the rate prompt, which comes every sixth launch, would cover the switch.
  echo '{"LastLevel": 3, "SoundOn": 1, "TUTORIAL": 1, "appStartedNumber": 2, "alreadyRated": 1}' >"$store"
  last=$(grep -o '"SoundOn": [01]' "$store")
  for n in $(seq "$2"); do
    # Taps come for as long as the game takes them, so the game is still playing when it dies.
    { echo "wait 1.5" && yes "tap Canvas/TopBar/BtnSound"; } 2>/dev/null |
      "$build/chores" --headless --scenario /dev/stdin --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    # Past start-up, which saves too: the switch has moved in the store.
    moved=0
    for _ in $(seq 3000); do
      [[ $(grep -so '"SoundOn": [01]' "$store") == "$last" ]] || { moved=1 && break; }
      sleep 0.01
    done
    if ((!moved)); then
      kill -KILL "$pid" 2>/dev/null || true
      echo "kill $1.$n: the sound switch never reached the store" >&2
      return 1
    fi
    sleep "0.$((RANDOM % 5))$((RANDOM % 10))"
    # Then at the next sight of a save under way: most kills land inside one, the rest just after
    # (the file renamed, the folder being synced).
    for ((i = 0; i < 200000; i++)); do compgen -G "$store.tmp-*" >/dev/null && break; done
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    # Anything but the signal's own status: the game had already ended by itself.
    ((status == 128 + 9)) && live=$((live + 1))
    check_store "$store" "$1.$n"
    # A temporary file left behind: the kill came in the middle of a save.
    compgen -G "$store.tmp-*" >/dev/null && cut=$((cut + 1))
    last=$(grep -o '"SoundOn": [01]' "$store")
    if ! "$build/chores" --headless --seconds 0.2 --data-dir "$data" >/dev/null 2>&1; then
      echo "kill $1.$n: the game does not start from the store" >&2
      return 1
    fi
    if compgen -G "$store.corrupt*" >/dev/null; then
      echo "kill $1.$n: the store was set aside as corrupt" >&2
      return 1
    fi
    if compgen -G "$store.tmp-*" >/dev/null; then
      echo "kill $1.$n: the next game left the cut save's temporary file behind" >&2
      return 1
    fi
  done
  echo "$live $cut" >"$tally"
}

pids=()
for w in $(seq "$jobs"); do
  # The kills shared out, the first workers taking one more where they do not divide.
  share=$((kills / jobs + (w <= kills % jobs ? 1 : 0)))
  kill_games "$w" "$share" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || exit 1

live=0 cut=0
for tally in "$work"/tally-*; do
  read -r l c <"$tally"
  live=$((live + l)) cut=$((cut + c))
done
verdict=0
if ((live * 10 < kills * 9)); then
  echo "kill: fewer than 90% of the kills met a live game" >&2
  verdict=1
fi
if ((cut * 3 < kills)); then
  echo "kill: fewer than a third of the kills came in the middle of a save" >&2
  verdict=1
fi
echo "kill: $kills kills, $live live, $cut in the middle of a save"
exit "$verdict"
