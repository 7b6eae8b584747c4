#pragma once
// Rubbing with a held tool: the dirt under the tool's head fades with the distance the head
// travels over it, and a spot is gone after about three strokes across it.
#include "engine/core/math.h"

namespace game {

struct RubResult {
  bool rubbed = false;  // some dirt faded
  int finished = 0;     // spots this stroke rubbed away
};

// The head went from `from` to `to` (world units): rubs the dirt on the layers of `mask` that it
// passed over, however far it went in one step.
RubResult RubAlong(engine::Vec2 from, engine::Vec2 to, int mask);

}  // namespace game
