/*
 * Keeps a root canvas filling the camera's height whatever the window's shape. fit_to_screen()
 * runs on awake and on every late update: it takes height and place from the main camera, sets the
 * scale to match, and resizes the rectangle only when the size has changed. Nested canvases and
 * those with root off leave early.
 */
#include "engine/ui/canvas.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Gathers the rectangles of all descendants, parents before children, since a stretched parent
// that resizes also moves the anchor points of those below it.
void collect(SceneObject& o, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  for (const auto& ch : o.children()) {
    if (auto* rt = ch->get_component<RectTransform>())
      out.emplace_back(rt, rt->anchored_position());
    collect(*ch, out);
  }
}
}  // namespace

void Canvas::fit_to_screen() {
  if (!root) return;
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (p->get_component<Canvas>()) return;  // a canvas inside another one only sorts
  const Engine& e = Engine::current();
  const Camera* cam = Camera::main();
  const float world_h = !cam ? 10.0f : follows_view ? cam->world_height() : 2 * cam->size;
  const float aspect =
      e.screen_height() > 0 ? static_cast<float>(e.screen_width()) / e.screen_height() : 16.0f / 9;
  SceneObject& o = object();
  auto* rt = o.get_component<RectTransform>();
  // A 1024 by 768 screen gives 1440 by 1080 units; a view 10 world units high then gives a scale
  // of 10/1080.
  const Vec2 size{kCanvasReferenceHeight * aspect, kCanvasReferenceHeight};
  const float s = world_h / kCanvasReferenceHeight;
  const Vec2 at = !cam           ? Vec2{}
                  : follows_view ? cam->center()
                                 : cam->object().world_position().xy();
  const Vec3 here = o.world_position();
  if (here.x != at.x || here.y != at.y) o.set_world_position({at.x, at.y, here.z});
  if (o.local_scale().x != s || o.local_scale().y != s) o.set_local_scale({s, s, 1});
  o.set_local_rotation(0);
  if (rt && rt->size_delta == size) return;
  // Children keep their anchored positions as the canvas changes size.
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  collect(o, kept);
  if (!rt) rt = o.add_component<RectTransform>();
  rt->anchor_min = rt->anchor_max = rt->pivot = {0.5f, 0.5f};
  rt->size_delta = size;
  for (auto& [child, pos] : kept)
    child->set_anchored_position(pos);
}

}  // namespace engine
