/*
 * Moves a star by finger or by itself into a basket, and opens and closes a popup behind an input
 * blocker. Every release ends in Land, which glides the star to the basket or back home. The popup
 * script polls the star's idle time and, once that is long enough, plays the star's glide and then
 * opens and closes the popup. A new drag first stops the star's routines, so that a glide and the
 * finger don't both move it.
 */
#include "app/demo.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace app {
namespace {
constexpr float kReach = 1.2f;      // world units around the basket that catch the star
constexpr float kIdleShowS = 4.0f;  // left alone this long, the demo shows itself

engine::Vec3 pointer_world(engine::Vec2 screen) {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->screen_to_world(screen) : engine::Vec3{};
}
}  // namespace

void DemoStar::describe(engine::TypeBuilder<DemoStar>& t) {
  t.field("basket", &DemoStar::basket)
      .field("burst", &DemoStar::burst)
      .field("chime", &DemoStar::chime);
}

void DemoStar::start() {
  home_ = object().world_position();
  last_touch_s_ = engine::Engine::current().clock().time_s();
}

float DemoStar::idle_s() const {
  return engine::Engine::current().clock().time_s() - last_touch_s_;
}

void DemoStar::on_begin_drag(const engine::PointerEvent&) {
  dragging_ = true;
  stop_all_routines();
}

void DemoStar::on_drag(const engine::PointerEvent& e) {
  last_touch_s_ = engine::Engine::current().clock().time_s();
  const engine::Vec3 p = pointer_world(e.screen);
  object().set_world_position({p.x, p.y, 0});
}

void DemoStar::on_end_drag(const engine::PointerEvent&) {
  dragging_ = false;
  start_routine("Land", Land());
}

engine::Routine DemoStar::Land() {
  const bool caught = basket && engine::distance(object().world_position().xy(),
                                                 basket->world_position().xy()) < kReach;
  const engine::Vec3 target = caught ? basket->world_position() : home_;
  // Each step starts from the current place, so the shares compound: t = 0.1 leaves 90% of the
  // way, t = 0.2 leaves 72%, t = 0.3 about 50%. The line after the loop closes the last sliver.
  for (float t = 0; t < 1; t += 0.1f) {
    object().set_world_position(engine::lerp(object().world_position(), target, t));
    co_await engine::wait(0.02f);
  }
  object().set_world_position(target);
  if (!caught) co_return;
  if (burst) {
    burst->object().set_world_position(target);
    burst->play();
  }
  if (chime) chime->play();
  co_await engine::wait(0.6f);
  if (burst) burst->stop();
  object().set_world_position(home_);
}

engine::Routine DemoStar::ShowTheWay() {
  // Only on_drag renews the idle time, so a star held still can pass for idle; it must not be
  // pulled from under the finger.
  if (dragging_ || !basket) co_return;
  const engine::Vec3 from = object().world_position(), to = basket->world_position();
  // Takes about a second. The last step may fall short of t = 1; Land covers the rest and plays
  // the burst and chime.
  for (float t = 0; t <= 1; t += engine::delta_time()) {
    object().set_world_position(engine::lerp(from, to, t));
    co_await engine::next_frame();
  }
  co_await Land();
}

void DemoPopup::describe(engine::TypeBuilder<DemoPopup>& t) {
  t.field("popup", &DemoPopup::popup)
      .field("blocker", &DemoPopup::blocker)
      .field("star", &DemoPopup::star)
      .method("Open", &DemoPopup::Open)
      .method("Close", &DemoPopup::Close)
      .method("Opened", &DemoPopup::Opened)
      .method("Closed", &DemoPopup::Closed);
}

void DemoPopup::start() {
  start_routine("SelfRun", SelfRun());
}

void DemoPopup::Open() {
  if (!popup) return;
  popup->set_active(true);
  if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("tOpen");
  if (auto* b = blocker.get()) b->blocks_input = true;  // nothing below reacts while it opens
}

// Only starts the closing: the popup stays active until Closed runs, so the animation has
// something to show.
void DemoPopup::Close() {
  if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("tClose");
  if (auto* b = blocker.get()) b->blocks_input = true;
}

void DemoPopup::Opened() {
  if (auto* b = blocker.get()) b->blocks_input = false;
}

void DemoPopup::Closed() {
  if (auto* b = blocker.get()) b->blocks_input = false;
  if (popup) popup->set_active(false);
}

engine::Routine DemoPopup::SelfRun() {
  for (;;) {
    co_await engine::wait(0.5f);
    DemoStar* s = star.get();
    if (!s || s->idle_s() < kIdleShowS || (popup && popup->active_self())) continue;
    s->start_routine("ShowTheWay", s->ShowTheWay());
    // The glide takes about 1 s, Land about 0.2 s plus its 0.6 s rest, so the star is home before
    // the popup opens.
    co_await engine::wait(2.0f);
    Open();
    co_await engine::wait(2.0f);
    Close();
    // The show does not renew the idle time, so an untouched demo repeats it about every 8.5 s:
    // 0.5 + 2 + 2 + 4.
    co_await engine::wait(kIdleShowS);
  }
}

void register_demo_types() {
  engine::register_type<DemoStar>("DemoStar");
  engine::register_type<DemoPopup>("DemoPopup");
}

}  // namespace app
