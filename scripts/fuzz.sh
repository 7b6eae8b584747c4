#!/usr/bin/env bash
# Fuzzes every reader of outside input (fuzz/*_fuzz.cpp) for SECONDS in all (default 120),
# starting from its seed corpus in fuzz/corpus/NAME. The targets run side by side, as many at once
# as there are cores (and memory for them), and share the time out: with more cores each target
# fuzzes longer in the same SECONDS. Needs clang; without it, says so and does nothing.
# New inputs collect in build-fuzz/corpus, crashes in build-fuzz/crashes (make each a test).
# With --build it only builds the targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}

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
# Instrumented compiles take more memory than plain ones.
cmake --build build-fuzz --target fuzz_targets --parallel "$(scripts/jobs.sh 1500)"
[[ $seconds == --build ]] && exit 0

targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
# Each fuzzer may grow to the limit below before it counts as a failure.
rss_mb=2048
side_by_side=$(scripts/jobs.sh "$rss_mb")
((side_by_side > ${#targets[@]})) && side_by_side=${#targets[@]}
rounds=$(((${#targets[@]} + side_by_side - 1) / side_by_side))
each=$((seconds / rounds))
((each < 1)) && each=1

fuzz_one() {  # target; leaves its exit status in build-fuzz/NAME.rc
  local name=${1%_fuzz} status=0
  mkdir -p "build-fuzz/corpus/$name"
  # The first folder takes what the fuzzer finds; the seeds stay as they are in git.
  "build-fuzz/$1" -max_total_time="$each" -timeout=60 -rss_limit_mb="$rss_mb" -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" 2>"build-fuzz/$name.log" || status=$?
  echo "$status" >"build-fuzz/$name.rc"
}

mkdir -p build-fuzz/crashes
echo "fuzz: ${#targets[@]} targets, $side_by_side at a time, $each s each"
start=$SECONDS
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= side_by_side)); do wait -n || true; done
  fuzz_one "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  echo "== $target"
  grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$name.log" || true
  if [[ $(cat "build-fuzz/$name.rc") != 0 ]]; then
    failed+=("$target")
    tail -40 "build-fuzz/$name.log" >&2
  fi
done
echo "fuzz: ${#targets[@]} targets, $((SECONDS - start)) s"
if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]}; inputs in build-fuzz/crashes" >&2
  exit 1
fi
