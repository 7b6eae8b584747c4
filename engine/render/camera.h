#pragma once
// The orthographic camera: `size` is half the visible height in world units (5: ten units high).
// Screen pixels have their origin at the bottom left, y up.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float size = 5;
  Color background{0.95f, 0.95f, 0.95f, 1};

  static void describe(TypeBuilder<Camera>& t) {
    t.field("size", &Camera::size).field("background", &Camera::background);
  }

  // The camera on the object tagged "MainCamera", or null.
  static Camera* main();

  Vec3 screen_to_world(Vec2 px) const;
  Vec2 world_to_screen(Vec3 world) const;
  // Pixels per world unit at the current screen size.
  float pixels_per_unit() const;
  float world_width() const;
  float world_height() const { return 2 * size; }
};

}  // namespace engine
