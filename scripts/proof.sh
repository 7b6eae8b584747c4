#!/usr/bin/env bash
# The proof run CI makes after scripts/test.sh. One clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors (build-asan; the tests too), runs the unit tests,
# then side by side the bot through every room, the monkey and the kill test. Meanwhile the fuzz
# targets build (build-fuzz), and once the checks are done every reader of outside input is
# fuzzed, the targets side by side (scripts/fuzz.sh).
# PROOF_MONKEY_EVENTS (4000 a run), PROOF_KILLS (120) and PROOF_FUZZ_SECONDS (90 in all) set
# the size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --fuzz
config=(-S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
  -DCHORES_SANITIZE=ON)
if [[ ! -f build-asan/CMakeCache.txt ]] && command -v ninja >/dev/null 2>&1; then
  config+=(-G Ninja)
fi
cmake "${config[@]}" >/dev/null
# Sanitized compiles take more memory than plain ones.
cmake --build build-asan --parallel "$(scripts/jobs.sh 1500)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing below needs the fuzz targets until the fuzzing, and the checks leave cores idle.
echo "== fuzz targets building meanwhile (build-fuzz)"
scripts/fuzz.sh --build >"$work/fuzz-build.log" 2>&1 &
fuzz_build=$!

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

echo "== unit tests, sanitizers on"
ctest --test-dir build-asan --output-on-failure -j"$(scripts/jobs.sh 500)"

checks=(bot monkey kills)
bot() {
  mkdir -p "$work/all"
  build-asan/chores --headless --autoplay --seed 9 --data-dir "$work/all" | grep '^room'
}
monkey() {
  CHORES_BUILD=build-asan MONKEY_EVENTS=${PROOF_MONKEY_EVENTS:-4000} tests/e2e/monkey.sh
}
kills() {
  CHORES_BUILD=build-asan KILLS=${PROOF_KILLS:-120} tests/e2e/kill.sh
}
pids=()
for check in "${checks[@]}"; do
  "$check" >"$work/$check.out" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!checks[@]}"; do
  wait "${pids[$i]}" || failed+=("${checks[$i]}")
done
for check in "${checks[@]}"; do
  echo "== $check, sanitizers on"
  cat "$work/$check.out"
done
if ((${#failed[@]})); then
  echo "proof: failures in ${failed[*]}" >&2
  exit 1
fi

if ! wait "$fuzz_build"; then
  cat "$work/fuzz-build.log" >&2
  exit 1
fi
echo "== fuzzing"
scripts/fuzz.sh "${PROOF_FUZZ_SECONDS:-90}"
