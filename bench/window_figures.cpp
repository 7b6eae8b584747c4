/*
 * Runs the game at four window sizes, then judges the results against the goals. The passes all
 * finish before the first line is added, so one failure yields no window figures. The return value
 * tells whether the passes ran, not whether goals were met.
 */
#include "bench/window_figures.h"

#include "bench/plain_window.h"
#include "bench/virtual_display.h"
#include "bench/window_pass.h"

namespace bench {

bool window_lines(Goals& g) {
  // Must outlive the passes and the plain windows below, and is large enough for the biggest size,
  // 2732x2048.
  VirtualDisplay display(2800, 2100);
  if (!display.ready()) {
    std::printf("window figures: no display, and Xvfb did not start\n");
    return false;
  }
  // The lines below pick results by index into this table, so its order matters: 0 is 1280x720 and
  // 3 is 2732x2048.
  const int sizes[][2] = {{1280, 720}, {1920, 1080}, {2048, 1536}, {2732, 2048}};
  WindowResult r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = run_window_pass(sizes[i][0], sizes[i][1]);
    if (!r[i].ok) {
      std::printf("window figures: the pass at %dx%d failed\n", sizes[i][0], sizes[i][1]);
      return false;
    }
  }
  const WindowResult& small = r[0];
  g.line("a still screen in a 1280x720 window",
         fmt("pause popup %.1f%% of a core, %.0f frames presented in 3 s; idle room %.1f%%",
             small.pause_cpu * 100, static_cast<double>(small.pause_frames),
             small.idle_room_cpu * 100),
         "no frame drawn, <= 3% of a core",
         small.pause_frames == 0 && small.pause_cpu <= 0.03 && small.idle_room_cpu <= 0.03);
  g.line("Home and Map in a 1280x720 window",
         fmt("Home %.0f%% of a core, Map %.0f%%", small.home_cpu * 100, small.map_cpu * 100),
         "<= 18% and 21%, a quarter of 72% and 84%",
         small.home_cpu <= 0.18 && small.map_cpu <= 0.21);
  for (int i : {0, 1, 3}) {
    // The sums hold one middle frame time for each of two rooms, hence the halves printed below: 5
    // ms against 4 ms reads as 1.25x, 2.50 ms against 2.00 ms.
    const double ratio = r[i].plain_draw_ms > 0 ? r[i].engine_draw_ms / r[i].plain_draw_ms : 0;
    g.line(fmt("drawing rooms 6 and 8 in a %.0fx%.0f window against a plain SDL2 loop", sizes[i][0],
               sizes[i][1]),
           fmt("%.2fx (%.2f ms against %.2f ms a frame", ratio, r[i].engine_draw_ms / 2,
               r[i].plain_draw_ms / 2) +
               fmt("; %.0f of %.0f pictures at their drawn size, and %.0f fills of one colour)",
                   r[i].pictures_at_drawn_size, r[i].pictures, r[i].fills),
           "<= 1.3x", ratio <= 1.3);
  }
  // A plain SDL2 window holding the textures the game's fullest room drew, in a child of its own.
  double plain_mb[2] = {};
  // Slot k belongs to size k + 1, that is 1920x1080 and 2048x1536.
  for (int k = 0; k < 2; ++k)
    plain_mb[k] = plain_window_peak_mb(sizes[k + 1][0], sizes[k + 1][1], r[k + 1].textures);
  // A plain figure of 0 counts as a miss. With 60 MB for the plain window, the game may use up to
  // 90 MB.
  g.line("peak memory in a window through all eight rooms",
         fmt("%.0f MB at 1920x1080, %.0f MB at 2048x1536", r[1].peak_mb, r[2].peak_mb) +
             fmt("; a plain SDL2 window holding the same textures (%.0f and %.0f MB of pixels): "
                 "%.0f",
                 r[1].textures.megabytes(), r[2].textures.megabytes(), plain_mb[0]) +
             fmt(" and %.0f MB", plain_mb[1]),
         "<= the plain window plus 30 MB at both",
         plain_mb[0] > 0 && plain_mb[1] > 0 && r[1].peak_mb <= plain_mb[0] + 30 &&
             r[2].peak_mb <= plain_mb[1] + 30);
  g.line(
      "from the tap on room 6 to its first frame, past the designed 0.3 s",
      fmt("%.0f ms at 1920x1080, %.0f ms at 2732x2048", r[1].tap_to_room_ms, r[3].tap_to_room_ms),
      "<= 150 ms and 300 ms", r[1].tap_to_room_ms <= 150 && r[3].tap_to_room_ms <= 300);
  return true;
}

}  // namespace bench
