/*
 * Averages the rates of single frames until a countdown runs out, then writes the mean to the text
 * on its own object.
 */
#include "game/diagnostics/fps_counter.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace game {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kYellow{1, 0.9215686f, 0.0156863f, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void FPS_Counter::start() {
  timeleft = updateInterval;
  FPS_Text = object().get_component<engine::Text>();
}

void FPS_Counter::update() {
  const float dt = engine::delta_time();
  timeleft -= dt;
  // A time scale of 0.5 with a dt of 1/120 counts as 60. A frame with dt 0 adds no rate but still
  // counts in the mean.
  if (dt > 0) accum += engine::time_scale() / dt;
  ++frames;
  if (timeleft > 0) return;
  const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
  if (auto* label = FPS_Text.get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(fps));
    label->text = buf;
    label->color = fps < 15 ? kRed : fps < 25 ? kYellow : kGreen;
  }
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace game
