/*
 * Keeps the highlight's image and position in step with the active item, if there is one.
 */
#include "game/items/glow.h"

namespace game {

void Glow::late_update() {
  engine::Image* image = imgGlow.get();
  if (!image) return;
  if (engine::SceneObject* item = ActiveItem.get()) {
    image->set_enabled(true);
    const engine::Vec3 at = item->world_position();
    // The highlight keeps its own z, so following an item never changes its depth.
    object().set_world_position({at.x, at.y, object().world_position().z});
  } else {
    image->set_enabled(false);
  }
}

}  // namespace game
