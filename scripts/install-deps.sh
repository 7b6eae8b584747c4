#!/usr/bin/env bash
# Installs what building and testing Chores needs on Debian 12, and only what is missing.
# With the argument "web", also what the browser build and its test need.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libgtest-dev googletest libbenchmark-dev
  fonts-quicksand xvfb xauth clang-format appstream desktop-file-utils file)
if [[ "${1:-}" == web ]]; then packages+=(emscripten chromium dpkg-dev binaryen); fi
# Machines here come with their own Node.js; Debian's is only a fallback.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
if [[ ${1:-} == --fuzz ]]; then
  major=$(clang++ --version 2>/dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1 || true)
  packages+=(clang "libclang-rt-${major:-14}-dev")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  # Another install (an engineer's, or the machine's own updates) may hold apt's locks: wait.
  wait_lock=(-o DPkg::Lock::Timeout=600)
  "${sudo[@]}" apt-get "${wait_lock[@]}" update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -q "${missing[@]}"
fi

# The art pipeline's npm packages, pinned by the lock file.
if [[ -f package-lock.json ]]; then
  if [[ ! -d node_modules || package-lock.json -nt node_modules ]]; then
    npm ci --no-audit --no-fund
    # Marks the install as newer than the lock, even when npm left the folder's time alone.
    mkdir -p node_modules && touch node_modules
  fi
fi
