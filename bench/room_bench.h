#pragma once
// The room benchmark: the bot plays every room headless, then again drawing at 1280x720 and
// 1920x1080, then headless once more for its speed alone, then the window figures
// (bench/window_figures.h); the figures are printed as "figure:
// measured (goal G)", one line each, with a last line counting the goals met.
#include <filesystem>

namespace bench {

int run_room_bench();
// Only the window figures (under an Xvfb of its own where there is no display).
int run_window_bench();
// Only the headless pass and its bot line: a quick look at the bot's speed.
int run_bot_bench();
// Only the headless pass: each room's dearest frame update and when it came.
int run_update_bench();
// Only the headless pass: how long each room took to build.
int run_build_bench();
// Saves every room at start, mid-play and end at several screen shapes into `dir`.
int save_room_screens(const std::filesystem::path& dir);

}  // namespace bench
