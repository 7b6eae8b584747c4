/*
 * Converts millimetres to pixels by the known density, or by the screen's shorter side without
 * one.
 */
#include "engine/input/display_size.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

float DisplaySize::pixels_per_mm() const {
  constexpr float kMmPerInch = 25.4f, kTabletShorterSideMm = 120;
  if (known()) return dpi() / kMmPerInch;
  const Engine& e = Engine::current();
  // At least 1 keeps the scale positive; 1200 pixels give 10 per mm.
  const int shorter = std::max(1, std::min(e.screen_width(), e.screen_height()));
  return static_cast<float>(shorter) / kTabletShorterSideMm;
}

DisplaySize& display_size() {
  static DisplaySize the_display;
  return the_display;
}

}  // namespace engine
