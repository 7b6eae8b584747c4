#!/usr/bin/env bash
# Retakes the screenshots in docs/screens from the scenarios in docs/scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo '{"TUTORIAL": 1}' > "$data/settings.json"
./build/chores --headless --room 1 --seed 3 --data-dir "$data" --scenario docs/scenarios/room1-screens.txt
# The room on a 4:3 tablet and on a long phone, room 1 and room 6.
for room in 1 6; do
  for shape in 4x3:1440x1080 phone:2400x1080; do
    ./build/chores --headless --room "$room" --seed 3 --data-dir "$data" --window "${shape#*:}" \
      --seconds 2.2 --screenshot "docs/screens/room$room-${shape%%:*}.png"
  done
done
# Room 8 on a 6-inch phone, where the room is drawn zoomed and pans.
./build/chores --headless --room 8 --seed 3 --data-dir "$data" --window 2400x1080 --dpi 440 \
  --scenario docs/scenarios/room8-phone.txt
# The home screen and the map on a 16:9 screen, a 4:3 tablet and a long phone.
for scene in home map; do
  for shape in :1920x1080 -4x3:1440x1080 -phone:2400x1080; do
    ./build/chores --headless --seed 3 --data-dir "$data" --window "${shape#*:}" \
      --scenario "docs/scenarios/$scene.txt" --screenshot "docs/screens/$scene${shape%%:*}.png"
  done
done
# The daily reward panel on a 4:3 tablet, for a player back after a long time.
echo '{"TUTORIAL": 1, "VremeQuit": "01/01/2020 10:00:00"}' > "$data/settings.json"
./build/chores --headless --seed 3 --data-dir "$data" --window 1440x1080 \
  --scenario docs/scenarios/daily-reward.txt
# The parental gate and the grown-ups' settings behind it.
echo '{"TUTORIAL": 1}' > "$data/settings.json"
./build/chores --headless --seed 3 --data-dir "$data" --scenario docs/scenarios/grown-ups-screens.txt
