#!/usr/bin/env bash
# Builds everything, runs the unit tests, then every end-to-end script in tests/e2e: most side by
# side (as many as scripts/jobs.sh allows), each one's output shown whole, in order, once all end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(scripts/jobs.sh 500)"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# These two go by the clock (a browser's gestures, a 2 s deadline after SIGTERM): they run once
# the others are done, one at a time, with nothing beside them.
by_the_clock=(tests/e2e/web.sh tests/e2e/quit.sh)
jobs=$(scripts/jobs.sh 1000)
run_one() {  # script; leaves its output and exit status beside each other
  local log
  log=$logs/$(basename "$1")
  "$1" >"$log.out" 2>&1 && echo 0 >"$log.rc" || echo $? >"$log.rc"
}
shopt -s nullglob
scripts=() pids=()
for script in tests/e2e/*.sh; do
  [[ -x "$script" ]] || continue
  scripts+=("$script")
  [[ " ${by_the_clock[*]} " == *" $script "* ]] && continue
  while (($(jobs -rp | wc -l) >= jobs)); do sleep 0.2; done
  run_one "$script" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
for script in "${by_the_clock[@]}"; do
  [[ -x "$script" ]] && run_one "$script"
done
failed=()
for script in "${scripts[@]}"; do
  log=$logs/$(basename "$script")
  echo "== $script"
  cat "$log.out"
  [[ $(cat "$log.rc" 2>/dev/null) == 0 ]] || failed+=("$script")
done
if ((${#failed[@]})); then
  echo "end-to-end failures: ${failed[*]}" >&2
  exit 1
fi
