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
node tests/e2e/web.mjs build-web "$@"
