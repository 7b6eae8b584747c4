/*
 * Combines the settings of the enabled overlay groups on an object and its ancestors. Alphas
 * multiply, so two groups at 0.5 give 0.25; for the two flags, a single false wins. With no groups
 * the results are 1 and true.
 */
#include "engine/ui/overlay_group.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {
template <class F>
void for_each_group(const SceneObject& o, F&& f) {
  // Starts at the object itself, so a group also affects graphics and buttons beside it.
  for (const SceneObject* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* g = c->as<const OverlayGroup>(); g && g->enabled()) f(*g);
}
}  // namespace

float group_alpha(const SceneObject& o) {
  float a = 1;
  for_each_group(o, [&](const OverlayGroup& g) { a *= g.alpha; });
  return a;
}

bool groups_block_input(const SceneObject& o) {
  bool block = true;
  for_each_group(o, [&](const OverlayGroup& g) { block = block && g.blocks_input; });
  return block;
}

bool groups_interactable(const SceneObject& o) {
  bool on = true;
  for_each_group(o, [&](const OverlayGroup& g) { on = on && g.interactable; });
  return on;
}

}  // namespace engine
