#pragma once
// One pass of the window figures: the game in a real window with the renderer SDL picks (under
// Xvfb where there is no display), in a child process of its own. It rests on Home and the Map,
// taps room 6 on the Map, rests in the room and on its pause popup, times drawing rooms 6 and 8
// against a plain loop, and goes through all eight rooms for the peak memory.
#include <cstdint>

#include "bench/plain_window.h"

namespace bench {

struct WindowResult {
  bool ok = false;
  // Process CPU, all threads, as a share of one core, over a few seconds of each screen.
  double home_cpu = 0, map_cpu = 0, idle_room_cpu = 0, pause_cpu = 0;
  std::uint64_t pause_frames = 0;  // frames presented while the pause popup rested
  double tap_to_room_ms = 0;       // past the map's designed wait
  // A frame of rooms 6 and 8 drawn by the engine and by a plain loop of the same quads, the
  // middle of many.
  double engine_draw_ms = 0, plain_draw_ms = 0;
  int pictures = 0, pictures_at_drawn_size = 0;
  int fills = 0;  // quads of one colour
  double peak_mb = 0;
  TextureSizes textures;  // of the room whose frame drew the most texture memory
};

WindowResult run_window_pass(int width, int height);

}  // namespace bench
