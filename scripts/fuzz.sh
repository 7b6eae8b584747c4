#!/usr/bin/env bash
# Fuzzes every reader of outside input (fuzz/*_fuzz.cpp) for SECONDS each (default 60), starting
# from its seed corpus in fuzz/corpus/NAME. Needs clang; without it, says so and does nothing.
# New inputs collect in build-fuzz/corpus, crashes in build-fuzz/crashes (make each a test).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: no clang++ here, nothing fuzzed"
  exit 0
fi
scripts/install-deps.sh --fuzz

config=(-S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
  -DCHORES_FUZZ=ON)
if [[ ! -f build-fuzz/CMakeCache.txt ]] && command -v ninja >/dev/null 2>&1; then
  config+=(-G Ninja)
fi
cmake "${config[@]}" >/dev/null
# Sanitized compiles take much memory: at most four at once.
jobs=$(nproc)
((jobs > 4)) && jobs=4
cmake --build build-fuzz --target fuzz_targets --parallel "$jobs"

mkdir -p build-fuzz/crashes
failed=()
start=$SECONDS
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  mkdir -p "build-fuzz/corpus/$name"
  echo "== $target for ${seconds} s"
  # The first folder takes what the fuzzer finds; the seeds stay as they are in git.
  if ! "build-fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" 2>"build-fuzz/$name.log"; then
    failed+=("$target")
    tail -40 "build-fuzz/$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$name.log" || true
done
echo "fuzz: $(ls fuzz/*_fuzz.cpp | wc -l) targets, $((SECONDS - start)) s"
if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]}; inputs in build-fuzz/crashes" >&2
  exit 1
fi
