#!/usr/bin/env bash
# Retakes the screenshots in docs/screens from the scenarios in docs/scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo '{"TUTORIAL": 1}' > "$data/settings.json"
./build/chores --headless --room 1 --seed 3 --data-dir "$data" --scenario docs/scenarios/room1-screens.txt
