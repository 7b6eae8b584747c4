#!/usr/bin/env bash
# Installs what is missing, then builds every target into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

config=(-S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The generator is fixed when the build folder is made; asking again for another one fails.
if [[ ! -f build/CMakeCache.txt ]] && command -v ninja >/dev/null 2>&1; then
  config+=(-G Ninja)
fi
cmake "${config[@]}"
# A gigabyte for each compile job.
cmake --build build --parallel "$(scripts/jobs.sh 1000)"
