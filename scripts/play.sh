#!/usr/bin/env bash
# Builds the game if needed and plays it; flags go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
exec ./build/chores "$@"
