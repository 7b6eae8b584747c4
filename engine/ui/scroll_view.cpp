/*
 * Pointer events move the content directly while a drag lasts, and late_update turns that movement
 * into a velocity that carries on after release. The two sides meet in dragging_, velocity and
 * drag_last_: the handlers set them up, and the frame pass measures the speed or spends it.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace engine {
namespace {
constexpr float kStopSpeed = 1;  // canvas units per second
}

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("inertia", &ScrollView::inertia)
      .field("decelerationRate", &ScrollView::deceleration_rate);
}

void ScrollView::on_begin_drag(const PointerEvent& e) {
  dragging_ = true;
  velocity = {};
  // Going back by this event's delta lets the first on_drag include the movement that began the
  // drag.
  last_screen_ = e.screen - e.delta;
  if (SceneObject* c = content.get()) drag_last_ = c->local_position().xy();
}

void ScrollView::on_drag(const PointerEvent& e) {
  SceneObject* c = content.get();
  const Camera* cam = Camera::main();
  if (!c || !cam) return;
  const Vec2 px = e.screen - last_screen_;
  last_screen_ = e.screen;
  // Screen pixels into the content's parent space.
  const Vec2 world = px * (1.0f / cam->pixels_per_unit());
  Vec2 local = world;
  // A parent scaled by 2 turns 10 world units into 5 local ones, so the content keeps pace with
  // the pointer.
  if (SceneObject* p = c->parent()) local = p->world_matrix().inverse().apply_vector(world);
  if (!horizontal) local.x = 0;
  if (!vertical) local.y = 0;
  c->set_local_position(c->local_position() + Vec3{local.x, local.y, 0});
}

void ScrollView::on_end_drag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity = {};
}

void ScrollView::late_update() {
  SceneObject* c = content.get();
  if (!c) return;
  const float dt = Engine::current().clock().unscaled_delta_s;
  if (dragging_) {
    // Measured every frame, not per move: a finger held still slows the throw down to nothing.
    // Smoothed, so one uneven frame does not decide it.
    if (dt <= 0) return;
    const Vec2 at = c->local_position().xy();
    const Vec2 now = (at - drag_last_) * (1.0f / dt);
    drag_last_ = at;
    // At 60 frames per second the weight is about 0.17; the cap at 1 keeps long frames from
    // overshooting the measured speed.
    velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    return;
  }
  if (velocity.x == 0 && velocity.y == 0) return;
  if (!inertia) {
    velocity = {};
    return;
  }
  velocity = velocity * std::pow(deceleration_rate, dt);
  // The decay alone only approaches zero, so this cut-off ends the glide.
  if (std::hypot(velocity.x, velocity.y) < kStopSpeed) {
    velocity = {};
    return;
  }
  const Vec2 step = velocity * dt;
  c->set_local_position(c->local_position() + Vec3{step.x, step.y, 0});
}

}  // namespace engine
