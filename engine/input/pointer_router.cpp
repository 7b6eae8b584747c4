#include "engine/input/pointer_router.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/input/display_size.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/picture_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class H>
bool handles(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->as<H>() && c->active_and_enabled()) return true;
  return false;
}

template <class H>
SceneObject* handler_of(SceneObject* o) {
  for (; o; o = o->parent())
    if (handles<H>(*o)) return o;
  return nullptr;
}

bool takes_only_taps(const SceneObject* o) {
  if (!o) return false;
  for (const auto& c : o->components())
    if (auto* t = c->as<TapOnlyTarget>(); t && c->active_and_enabled() && t->takes_only_taps())
      return true;
  return false;
}

bool handles_drag(const SceneObject& o) {
  return handles<BeginDragHandler>(o) || handles<DragHandler>(o) || handles<EndDragHandler>(o);
}

// Calls `f` on every component of `o` that handles H. Handlers may destroy or deactivate things,
// so each one is looked up again by id before its call.
template <class H, class F>
void send(const ObjRef& ref, F&& f) {
  SceneObject* o = ref.get();
  if (!o || !o->active_in_hierarchy()) return;
  // Ids are gathered before the first call, so the second loop never walks a component list that a
  // handler is changing. At most 16 matching components of one object are called.
  std::uint64_t ids[16];
  std::size_t n = 0;
  for (const auto& c : o->components())
    if (n < std::size(ids) && c->as<H>()) ids[n++] = c->id();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = component_by_id(ids[i]);
    if (c && c->active_and_enabled())
      if (auto* h = c->as<H>()) f(*h);
  }
}

// A hit on a descendant counts too: the pointer is still over a button while it is on the label
// inside it.
bool over(SceneObject* hit, const ObjRef& target) {
  SceneObject* t = target.get();
  return hit && t && (hit == t || hit->is_descendant_of(*t));
}

// Searches the ancestors as well, so an icon inside a button takes presses. An exit handler alone
// does not count.
bool handles_presses(SceneObject* o) {
  for (; o; o = o->parent())
    if (handles<PointerDownHandler>(*o) || handles<PointerClickHandler>(*o) ||
        handles<PointerUpHandler>(*o) || handles_drag(*o))
      return true;
  return false;
}

int layer_of(const DrawItem& it) {
  // Dropping the low 61 bits of the sort key leaves the layer, so items of one layer compare equal
  // whatever their order within it.
  return static_cast<int>(it.key >> 61);
}

}  // namespace

void PointerRouter::reset() {
  // Surveys still alive will each decrement the counter when they end, so the count has to survive
  // the reset.
  const int surveys = surveys_;
  *this = PointerRouter{};
  surveys_ = surveys;
}

PointerRouter::Survey::~Survey() {
  // With nested surveys, only the last one to end drops the collected scene.
  if (--router_.surveys_ == 0) router_.collected_.valid = false;
}

PointerRouter::Collected* PointerRouter::collect(Vec2 screen, Vec2& world) {
  const Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Engine& e = Engine::current();
  const View view =
      View::of(*cam, static_cast<float>(e.screen_width()), static_cast<float>(e.screen_height()));
  // One list with hits answers both kinds of question: the graphics it draws are the same, in
  // the same order.
  Collected& c = collected_;
  const std::uint64_t frame = e.clock().frame, lookup = Engine::lookup_version();
  // Reuse needs a live survey and an unchanged frame, lookup version, camera and view. The point
  // is not compared, because the list does not depend on it.
  const bool same = c.valid && surveys_ > 0 && c.frame == frame && c.lookup == lookup &&
                    c.camera == cam && c.view.ppu == view.ppu && c.view.center == view.center &&
                    c.view.width == view.width && c.view.height == view.height;
  if (!same) {
    c.list.build(e, view, true);
    // Targets match items by index, so they are cleared whenever the list is rebuilt.
    c.targets.assign(c.list.items().size(), Target{});
    c.view = view;
    // A list built outside a survey is never marked valid, so the next call builds it again.
    c.valid = surveys_ > 0;
    c.frame = frame;
    c.lookup = lookup;
    c.camera = cam;
  }
  world = view.to_world(screen);
  return &c;
}

const PointerRouter::Target& PointerRouter::target(Collected& c, std::size_t i) {
  Target& t = c.targets[i];
  if (t.known) return t;
  t.known = true;
  const DrawItem& it = c.list.items()[i];
  if (it.kind == DrawKind::collider) {
    t.centre = it.world.apply(static_cast<const Collider2D*>(it.component)->offset);
    t.sprite = it.object->get_component<SpriteRenderer>();
    t.to_local = it.world.inverse();
  } else if (const auto* rt = it.object->get_component<RectTransform>()) {
    const Rect r = rt->rect();
    t.has_rect = true;
    t.rect = r;
    t.to_local = it.world.inverse();
    t.centre = it.world.apply(Vec2{r.x + r.w / 2, r.y + r.h / 2});
  } else {
    t.centre = it.world.apply(Vec2{});
  }
  return t;
}

bool PointerRouter::takes_presses(Collected& c, std::size_t i) {
  std::int8_t& t = c.targets[i].takes_presses;
  if (t < 0) t = handles_presses(c.list.items()[i].object) ? 1 : 0;
  return t > 0;
}

PointerRouter::Reach PointerRouter::reach(Collected& c, std::size_t i, Vec2 world) {
  const Target& t = target(c, i);
  const DrawItem& it = c.list.items()[i];
  if (it.kind == DrawKind::collider) {
    const bool on_shape = static_cast<const Collider2D*>(it.component)->contains(world);
    // A collider stands for its object's picture where it has one, or is all there is to see.
    const bool shown = t.sprite ? on_picture(*t.sprite, t.to_local.apply(world)) : on_shape;
    return {t.centre, on_shape, shown};
  }
  const bool on_rect = t.has_rect && t.rect.contains(t.to_local.apply(world));
  return {t.centre, on_rect, on_rect};
}

namespace {

bool clipped(const DrawList& list, const DrawItem& it, Vec2 screen) {
  return it.clip >= 0 && !list.clips()[static_cast<std::size_t>(it.clip)].contains(screen);
}

// The nearest centre among the touch areas reaching a point, on the topmost sorting layer that
// has one there.
struct NearestArea {
  SceneObject* best = nullptr;
  float distance = 0;
  int layer = 0;

  void offer(SceneObject* o, float d, int on_layer) {
    if (best && on_layer < layer) return;
    if (!best || d < distance) {
      if (!best) layer = on_layer;
      best = o;
      distance = d;
    }
  }
};

}  // namespace

SceneObject* PointerRouter::hit(Vec2 screen) {
  Vec2 world;
  Collected* c = collect(screen, world);
  if (!c) return nullptr;
  const float finger = kMinTouchSize / 2 * kWorldUnitsPerCanvasUnit;
  // Where the screen is small enough that the minimum is under a real fingertip, an area grows
  // to one, but only over points no other area or picture claims.
  const float roomy = std::max(finger, display_size().px(kRoomyTouchMm / 2) / c->view.ppu);
  const auto& items = c->list.items();
  NearestArea near, far;  // areas reaching the point at the minimum, and grown
  const auto reaching = [&] { return near.best ? near.best : far.best; };
  for (std::size_t i = items.size(); i-- > 0;) {
    const DrawItem& it = items[i];
    if (!it.hit) continue;
    if (clipped(c->list, it, screen)) continue;
    const Reach r = reach(*c, i, world);
    // What the child sees under the finger takes the press, over any touch area around it.
    if (r.shown) {
      if (takes_presses(*c, i)) return it.object;
      SceneObject* area = reaching();
      return area ? area : it.object;  // covers all below
    }
    const float d = distance(world, r.centre);
    if (!r.on_shape && d > roomy) continue;
    if (!takes_presses(*c, i)) continue;
    if (r.on_shape || d <= finger) near.offer(it.object, d, layer_of(it));
    far.offer(it.object, d, layer_of(it));
  }
  return reaching();
}

std::vector<SceneObject*> PointerRouter::drawn_at(Vec2 screen) {
  std::vector<SceneObject*> out;
  Vec2 world;
  Collected* c = collect(screen, world);
  if (!c) return out;
  const auto& items = c->list.items();
  for (std::size_t i = items.size(); i-- > 0;) {
    const DrawItem& it = items[i];
    if (!it.draw || (it.kind != DrawKind::image && it.kind != DrawKind::text)) continue;
    if (clipped(c->list, it, screen)) continue;
    if (reach(*c, i, world).on_shape) out.push_back(it.object);
  }
  return out;
}

PointerEvent PointerRouter::event(Vec2 at) const {
  PointerEvent e;
  e.screen = at;
  e.press_screen = press_;
  // Measured from last_, so move() and up() must build their event before they overwrite last_.
  // down() sets last_ first, which makes its delta zero.
  e.delta = at - last_;
  if (const Camera* cam = Camera::main()) e.world = cam->screen_to_world(at);
  return e;
}

bool PointerRouter::down(Vec2 at) {
  SceneObject* h = hit(at);
  // A palm or a finger resting on nothing claims nothing, so it never blocks the next finger.
  if (!handles_presses(h)) return false;
  held_ = true;
  dragging_ = false;
  press_ = last_ = at;
  pressed_ = h;
  SceneObject* target = handler_of<PointerDownHandler>(h);
  if (!target) target = handler_of<PointerClickHandler>(h);
  target_ = target ? target : h;
  inside_ = true;
  SceneObject* d = h;
  while (d && !handles_drag(*d))
    d = d->parent();
  drag_ = d;
  slip_px_ =
      takes_only_taps(handler_of<PointerClickHandler>(h)) ? display_size().px(kTapSlipMm) : 0;
  const PointerEvent e = event(at);
  if (target)
    send<PointerDownHandler>(target, [&](PointerDownHandler& x) { x.on_pointer_down(e); });
  return true;
}

void PointerRouter::move(Vec2 at) {
  if (!held_) {
    last_ = at;
    return;
  }
  const PointerEvent e = event(at);
  last_ = at;
  // Only an exit handler cares whether the pointer left the target: a carried item has none, and
  // looking under the pointer at every move would cost a scene walk a frame.
  if (SceneObject* on_exit = handler_of<PointerExitHandler>(pressed_.get())) {
    if (inside_ && !over(hit(at), target_)) {
      inside_ = false;
      send<PointerExitHandler>(on_exit, [&](PointerExitHandler& x) { x.on_pointer_exit(e); });
    } else if (!inside_ && over(hit(at), target_)) {
      inside_ = true;
    }
  }
  if (!dragging_ && drag_ && distance(at, press_) > std::max(drag_threshold_px(), slip_px_)) {
    dragging_ = true;
    send<BeginDragHandler>(drag_, [&](BeginDragHandler& x) { x.on_begin_drag(e); });
  }
  if (dragging_) send<DragHandler>(drag_, [&](DragHandler& x) { x.on_drag(e); });
}

void PointerRouter::up(Vec2 at) {
  if (!held_) return;
  const PointerEvent e = event(at);
  last_ = at;
  held_ = false;
  SceneObject* pressed = pressed_.get();
  send<PointerUpHandler>(handler_of<PointerUpHandler>(pressed),
                         [&](PointerUpHandler& x) { x.on_pointer_up(e); });
  if (!dragging_ && pressed_.get()) {
    SceneObject* click = handler_of<PointerClickHandler>(pressed_.get());
    const bool within_slip = slip_px_ > 0 && distance(at, press_) <= slip_px_;
    if (click && (within_slip || handler_of<PointerClickHandler>(hit(at)) == click))
      send<PointerClickHandler>(click, [&](PointerClickHandler& x) { x.on_pointer_click(e); });
  }
  if (dragging_) send<EndDragHandler>(drag_, [&](EndDragHandler& x) { x.on_end_drag(e); });
  dragging_ = false;
  pressed_ = target_ = drag_ = ObjRef();
}

void PointerRouter::route(const std::vector<PointerInput>& events) {
  // Handlers move things between presses, so routing never reuses a collected scene.
  const int surveys = std::exchange(surveys_, 0);
  for (const PointerInput& in : events) {
    // One gesture at a time: while a finger holds it, the others rest.
    if (held_ && in.finger != finger_) continue;
    bool ours = held_;
    switch (in.phase) {
      case PointerPhase::down:
        if (held_) {  // its own release was lost: end the old press first
          up(last_);
          input().track({PointerPhase::up, last_, finger_});
        }
        ours = down(in.screen);
        if (ours) finger_ = in.finger;
        break;
      case PointerPhase::move:
        move(in.screen);
        break;
      case PointerPhase::up:
        up(in.screen);
        break;
    }
    // Unclaimed touches still move the pointer scripts see, but only as a hover.
    input().track(ours ? in : PointerInput{PointerPhase::move, in.screen, in.finger});
  }
  surveys_ = surveys;
}

float drag_threshold_px() {
  constexpr float kMm = 3, kMinPx = 8;
  return std::max(kMinPx, display_size().px(kMm));
}

PointerRouter& pointer_router() {
  static PointerRouter router;
  return router;
}

void install_pointer_routing(Engine& engine) {
  // The router is a static that outlives any one engine, so a press left from earlier use is
  // dropped here.
  pointer_router().reset();
  engine.set_input_phase([] {
    // This must come before route(), as it fills the event list that route() reads.
    input().begin_frame();
    pointer_router().route(input().frame_events());
  });
}

}  // namespace engine
