#include "app/stuck_watch.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/overlay_group.h"
#include "game/navigation/menu.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace app {
namespace {

using game::GameData;
using game::RoomScene;

// The longest a blocker stays up by the rules is a hint paid for with a video: 2.0 s, 3.0 s more,
// then 0.52 s hidden but blocking. A popup's animation is shorter. A few frames of slack on top.
double max_blocked_s() {
  return 2.0 + 3.0 + 0.52 + 0.1;
}
// The room is back in play 0.7 s after its pause closes and 2.1 s after it starts; the longest
// quiet time is the wait before the level-end popup. Generous, so only a stuck room trips it.
double max_room_closed_s() {
  return GameData::AnimationInactiveTime + 2.0;
}

double now_s(const engine::Engine& engine) {
  return static_cast<double>(engine.clock().unscaled_us) / 1e6;
}

bool advert_showing() {
  return engine::ads::service().full_screen_showing();
}

bool blocker_up(const engine::Engine& engine) {
  for (const engine::OverlayGroup* g : engine.find_objects_of_type<engine::OverlayGroup>()) {
    const std::string& name = g->object().name();
    if (g->blocks_input && (name == "BlockAll" || name == "ForegroundBlockAll")) return true;
  }
  return false;
}

bool within(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A button on screen that a tap on its middle reaches: the way out of an open popup, or out of
// whatever opened above it (the grown-ups' gate over a popup, say).
bool has_reachable_button(const engine::Engine& engine) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  for (engine::Button* b : engine.find_objects_of_type<engine::Button>()) {
    if (!b->enabled() || !b->can_click()) continue;
    const engine::Vec2 at = cam->world_to_screen(b->object().world_position());
    if (within(engine::pointer_router().hit(at), &b->object())) return true;
  }
  return false;
}

std::string out_of_range(const char* name, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return {};
  return std::string("counter ") + name + " = " + std::to_string(value) + ", outside " +
         std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

std::string StuckWatch::observe(engine::Engine& engine) {
  const double now = now_s(engine);
  // After a long stretch unseen (the bot playing out a room, say), a blocker up now is not known
  // to have stayed up: it may be a new one. The waits count from here.
  if (last_seen_s_ >= 0 && now - last_seen_s_ > max_blocked_s()) {
    blocked_since_s_ = -1;
    room_closed_since_s_ = -1;
  }
  last_seen_s_ = now;
  const bool advert = advert_showing();
  const bool blocked = blocker_up(engine);
  if (blocked && !advert) {
    if (blocked_since_s_ < 0) blocked_since_s_ = now;
    if (now - blocked_since_s_ > max_blocked_s())
      return "an input blocker stays up for more than " + std::to_string(max_blocked_s()) + " s";
  } else {
    blocked_since_s_ = -1;
  }

  const bool popup = !engine.find_objects_of_type<game::Menu>().empty();
  const bool room_waits = engine.scene_name() == "Room" && RoomScene::bPause && !popup && !advert;
  if (room_waits) {
    if (room_closed_since_s_ < 0) room_closed_since_s_ = now;
    if (now - room_closed_since_s_ > max_room_closed_s())
      return "the room takes no input " + std::to_string(max_room_closed_s()) +
             " s after its popups closed";
  } else {
    room_closed_since_s_ = -1;
  }
  return {};
}

std::string StuckWatch::check(engine::Engine& engine) const {
  const auto popups = engine.find_objects_of_type<game::Menu>();
  if (!popups.empty() && !blocker_up(engine) && !advert_showing() && !has_reachable_button(engine))
    return "with the popup " + popups.back()->object().name() + " open, no button a tap reaches";

  const int rooms = GameData::kLastRoom;
  for (std::string broken :
       {out_of_range("GameData.CurrentLevel", GameData::CurrentLevel, 1, rooms),
        out_of_range("GameData.LastLevel", GameData::LastLevel, 1, rooms),
        out_of_range("RoomScene.selectedRoom", RoomScene::selectedRoom, 1, rooms),
        out_of_range("GameData.HintsLeft", GameData::HintsLeft, 0, 3),
        out_of_range("GameData.TimeLeft", GameData::TimeLeft, 0, 300),
        out_of_range("GameData.CompletedTasks", GameData::CompletedTasks, 0, GameData::TotalTasks)})
    if (!broken.empty()) return broken;
  for (int left : RoomScene::ToolActionsLeft)
    if (left < 0) return "counter RoomScene.ToolActionsLeft below 0";
  return {};
}

}  // namespace app
