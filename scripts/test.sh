#!/usr/bin/env bash
# Builds everything, runs the unit tests, then every end-to-end script in tests/e2e.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir build --output-on-failure -j2

failed=()
shopt -s nullglob
for script in tests/e2e/*.sh; do
  [[ -x "$script" ]] || continue
  echo "== $script"
  "$script" || failed+=("$script")
done
if ((${#failed[@]})); then
  echo "end-to-end failures: ${failed[*]}" >&2
  exit 1
fi
