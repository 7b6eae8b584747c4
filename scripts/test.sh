#!/usr/bin/env bash
# Builds everything, runs the unit tests, then every end-to-end script in tests/e2e: those side by
# side (as many as scripts/jobs.sh allows), each one's output shown whole, in order, once all end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(scripts/jobs.sh 500)"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs=$(scripts/jobs.sh 1000)
shopt -s nullglob
scripts=()
for script in tests/e2e/*.sh; do
  [[ -x "$script" ]] || continue
  scripts+=("$script")
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  log=$logs/$(basename "$script")
  # Not "cmd; echo $?": under set -e a failing script would end the subshell before its code is kept.
  { rc=0; "$script" >"$log.out" 2>&1 || rc=$?; echo "$rc" >"$log.rc"; } &
done
wait
failed=()
for script in "${scripts[@]}"; do
  log=$logs/$(basename "$script")
  echo "== $script"
  cat "$log.out"
  [[ $(cat "$log.rc") == 0 ]] || failed+=("$script")
done
if ((${#failed[@]})); then
  echo "end-to-end failures: ${failed[*]}" >&2
  exit 1
fi
