#pragma once
// How the renderer makes a new scene's pictures before it shows the scene.
#include <cstdint>

namespace engine {

struct PictureOptions {
  int workers = -1;  // threads making pictures; -1: as many as the machine can spare
  // Without workers: how long each frame may spend making pictures while a scene waits for them
  // (the screen holds the last frame, so the frame has nothing else to do), and in play.
  double hold_budget_ms = 12;
  double budget_ms = 6;
  // The longest a new scene waits for its pictures (unscaled engine time); what is missing then
  // is made at once.
  std::int64_t hold_limit_us = 1'000'000;
};

}  // namespace engine
