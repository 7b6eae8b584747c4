// The bot on a zoomed room: it pans as a child does, with a finger on nothing, to bring a task
// into view, and carries a thing to a place out of view by holding it at the screen's edge.
#include <algorithm>
#include <cmath>

#include "app/autoplay.h"
#include "engine/input/display_size.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "game/items/item.h"

namespace app {
namespace {

constexpr float kInView = 60;       // pixels from the screen's edges that count as in view
constexpr int kLooks = 6;           // pans to bring one point into view
constexpr float kHoldLimitS = 6;    // longest hold at an edge while the view pans
constexpr float kFingerSpeed = 40;  // pixels a frame a finger travels to the edge
constexpr float kEdgeBandMm = 4;    // from the edge: half way into the band that pans the view

bool zoomed() {
  const engine::Camera* cam = engine::Camera::main();
  return cam && cam->zoom > 1;
}

engine::Vec2 screen_size(const engine::Engine& e) {
  return {static_cast<float>(e.screen_width()), static_cast<float>(e.screen_height())};
}

}  // namespace

bool Autoplay::in_clear_view(engine::Vec2 p) const {
  const engine::Vec2 size = screen_size(engine_);
  return p.x >= kInView && p.y >= kInView && p.x <= size.x - kInView && p.y <= size.y - kInView &&
         reach_.blocked(p).empty();
}

std::optional<engine::Vec2> Autoplay::empty_spot() const {
  const engine::Vec2 size = screen_size(engine_);
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  std::optional<engine::Vec2> best;
  float best_d = 0;
  for (int j = 1; j < 12; ++j)
    for (int i = 1; i < 16; ++i) {
      const engine::Vec2 p{size.x * static_cast<float>(i) / 16,
                           size.y * static_cast<float>(j) / 12};
      if (!reach_.blocked(p).empty() || engine::pointer_router().hit(p)) continue;
      const float d = engine::distance(p, size * 0.5f);
      if (!best || d < best_d) best = p, best_d = d;
    }
  return best;
}

bool Autoplay::look_at(engine::Vec3 world) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Vec2 size = screen_size(engine_);
  for (int look = 0; zoomed() && look < kLooks; ++look) {
    const engine::Vec2 p = cam->world_to_screen(world);
    if (in_clear_view(p)) return true;
    const std::optional<engine::Vec2> spot = empty_spot();
    if (!spot) return false;
    // The room follows the finger: moving it by what lies between the point and the middle
    // brings the point to the middle, as far as the finger can go on the screen.
    engine::Vec2 move = size * 0.5f - p;
    float k = 1;
    if (spot->x + move.x < 1) k = std::min(k, (spot->x - 1) / -move.x);
    if (spot->x + move.x > size.x - 1) k = std::min(k, (size.x - 1 - spot->x) / move.x);
    if (spot->y + move.y < 1) k = std::min(k, (spot->y - 1) / -move.y);
    if (spot->y + move.y > size.y - 1) k = std::min(k, (size.y - 1 - spot->y) / move.y);
    move = move * k;
    const engine::Vec2 before = cam->center();
    drag(*spot, *spot + move);
    if (engine::distance(cam->center(), before) < 1e-3f) break;  // the room's edge
  }
  return in_clear_view(cam->world_to_screen(world));
}

std::string Autoplay::carry_beyond_view(game::Item& item, engine::Vec2 from, engine::Vec3 goal,
                                        float slack) {
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vec2 size = screen_size(engine_);
  const float band = std::min(engine::display_size().px(kEdgeBandMm), 0.06f * size.y);
  // The item keeps the offset it had from the finger at the press, unless the room's border
  // holds it back while the finger is at the edge.
  const engine::Vec2 shift = from - cam->world_to_screen(item.object().world_position());
  engine::input().push({engine::PointerPhase::down, from, 0});
  step_(1);
  engine::Vec2 finger = from;
  for (const float until = now() + kHoldLimitS; now() < until;) {
    if (const FingerPoint to = reach_.near(goal, slack, shift); to.at) {
      constexpr int kSteps = 15;
      const engine::Vec2 start = finger;
      for (int i = 1; i <= kSteps; ++i) {
        finger = start + (*to.at - start) * (static_cast<float>(i) / kSteps);
        engine::input().push({engine::PointerPhase::move, finger, 0});
        step_(1);
      }
      engine::input().push({engine::PointerPhase::up, finger, 0});
      step_(1);
      return "";
    }
    // Into the band along the edge nearest the goal that pans the view, and held there; not to
    // the very edge, where the room's border would hold the item back from the finger.
    const engine::Vec2 g = cam->world_to_screen(goal) + shift;
    const engine::Vec2 edge{std::clamp(g.x, band, size.x - band),
                            std::clamp(g.y, band, size.y - band)};
    const float d = engine::distance(edge, finger);
    finger = d <= kFingerSpeed ? edge : finger + (edge - finger) * (kFingerSpeed / d);
    engine::input().push({engine::PointerPhase::move, finger, 0});
    step_(1);
  }
  engine::input().push({engine::PointerPhase::up, finger, 0});
  step_(1);
  return "its end place never came into view";
}

}  // namespace app
