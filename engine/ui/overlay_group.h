#pragma once
// An overlay group: its alpha multiplies everything below it; when it does not block input, its
// graphics let pointer events through; when it is not interactable, buttons below do not click.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

class SceneObject;

class OverlayGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_input = true;

  static void describe(TypeBuilder<OverlayGroup>& t) {
    t.field("alpha", &OverlayGroup::alpha)
        .field("interactable", &OverlayGroup::interactable)
        .field("blocksInput", &OverlayGroup::blocks_input);
  }
};

// Walks the overlay groups of `o` and its ancestors.
float group_alpha(const SceneObject& o);
bool groups_block_input(const SceneObject& o);
bool groups_interactable(const SceneObject& o);

}  // namespace engine
