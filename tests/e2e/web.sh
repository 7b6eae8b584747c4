#!/usr/bin/env bash
# The browser build in a real browser: Debian's chromium, headless, driven by playwright-core.
# Runs only where scripts/web.sh has built the site; elsewhere it says so and passes.
# usage: tests/e2e/web.sh [SCREENSHOT.png]   (docs/screens/web-room1.png is taken this way)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ ! -f build-web/index.html ]]; then
  echo "web: no browser build (scripts/web.sh makes one); skipped"
  exit 0
fi
command -v chromium >/dev/null || { echo "web: chromium is missing (scripts/install-deps.sh web)" >&2; exit 1; }
command -v wasm-opt >/dev/null || { echo "web: wasm-opt is missing (scripts/install-deps.sh web)" >&2; exit 1; }
# What Safari 15, Chrome 80 and Firefox 79 run: no tail calls, no wasm exceptions, no SIMD.
if wasm-opt --mvp-features --enable-sign-ext --enable-mutable-globals --enable-bulk-memory \
  build-web/chores.wasm -o /dev/null 2>/tmp/web-wasm-opt.$$; then
  echo "ok   the wasm validates with only the MVP, sign extension, mutable globals and bulk memory"
else
  head -n 5 /tmp/web-wasm-opt.$$ >&2
  echo "FAIL the wasm needs WebAssembly features older browsers lack" >&2
  rm -f /tmp/web-wasm-opt.$$
  exit 1
fi
rm -f /tmp/web-wasm-opt.$$
node tests/e2e/web.mjs build-web "$@"
