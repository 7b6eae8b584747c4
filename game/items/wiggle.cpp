/*
 * Plays seven fixed angles around the rest rotation: 8, -8, 5.28, -5.28, 2.64, -2.64 and 0
 * degrees, 0.04 s each.
 */
#include "game/items/wiggle.h"

#include <array>

namespace game {
namespace {
constexpr const char* kRoutine = "Wiggle";
}

void Wiggle::Start(engine::Script& owner) {
  // During a shake the current rotation is a swing's angle, so it is read only when none runs.
  if (!owner.is_routine_running(kRoutine)) rest_ = owner.object().local_rotation();
  owner.stop_routine(kRoutine);
  owner.start_routine(kRoutine, Shake(owner.object(), rest_));
}

engine::Routine Wiggle::Shake(engine::SceneObject& object, float rest) {
  constexpr std::array<float, 7> kSwings = {1, -1, 0.66f, -0.66f, 0.33f, -0.33f, 0};
  for (float swing : kSwings) {
    object.set_local_rotation(rest + swing * kWiggleDegrees);
    co_await engine::wait(kWiggleSeconds / kSwings.size());
  }
}

}  // namespace game
