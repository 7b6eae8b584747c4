#include "game/items/wiggle.h"

#include <array>

namespace game {

engine::Routine Wiggle(engine::SceneObject& object) {
  constexpr std::array<float, 7> kSwings = {1, -1, 0.66f, -0.66f, 0.33f, -0.33f, 0};
  const float rest = object.local_rotation();
  for (float swing : kSwings) {
    object.set_local_rotation(rest + swing * kWiggleDegrees);
    co_await engine::wait(kWiggleSeconds / kSwings.size());
  }
}

}  // namespace game
