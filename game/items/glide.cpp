/*
 * Moves an object in growing hops; the last t can overshoot 1, so callers set the final position
 * themselves.
 */
#include "game/items/glide.h"

namespace game {

engine::Routine Glide(engine::SceneObject& object, std::function<engine::Vec3()> target,
                      float step) {
  float t = 0;
  do {
    t += step;
    object.set_world_position(engine::lerp(object.world_position(), target(), t));
    co_await engine::wait(0.02f);
  } while (t < 1.0f);
}

}  // namespace game
