/*
 * Builds layer masks from names and walks the scene's objects through such a mask, collecting the
 * enabled colliders of active objects that report an overlap with the circle.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

namespace engine {

int layer_mask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names) {
    const int index = Engine::current().layer_index(name);
    // Index 3 adds 8; an index outside 0 to 31 adds nothing, so a mask may end up 0 and match no
    // object.
    if (index >= 0 && index < 32) mask |= static_cast<int>(1u << index);
  }
  return mask;
}

std::vector<Collider2D*> overlap_circle_all(Vec2 center, float radius, int mask) {
  std::vector<Collider2D*> hits;
  Engine::current().for_each_object([&](SceneObject& o) {
    const int layer = o.layer();
    if (layer < 0 || layer >= 32 || !(static_cast<unsigned>(mask) & (1u << layer))) return;
    if (!o.active_in_hierarchy()) return;
    for (auto* c : o.get_components<Collider2D>())
      if (c->enabled() && c->overlaps_circle(center, radius)) hits.push_back(c);
  });
  return hits;
}

}  // namespace engine
