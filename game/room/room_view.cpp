#include "game/room/room_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/input/display_size.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/input/safe_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/items/item.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"

namespace game {
namespace {

constexpr float kSmallPictureMm = 100;
constexpr float kTouchMm = 8, kItemMm = 5;
// The smallest item picture's visible box across, in reference pixels (room 8's lamp).
constexpr float kSmallestItem = 54;
constexpr float kMostZoom = 2.5f;
constexpr float kHomeStripMm = 5;        // the phone's home-gesture strip along the bottom
constexpr float kControlsRow = 150;      // canvas units the controls take along the top
constexpr float kStartOverviewS = 2.0f;  // the room's start hold
constexpr float kZoomRate = 5;           // per second: about half a second to zoom in or out
constexpr float kEdgeMm = 9;             // a fingertip from an edge pans the view
constexpr float kEdgeSpeed = 0.9f;       // views a second at the very edge

float screen_w() {
  return static_cast<float>(engine::Engine::current().screen_width());
}
float screen_h() {
  return static_cast<float>(engine::Engine::current().screen_height());
}

// An open task, as a child sees it: a live item of the room, not its hint copy.
bool is_open_task(const Item& item) {
  return item.enabled() && !item.bTaskCompleted && item.object().active_in_hierarchy() &&
         item.object().name().rfind("HLP_", 0) != 0;
}

}  // namespace

float RoomPlayZoom(int screen_h_px, float picture_scale, float px_per_mm) {
  if (screen_h_px <= 0 || px_per_mm <= 0) return 1;
  const float h = static_cast<float>(screen_h_px);
  if (h * picture_scale / px_per_mm >= kSmallPictureMm) return 1;
  const float mm_per_ref = h / engine::kCanvasReferenceHeight / px_per_mm;
  const float z = std::max({1.0f, kTouchMm / (engine::kMinTouchSize * mm_per_ref),
                            kItemMm / (kSmallestItem * mm_per_ref)});
  return std::min(z, kMostZoom);
}

void RoomView::awake() {
  camera_ = object().get_component<engine::Camera>();
  started_s_ = engine::Engine::current().clock().time_s();
}

bool RoomView::in_play() const {
  const RoomScene* room = object().get_component<RoomScene>();
  return camera_ && !RoomScene::bPause && MenuManager::activeMenu.empty() &&
         !(room && room->bHintActivated) && std::abs(camera_->zoom - play_zoom_) < 0.01f;
}

float RoomView::wanted_zoom() const {
  const RoomScene* room = object().get_component<RoomScene>();
  if (room && room->bHintActivated) return 1;
  if (engine::Engine::current().clock().time_s() - started_s_ < kStartOverviewS) return 1;
  return play_zoom_;
}

void RoomView::update() {
  engine::Camera* cam = camera_;
  if (!cam) return;
  const RoomScene* room = object().get_component<RoomScene>();
  float picture_scale = 1;
  if (room && room->LevelBg)
    if (const engine::SceneObject* root = room->LevelBg->object().parent())
      picture_scale = root->local_scale().y;
  const float px_per_mm = engine::display_size().pixels_per_mm();
  const float zoom = RoomPlayZoom(static_cast<int>(screen_h()), picture_scale, px_per_mm);
  if (zoom != play_zoom_ && zoom > 1) {
    char line[96];
    std::snprintf(line, sizeof line, "room view: zoomed %.2f, the picture %.0f mm tall", zoom,
                  screen_h() * picture_scale / px_per_mm);
    engine::log().write(line);
  }
  play_zoom_ = zoom;
  if (play_zoom_ <= 1) {
    cam->zoom = 1, cam->pan = {};
    if (arrow) arrow->object().set_active(false);
    return;
  }
  const float dt = engine::Engine::current().clock().unscaled_delta_s;
  const float want = wanted_zoom();
  cam->zoom += (want - cam->zoom) * std::min(1.0f, dt * kZoomRate);
  if (std::abs(want - cam->zoom) < 0.005f) cam->zoom = want;
  // Zooming out keeps where the child was; zooming in goes back there, or at first to where the
  // tasks are.
  if (want < play_zoom_ && !focus_ && cam->zoom > 1) focus_ = cam->center();
  if (want >= play_zoom_ && !focus_ && cam->zoom < play_zoom_) focus_ = tasks_centre(*cam);
  if (focus_ && want >= play_zoom_) cam->pan = *focus_ - cam->object().world_position().xy();
  if (focus_ && cam->zoom == play_zoom_) focus_.reset();
  if (in_play()) {
    follow_finger(*cam);
    pan_at_edges(*cam, dt);
    // The tutorial's hand shows where it points; a finger on the room has the view meanwhile.
    const std::optional<engine::Vec2> at = guided_place();
    if (at && !engine::input().pointer_held()) {
      const engine::Vec2 off = *at - cam->center();
      cam->pan = cam->pan + off * std::min(1.0f, dt * kZoomRate);
    }
  } else {
    pressed_on_nothing_ = panning_ = false;
  }
  keep_on_room(*cam);
  point_to_tasks_out_of_view(*cam);
}

std::optional<engine::Vec2> RoomView::guided_place() const {
  const Tutorial* tut = Tutorial::Instance;
  if (!tut || !Tutorial::Guiding()) return std::nullopt;
  const auto at = [](const engine::ObjRef& o) -> std::optional<engine::Vec2> {
    if (!o) return std::nullopt;
    return o->world_position().xy();
  };
  using Step = TutorialStep;
  const Step step = Tutorial::TutorialPhase;
  if (step >= Step::showTool && step <= Step::toolDone) return at(tut->F1End);
  if (step >= Step::awaitTap && step <= Step::showDrag) return at(tut->F2Start);
  if (step >= Step::awaitDrag && step <= Step::dragDone) {
    const auto from = at(tut->F3Start), to = at(tut->F3End);
    if (from && to) return (*from + *to) * 0.5f;
  }
  return std::nullopt;
}

engine::Vec2 RoomView::tasks_centre(const engine::Camera& cam) const {
  engine::Vec2 sum{};
  int n = 0;
  for (const Item* item : engine::Engine::current().find_objects_of_type<Item>())
    if (is_open_task(*item)) sum = sum + item->object().world_position().xy(), ++n;
  return n > 0 ? sum * (1.0f / static_cast<float>(n)) : cam.object().world_position().xy();
}

void RoomView::follow_finger(engine::Camera& cam) {
  for (const engine::PointerInput& e : engine::input().frame_events()) {
    if (e.finger != 0) continue;
    switch (e.phase) {
      case engine::PointerPhase::down:
        pressed_on_nothing_ = engine::pointer_router().hit(e.screen) == nullptr;
        panning_ = false;
        press_ = last_ = e.screen;
        break;
      case engine::PointerPhase::move:
        if (!pressed_on_nothing_) break;
        if (!panning_ && engine::distance(e.screen, press_) > engine::drag_threshold_px()) {
          panning_ = true;
          last_ = press_;  // the slip to the threshold moves the room too
        }
        // The room stays under the finger, as a sheet of paper would.
        if (panning_) cam.pan = cam.pan - (e.screen - last_) * (1.0f / cam.pixels_per_unit());
        last_ = e.screen;
        break;
      case engine::PointerPhase::up:
        pressed_on_nothing_ = panning_ = false;
        break;
    }
  }
}

void RoomView::pan_at_edges(engine::Camera& cam, float dt) {
  if (pressed_on_nothing_ || !engine::input().pointer_held() ||
      !engine::pointer_router().dragging()) {
    edge_armed_ = false;
    held_from_.reset();
    return;
  }
  const engine::Vec2 p = engine::input().pointer_position();
  const float w = screen_w(), h = screen_h();
  const float margin = std::min(engine::display_size().px(kEdgeMm), 0.15f * h);
  const auto depth = [&](float from_edge) {
    return std::clamp(1 - from_edge / margin, 0.0f, 1.0f);
  };
  const engine::Vec2 dir{depth(w - p.x) - depth(p.x), depth(h - p.y) - depth(p.y)};
  // A tool taken from its tray starts near the top edge: the view waits until the finger has
  // been away from the edges once, or has come a fingertip's way.
  if (!held_from_) held_from_ = p;
  if (engine::distance(p, *held_from_) > margin) edge_armed_ = true;
  if (dir.x == 0 && dir.y == 0) {
    edge_armed_ = true;
    return;
  }
  if (!edge_armed_) return;
  const engine::Vec2 before = cam.pan;
  cam.pan = cam.pan + dir * (kEdgeSpeed * cam.world_height() * dt);
  keep_on_room(cam);
  // What the finger holds goes with the view: the finger is over another part of the room now.
  if (cam.pan.x != before.x || cam.pan.y != before.y)
    engine::input().push({engine::PointerPhase::move, p, 0});
}

void RoomView::keep_on_room(engine::Camera& cam) const {
  const float w = screen_w(), h = screen_h();
  if (w <= 0 || h <= 0) return;
  // Past the picture only as the view closes in, so the whole room still fits at zoom 1.
  const float t = std::clamp((cam.zoom - 1) / (play_zoom_ - 1), 0.0f, 1.0f);
  const float ppu = cam.pixels_per_unit();
  const engine::SafeInsets& in = engine::safe_insets();
  const float strip = engine::display_size().px(kHomeStripMm);
  const float row = kControlsRow * h / engine::kCanvasReferenceHeight;
  const engine::Vec2 home = cam.object().world_position().xy();
  const float home_h = cam.size, home_w = cam.size * w / h;
  const float left = home.x - home_w - t * in.left / ppu;
  const float right = home.x + home_w + t * in.right / ppu;
  const float bottom = home.y - home_h - t * (strip + in.bottom) / ppu;
  const float top = home.y + home_h + t * (row + in.top) / ppu;
  const float view_h = cam.view_size(), view_w = view_h * w / h;
  const auto keep = [](float c, float lo, float hi) {
    return lo <= hi ? std::clamp(c, lo, hi) : (lo + hi) / 2;
  };
  const engine::Vec2 c = home + cam.pan;
  cam.pan = engine::Vec2{keep(c.x, left + view_w, right - view_w),
                         keep(c.y, bottom + view_h, top - view_h)} -
            home;
}

void RoomView::point_to_tasks_out_of_view(const engine::Camera& cam) {
  engine::Image* img = arrow.get();
  if (!img) return;
  engine::SceneObject& a = img->object();
  const float w = screen_w(), h = screen_h();
  const float row = kControlsRow * h / engine::kCanvasReferenceHeight;
  const engine::Vec2 mid{w / 2, h / 2};
  bool any_in_view = false, any = false;
  engine::Vec2 nearest{};
  float best = 0;
  for (const Item* item : engine::Engine::current().find_objects_of_type<Item>()) {
    if (!is_open_task(*item)) continue;
    const engine::Vec2 s = cam.world_to_screen(item->object().world_position());
    if (s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h - row) {
      any_in_view = true;
      break;
    }
    const float d = engine::distance(s, mid);
    if (!any || d < best) any = true, best = d, nearest = s;
  }
  const bool show = in_play() && any && !any_in_view;
  if (a.active_self() != show) a.set_active(show);
  if (!show) return;
  // On the canvas, at the edge the tasks lie beyond, clear of the controls' row.
  const float units = engine::kCanvasReferenceHeight / h;
  const engine::Vec2 d = (nearest - mid) * units;
  const float half_w = w * units / 2 - 80, up = 540 - kControlsRow - 70, down = 540 - 80;
  const float reach_x = d.x != 0 ? half_w / std::abs(d.x) : 1e9f;
  const float reach_y = d.y > 0 ? up / d.y : d.y < 0 ? down / -d.y : 1e9f;
  const float k = std::min(reach_x, reach_y);
  if (auto* rt = a.get_component<engine::RectTransform>()) rt->set_anchored_position(d * k);
  a.set_local_rotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
}

}  // namespace game
