#pragma once
// One pass of the room benchmark: the bot plays every room at one screen size, in a child
// process of its own, so each pass starts cold and has its own peak memory.
#include <filesystem>
#include <optional>

#include "game/state/items_data.h"

namespace bench {

constexpr int kRooms = game::ItemsData::kRoomCount;

struct PassOptions {
  int width = 1920, height = 1080;
  bool draw = false;  // draw frames (engine and plain loop) as well as play them
  std::optional<std::filesystem::path> screens;  // save each room at start, mid-play and end here
  // Time each frame's update. Reading the thread's clock is a system call (about 0.7 us here, two
  // a frame), so the bot's own speed is taken in a pass that does not.
  bool time_frames = true;
};

struct PassResult {
  bool ok = false;
  int rooms_completed = 0;
  double build_ms[kRooms] = {};                  // scene read, set-up and items of each room
  double worst_update_ms[kRooms] = {};           // the dearest frame after the build
  double worst_update_at_s[kRooms] = {};         // when it came, in virtual seconds after the build
  double median_update_ms = 0;                   // over every frame of every room
  double first_frame_ms[kRooms] = {};            // the dearest drawn frame until the room shows
  double engine_draw_ms = 0, plain_draw_ms = 0;  // summed over the frames drawn
  int frames_drawn = 0;
  double virtual_s = 0, wall_s = 0;
  double peak_mb = 0;
};

// Runs the pass in a child process and returns what it measured (ok false if the child failed).
PassResult run_pass(const PassOptions& options);

}  // namespace bench
