#!/usr/bin/env bash
# The still-screen tests again in a real window under a virtual display, where SDL draws with
# OpenGL (Mesa's software one here): its kept frame start is drawn mirrored into a bottom-up
# target, and every frame must still come out with the pixels of the frame drawn whole.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${CHORES_BUILD:-build}
command -v xvfb-run > /dev/null || { echo "opengl_frames: no xvfb-run, skipped"; exit 0; }
export SDL_AUDIODRIVER=dummy CHORES_TEST_VIDEO=x11
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 1280x720x24" "$build/chores_tests" --gtest_filter='StillScreenTest.*'
