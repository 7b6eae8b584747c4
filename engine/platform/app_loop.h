#pragma once
// The program's frame loop. Windowed: real frame times (clamped, so a stall does not become one
// huge step) until the window closes; a frame that shows nothing new sleeps until input comes or
// the next frame is due. Headless: fixed steps of virtual time.
#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class Platform;

struct LoopOptions {
  float headless_seconds = 0;  // virtual seconds to run headless; 0: until quit is asked
  std::int64_t headless_step_us = 16667;
  float max_step_s = 1.0f / 20;       // longest step a windowed frame may take
  int fps_cap = 60;                   // windowed, when the display's refresh rate is unknown
  std::function<bool()> after_frame;  // runs after each frame; false stops the loop
};

// Runs frames until the platform is asked to quit, the headless time is over or `after_frame`
// says stop. Returns the number of frames run.
std::uint64_t run_loop(Engine& engine, Platform& platform, const LoopOptions& options);

// Measures real frame time for a windowed loop.
class FrameTimer {
 public:
  FrameTimer();
  // Microseconds since the previous call (or construction), at most `max_us`.
  std::int64_t step_us(std::int64_t max_us);
  // Whole milliseconds left of the current frame's share of `fps` frames a second.
  int ms_left(int fps) const;
  // Sleeps so that frames come no faster than `fps`.
  void pace(int fps);

 private:
  std::uint64_t last_ = 0, frame_start_ = 0;
};

}  // namespace engine
