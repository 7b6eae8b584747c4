/*
 * Turns places in the world into screen points that a finger can use. press and near try a centre
 * and then two rings of points round it, and return the first point that passes, or the reason the
 * centre failed. For things in the room a point passes when nothing of the UI or an advert is
 * drawn over it; press also asks the pointer router whether the touch would land on the target.
 */
#include "app/autoplay_reach.h"

#include <array>
#include <cmath>

#include "engine/ads/offline_ads.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace app {
namespace {

// The UI's parts that do not hide the room from a finger.
bool passes_through(const std::string& part) {
  return part == "TutorialOverlay" || part == "ActiveTool" || part == "ViewArrow";
}

// The part of `ui` that `o` belongs to: "TopBar", "ToolTray", "PopUps/PopUpPause", … ("" if none).
std::string part_of(const engine::SceneObject& o, const engine::SceneObject& ui) {
  // Climbs until the parent is `ui`, so something deep inside Canvas/TopBar gives "TopBar".
  // Reaching the top without meeting `ui` gives "".
  const engine::SceneObject* p = &o;
  while (p->parent() && p->parent() != &ui)
    p = p->parent();
  if (p->parent() != &ui) return "";
  // "PopUps" itself is left out, since the climb below starts beneath it and would otherwise run
  // past the root.
  if (p->name() == "PopUps" && &o != p) {
    const engine::SceneObject* popup = &o;
    while (popup->parent() != p)
      popup = popup->parent();
    return "PopUps/" + popup->name();
  }
  return p->name();
}

// Offsets round a centre: none first, then two rings of eight.
std::array<engine::Vec2, 17> around(float radius) {
  std::array<engine::Vec2, 17> out{};
  for (int ring = 0; ring < 2; ++ring)
    for (int k = 0; k < 8; ++k) {
      // Steps of an eighth of a turn. Ring 1 with k = 2 fills out[11] with about (0, radius);
      // out[0] stays zero, the centre.
      const float a = static_cast<float>(k) * 0.7853982f;
      const float r = radius * (ring == 0 ? 0.5f : 1.0f);
      out[static_cast<std::size_t>(1 + ring * 8 + k)] = {r * std::cos(a), r * std::sin(a)};
    }
  return out;
}

}  // namespace

bool Reach::on_screen(engine::Vec2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine_.screen_width()) &&
         p.y < static_cast<float>(engine_.screen_height());
}

std::string Reach::blocked(engine::Vec2 screen) const {
  if (!on_screen(screen)) return "off the screen";
  const engine::SceneObject* ui = engine_.find("Canvas");
  const auto adverts = engine::ads::offline().panels();
  for (engine::SceneObject* o : engine::pointer_router().drawn_at(screen)) {
    // Adverts are tested before the UI parts, and also when there is no Canvas.
    for (engine::SceneObject* panel : adverts)
      if (o == panel || o->is_descendant_of(*panel)) return "under the advert " + panel->name();
    if (!ui) continue;
    const std::string part = part_of(*o, *ui);
    if (!part.empty() && !passes_through(part)) return "under " + part;
  }
  return "";
}

bool Reach::lands_on(engine::Vec2 screen, const engine::SceneObject& target) const {
  const engine::SceneObject* hit = engine::pointer_router().hit(screen);
  return hit && (hit == &target || hit->is_descendant_of(target));
}

FingerPoint Reach::press(const engine::SceneObject& target, bool in_ui) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {std::nullopt, "no camera"};
  // Half the smallest touch size, in world units.
  const float fingertip = engine::kMinTouchSize / 2 * engine::kWorldUnitsPerCanvasUnit;
  const engine::Vec3 centre = target.world_position();
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  std::string why;
  for (engine::Vec2 d : around(fingertip * 0.9f)) {
    const engine::Vec2 p = cam->world_to_screen(centre + engine::Vec3{d.x, d.y, 0});
    // A UI target would itself count as a cover in blocked(), so it only has to be on the screen;
    // lands_on still catches anything on top of it.
    std::string no = !in_ui ? blocked(p) : on_screen(p) ? "" : "off the screen";
    if (no.empty() && !lands_on(p, target)) no = "a press there lands elsewhere";
    if (no.empty()) return {p, ""};
    if (why.empty()) why = no;
  }
  return {std::nullopt, why};
}

// `slack` is in world units and goes in before the projection; `shift` is in pixels and is added
// after it. A slack of 0.5 tries the centre, then rings at 0.25 and 0.5. What a press would hit is
// not asked, as the finger is already down or aims at a mere place.
FingerPoint Reach::near(engine::Vec3 goal, float slack, engine::Vec2 shift) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {std::nullopt, "no camera"};
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  std::string why;
  for (engine::Vec2 d : around(slack)) {
    const engine::Vec2 p = cam->world_to_screen(goal + engine::Vec3{d.x, d.y, 0}) + shift;
    const std::string no = blocked(p);
    if (no.empty()) return {p, ""};
    if (why.empty()) why = no;
  }
  return {std::nullopt, why};
}

}  // namespace app
