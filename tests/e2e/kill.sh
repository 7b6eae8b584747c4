#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it saves (the sound switch toggled in a loop
# on the home screen), KILLS times (10). After each kill the store is valid JSON, keeps its keys,
# and the game starts from it without setting it aside as corrupt. CHORES_BUILD picks the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build=${CHORES_BUILD:-build}
kills=${KILLS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "wait 1.5"
  for _ in $(seq 20000); do echo "tap Canvas/TopBar/BtnSound"; done
} > "$work/toggle.txt"
store="$work/data/settings.json"
mkdir -p "$work/data"
echo '{"LastLevel": 3, "SoundOn": 1, "TUTORIAL": 1, "appStartedNumber": 2}' > "$store"

check_store() {  # kill number
  python3 - "$store" "$1" <<'PY'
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

flips=0 cut=0
last=$(grep -o '"SoundOn": [01]' "$store")
for n in $(seq "$kills"); do
  touch "$work/mark"
  "$build/chores" --headless --scenario "$work/toggle.txt" --data-dir "$work/data" >/dev/null 2>&1 &
  pid=$!
  # Once the saves have begun (the store is newer than the mark), at a random moment among them.
  for _ in $(seq 1000); do
    [[ -n $(find "$store" -newer "$work/mark" 2>/dev/null) ]] && break
    sleep 0.01
  done
  sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_store "$n"
  # A temporary file left behind: the kill came in the middle of a save.
  compgen -G "$store.tmp-*" > /dev/null && cut=$((cut + 1))
  now=$(grep -o '"SoundOn": [01]' "$store")
  [[ $now != "$last" ]] && flips=$((flips + 1))
  last=$now
  if ! "$build/chores" --headless --seconds 0.2 --data-dir "$work/data" >/dev/null 2>&1; then
    echo "kill $n: the game does not start from the store" >&2
    exit 1
  fi
  if [[ -e $store.corrupt ]]; then
    echo "kill $n: the store was set aside as corrupt" >&2
    exit 1
  fi
done
echo "kill: $kills kills while saving ($cut in the middle of a save), the store valid after each;" \
  "the sound switch moved in $flips"
