#pragma once
// Physics queries over the active, enabled 2D colliders of the scene.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

// A set of physics layers; layer names are those of scene objects ("Trash", "Tool1Interact").
int layer_mask(std::initializer_list<std::string_view> names);
inline constexpr int kAllLayers = ~0;

// Every collider on a layer of `mask` that overlaps the circle, in scene (hierarchy) order.
std::vector<Collider2D*> overlap_circle_all(Vec2 center, float radius, int mask = kAllLayers);

}  // namespace engine
