#pragma once
// The orthographic camera: `size` is half the visible height in world units (5: ten units high)
// at its home view, centred on its object. `zoom` and `pan` move the view from there without
// moving the object, so what keeps to the home view (a canvas that does not follow) stays put.
// Screen pixels have their origin at the bottom left, y up.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float size = 5;
  Color background{0.95f, 0.95f, 0.95f, 1};
  float zoom = 1;  // 2: things are drawn twice as large
  Vec2 pan{};      // world units from the object's position to the view's centre

  static void describe(TypeBuilder<Camera>& t) {
    t.field("size", &Camera::size).field("background", &Camera::background);
  }

  // The camera on the object tagged "MainCamera", or null.
  static Camera* main();

  // The centre of the view in the world, and half its height.
  Vec2 center() const;
  float view_size() const { return size / zoom; }
  Vec3 screen_to_world(Vec2 px) const;
  Vec2 world_to_screen(Vec3 world) const;
  // Pixels per world unit at the current screen size.
  float pixels_per_unit() const;
  float world_width() const;
  float world_height() const { return 2 * view_size(); }
};

}  // namespace engine
