/*
 * Runs benchmark passes, turns their numbers into goal lines and reports failed passes through the
 * return value. The full run gathers the timed headless pass and both drawn passes before it adds
 * a line, so a failure among those gives no figures; the untimed bot pass and the window figures
 * follow. The shorter runs share the same line builders, so a figure is judged alike in both. A
 * return of 1 means that a pass or the window figures failed, while a missed goal still returns 0.
 */
#include "bench/room_bench.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "bench/room_pass.h"
#include "bench/window_figures.h"

namespace bench {
namespace {

// The largest value of `v` and the room (from 1) it belongs to.
std::pair<double, int> worst(const double (&v)[kRooms]) {
  // The first of equal values wins, so {2, 5, 5} gives 5 and room 2.
  const auto* it = std::max_element(std::begin(v), std::end(v));
  return {*it, static_cast<int>(it - std::begin(v)) + 1};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // With an even count this is the upper of the two middle values: for 8 values, index 4, the
  // fifth smallest. An empty list gives 0.
  return v.empty() ? 0 : v[v.size() / 2];
}

// The bot's speed, from a headless pass of its own that does not time each frame.
bool bot_line(Goals& g) {
  const PassResult play = run_pass({.time_frames = false});
  if (!play.ok) {
    std::printf("room bench: the bot's pass failed\n");
    return false;
  }
  // Virtual seconds per wall second: 600 s played in 0.2 s is 3000x, just enough. A wall time of
  // zero gives 0, which misses the goal.
  const double speed = play.wall_s > 0 ? play.virtual_s / play.wall_s : 0;
  g.line(fmt("headless bot, all %.0f rooms", kRooms),
         fmt("%.0fx real time (%.0f s played in %.2f s", speed, play.virtual_s, play.wall_s) +
             fmt(", %.0f of %.0f rooms completed)", play.rooms_completed, kRooms),
         ">= 3000x", speed >= 3000 && play.rooms_completed == kRooms);
  return true;
}

void update_line(Goals& g, const PassResult& play) {
  // The room comes back counted from 1, so the lookup of its time below subtracts 1 again.
  const auto [update, update_room] = worst(play.worst_update_ms);
  g.line("one frame's update, worst frame of every room",
         fmt("%.3f ms worst (room %.0f, ", update, update_room) +
             fmt("%.1f s in), median %.3f ms", play.worst_update_at_s[update_room - 1],
                 play.median_update_ms),
         "<= 0.3 ms", update <= 0.3);
}

void build_line(Goals& g, const PassResult& play) {
  const auto [build, build_room] = worst(play.build_ms);
  g.line("building a room",
         fmt("%.2f ms worst (room %.0f), first room %.2f ms", build, build_room, play.build_ms[0]) +
             fmt(", median %.2f ms", median({std::begin(play.build_ms), std::end(play.build_ms)})),
         "<= 5 ms", build <= 5);
}

}  // namespace

int run_room_bench() {
  Goals g;
  const PassResult play = run_pass({});
  if (!play.ok) {
    std::printf("room bench: the headless pass failed\n");
    return 1;
  }
  const int sizes[2][2] = {{1280, 720}, {1920, 1080}};
  PassResult drawn[2];
  for (int i = 0; i < 2; ++i) {
    // The empty last field leaves `screens` unset. That matters here, because the pass measures
    // first_frame_ms only when it saves no screens.
    drawn[i] = run_pass({sizes[i][0], sizes[i][1], true, {}});
    if (!drawn[i].ok) {
      std::printf("room bench: the pass at %dx%d failed\n", sizes[i][0], sizes[i][1]);
      return 1;
    }
  }
  for (int i = 0; i < 2; ++i) {
    const PassResult& d = drawn[i];
    // Both sums cover the same frames, so their ratio is also that of the mean frame times: 30 ms
    // against 25 ms is 1.2x.
    const double ratio = d.plain_draw_ms > 0 ? d.engine_draw_ms / d.plain_draw_ms : 0;
    // At least 1, so the per-frame means stay defined when no frame was drawn.
    const double n = std::max(1, d.frames_drawn);
    g.line(fmt("drawing against a plain SDL2 loop at %.0fx%.0f", sizes[i][0], sizes[i][1]),
           fmt("%.2fx (%.2f ms against %.2f ms a frame", ratio, d.engine_draw_ms / n,
               d.plain_draw_ms / n) +
               fmt(", %.0f frames)", d.frames_drawn),
           "<= 1.2x", ratio <= 1.2);
  }
  update_line(g, play);
  build_line(g, play);
  for (int i = 0; i < 2; ++i) {
    const auto [first, first_room] = worst(drawn[i].first_frame_ms);
    g.line(fmt("the room's first drawn frame at %.0fx%.0f", sizes[i][0], sizes[i][1]),
           fmt("%.1f ms worst (room %.0f), median %.1f ms", first, first_room,
               median({std::begin(drawn[i].first_frame_ms), std::end(drawn[i].first_frame_ms)})),
           "<= 16 ms", first <= 16);
  }
  g.line("peak memory in a 1920x1080 window",
         fmt("%.0f MB (%.0f MB at 1280x720, %.0f MB headless without drawing)", drawn[1].peak_mb,
             drawn[0].peak_mb, play.peak_mb),
         "<= 100 MB", drawn[1].peak_mb <= 100);
  if (!bot_line(g)) return 1;
  if (!window_lines(g)) return 1;
  std::printf("room goals: %d of %d met\n", g.met, g.total);
  return 0;
}

int run_window_bench() {
  Goals g;
  if (!window_lines(g)) return 1;
  std::printf("window goals: %d of %d met\n", g.met, g.total);
  return 0;
}

namespace {

// Only the headless pass, then what `report` prints of it.
int headless_only(const std::function<void(Goals&, const PassResult&)>& report) {
  const PassResult play = run_pass({});
  if (!play.ok) {
    std::printf("room bench: the headless pass failed\n");
    return 1;
  }
  Goals g;
  // Reached only with a pass that succeeded, so `report` can read the room arrays without checking
  // `ok`.
  report(g, play);
  return 0;
}

}  // namespace

int run_bot_bench() {
  Goals g;
  return bot_line(g) ? 0 : 1;
}

int run_update_bench() {
  return headless_only([](Goals& g, const PassResult& play) {
    for (int r = 0; r < kRooms; ++r)
      std::printf("room %d: worst update %.3f ms, %.2f s in\n", r + 1, play.worst_update_ms[r],
                  play.worst_update_at_s[r]);
    update_line(g, play);
  });
}

int run_build_bench() {
  return headless_only([](Goals& g, const PassResult& play) {
    for (int r = 0; r < kRooms; ++r)
      std::printf("room %d: built in %.2f ms\n", r + 1, play.build_ms[r]);
    build_line(g, play);
  });
}

int save_room_screens(const std::filesystem::path& dir) {
  const int sizes[][2] = {{1280, 720}, {1920, 1080}, {1440, 1080}, {2400, 1080}};
  for (const auto& s : sizes) {
    // `time_frames` keeps its default of true, which the start and mid-play screens depend on: an
    // untimed play_frame returns before it reaches them. Drawing must be on too, since save_screen
    // needs a target. A failure stops here and leaves the screens of earlier sizes in place.
    if (!run_pass({s[0], s[1], true, dir}).ok) {
      std::printf("room screens: the pass at %dx%d failed\n", s[0], s[1]);
      return 1;
    }
  }
  std::printf("room screens saved in %s\n", dir.c_str());
  return 0;
}

}  // namespace bench
