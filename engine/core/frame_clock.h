#pragma once
// Time as the frame loop sees it. Integer microseconds keep headless runs exact; nothing in the
// engine or the game reads the wall clock for play time.
#include <cstdint>

namespace engine {

struct FrameClock {
  std::int64_t scaled_us = 0;    // scaled time since start
  std::int64_t unscaled_us = 0;  // real (or virtual) time since start
  float delta_s = 0;             // scaled duration of the current frame
  float unscaled_delta_s = 0;
  float time_scale = 1;
  std::uint64_t frame = 0;  // number of the current frame, from 1
  std::uint64_t tick = 0;   // counts routine-resume phases; orders waits within a frame

  // Starts a new frame that lasts `step_us` of unscaled time.
  void advance(std::int64_t step_us) {
    ++frame;
    const auto scaled = static_cast<std::int64_t>(static_cast<double>(step_us) * time_scale);
    unscaled_us += step_us;
    scaled_us += scaled;
    unscaled_delta_s = static_cast<float>(step_us) / 1e6f;
    delta_s = static_cast<float>(scaled) / 1e6f;
  }
  float time_s() const { return static_cast<float>(static_cast<double>(scaled_us) / 1e6); }
};

}  // namespace engine
