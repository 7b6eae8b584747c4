#!/usr/bin/env bash
# Prints the room numbers, 1 to the number of rooms, one a line. The rooms are the tables
# game/state/rooms/roomN.json, counted as the build counts them (cmake/content.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
seq "$(find game/state/rooms -maxdepth 1 -name 'room*.json' | wc -l)"
