/*
 * Answers the drawing and hit-testing questions for a UI element by joining its own settings with
 * those of the overlay groups around it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/overlay_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Graphic::effective_alpha() const {
  return color.a * group_alpha(object());
}

bool Graphic::hittable() const {
  return raycast_target && active_and_enabled() && groups_block_input(object());
}

bool Graphic::contains_screen_point(Vec2 screen) const {
  const auto* rt = object().get_component<RectTransform>();
  const Camera* cam = Camera::main();
  if (!rt || !cam) return false;
  // The test is made in the object's local space, because rect() is measured from its pivot there.
  const Vec2 local = object().world_to_local(cam->screen_to_world(screen).xy());
  return rt->rect().contains(local);
}

}  // namespace engine
