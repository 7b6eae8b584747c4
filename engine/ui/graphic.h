#pragma once
// A drawn UI element that pointer input can hit (unless it is not a raycast target or an overlay
// group above it does not block input).
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycast_target = true;

  // Alpha after every overlay group above it.
  float effective_alpha() const;
  // Whether pointer input can hit it now (enabled, active, a target, every group above blocking).
  bool hittable() const;
  bool contains_screen_point(Vec2 screen) const;
};

template <class T>
void describe_graphic(TypeBuilder<T>& t) {
  t.field("color", &T::color).field("raycastTarget", &T::raycast_target);
}

}  // namespace engine
