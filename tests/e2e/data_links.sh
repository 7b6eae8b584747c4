#!/usr/bin/env bash
# What lies in the data folder never turns against the game: links planted where the store's
# temporary file, the log and the lock go leave what they point to untouched, the store stays a
# file of its own, and a second game on the folder refuses while the first plays.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build=${CHORES_BUILD:-build}
work=$(mktemp -d)
trap 'kill "${first:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
printf 'wait 1.5\ntap Canvas/TopBar/BtnSound\nwait 0.5\n' > "$work/save.txt"

for name in settings.json.tmp chores.log chores.log.1 chores.lock; do
  echo "precious $name" > "$work/$name.target"
  ln -s "$work/$name.target" "$data/$name"
done
"$build/chores" --headless --scenario "$work/save.txt" --data-dir "$data" > "$work/out.txt"
for name in settings.json.tmp chores.log chores.log.1 chores.lock; do
  if [[ $(cat "$work/$name.target") != "precious $name" ]]; then
    echo "data_links: the game wrote through the link $name" >&2
    exit 1
  fi
done
if [[ -L $data/settings.json || ! -f $data/settings.json || -L $data/chores.log ]]; then
  echo "data_links: the store or the log is a link" >&2
  ls -l "$data" >&2
  exit 1
fi
grep -q '"SoundOn": 0' "$data/settings.json" || { echo "data_links: the save was lost" >&2; exit 1; }

# A second game on the same folder while the first plays: one line, and the first's files intact.
for _ in $(seq 100); do echo "wait 3600"; done > "$work/long.txt"
"$build/chores" --headless --scenario "$work/long.txt" --data-dir "$data" > /dev/null 2>&1 &
first=$!
sleep 1
set +e
"$build/chores" --headless --seconds 0.2 --data-dir "$data" > "$work/second.txt" 2>&1
code=$?
set -e
if [[ $code == 0 ]] || ! grep -q "another game is using" "$work/second.txt"; then
  echo "data_links: a second game ran on a folder in use (exit $code)" >&2
  cat "$work/second.txt" >&2
  exit 1
fi
[[ -s $data/chores.log ]] || { echo "data_links: the second game emptied the log" >&2; exit 1; }
echo "data_links: links left alone, the store a file, a second game refused"
