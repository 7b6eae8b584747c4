#!/usr/bin/env bash
# The proof run CI makes after scripts/test.sh: a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan) runs the unit tests, the bot through every room and a
# short monkey; then the kill test, the tests built with clang, and a short fuzz run of every
# reader of outside input.
# PROOF_MONKEY_EVENTS (4000), PROOF_KILLS (120) and PROOF_FUZZ_SECONDS (45 per target) set the size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
config=(-S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHORES_SANITIZE=ON)
if [[ ! -f build-asan/CMakeCache.txt ]] && command -v ninja >/dev/null 2>&1; then
  config+=(-G Ninja)
fi
cmake "${config[@]}" >/dev/null
# Sanitized compiles take much memory: at most four at once.
jobs=$(nproc)
((jobs > 4)) && jobs=4
cmake --build build-asan --parallel "$jobs"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== unit tests, sanitizers on"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

echo "== the bot through every room, sanitizers on"
mkdir -p "$work/all"
build-asan/chores --headless --autoplay --seed 9 --data-dir "$work/all" | grep '^room'

echo "== monkey, sanitizers on"
CHORES_BUILD=build-asan MONKEY_EVENTS=${PROOF_MONKEY_EVENTS:-4000} tests/e2e/monkey.sh

echo "== kills while saving"
KILLS=${PROOF_KILLS:-120} tests/e2e/kill.sh

echo "== clang build, warnings as errors, unit tests"
# test.sh builds with GCC: a clang-only warning would otherwise go unseen.
scripts/install-deps.sh --fuzz
clang_config=(-S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++)
if [[ ! -f build-clang/CMakeCache.txt ]] && command -v ninja >/dev/null 2>&1; then
  clang_config+=(-G Ninja)
fi
cmake "${clang_config[@]}" >/dev/null
cmake --build build-clang --parallel "$(nproc)"
ctest --test-dir build-clang --output-on-failure -j"$(nproc)"

echo "== fuzzing"
scripts/fuzz.sh "${PROOF_FUZZ_SECONDS:-45}"
