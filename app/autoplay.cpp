#include "app/autoplay.h"

#include <cstdio>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace app {
namespace {

using game::Item;
using game::ItemActionType;

constexpr int kMaxAttempts = 400;
constexpr int kMaxSettleFrames = 60 * 20;

bool is_live_item(const Item* item) {
  return item && item->enabled() && item->object().active_in_hierarchy() && !item->bTaskCompleted &&
         item->object().name().rfind("HLP_", 0) != 0;
}

bool holder_ready(const Item& holder) {
  for (const auto& name : game::SplitList(holder.DepnedentItemsList, game::EmptyPieces::drop)) {
    if (holder.itemActionType == ItemActionType::changeSprite &&
        holder.ContainingItemsList.find(name + ";") == std::string::npos)
      return false;
    if (holder.itemActionType == ItemActionType::eraseSprite && !holder.object().find_child(name))
      return false;
  }
  return true;
}

engine::SceneObject* free_anchor_for(const Item& item) {
  if (engine::SceneObject* main = item.EndPosition.get(); main && main->child_count() == 0)
    return main;
  for (const auto& alt : item.alternativeEndPositions)
    if (alt && alt->child_count() == 0) return alt.get();
  return nullptr;
}

}  // namespace

void Autoplay::tap(engine::Vec3 world) {
  const engine::Vec2 at = engine::Camera::main()->world_to_screen(world);
  engine::input().push({engine::PointerPhase::down, at, 0});
  step_(1);
  engine::input().push({engine::PointerPhase::up, at, 0});
  step_(1);
}

void Autoplay::drag(engine::Vec3 from, engine::Vec3 to) {
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vec2 a = cam->world_to_screen(from), b = cam->world_to_screen(to);
  engine::input().push({engine::PointerPhase::down, a, 0});
  step_(1);
  // A finger first slips just past the drag threshold, where the drag takes hold, then travels.
  const float length = engine::distance(a, b);
  const engine::Vec2 dir = length > 0 ? (b - a) * (1.0f / length) : engine::Vec2{1, 0};
  const engine::Vec2 start = a + dir * (engine::drag_threshold_px() + 2);
  engine::input().push({engine::PointerPhase::move, start, 0});
  step_(1);
  constexpr int kSteps = 15;  // a quarter of a second
  for (int i = 1; i <= kSteps; ++i) {
    engine::input().push(
        {engine::PointerPhase::move, start + (b - start) * (static_cast<float>(i) / kSteps), 0});
    step_(1);
  }
  engine::input().push({engine::PointerPhase::up, b, 0});
  step_(1);
}

// Waits until nothing moves: no tool out, no item gliding, no popup, the room in play.
void Autoplay::settle() {
  for (int i = 0; i < kMaxSettleFrames; ++i) {
    bool busy =
        game::CleaningTool::activeToolNo != 0 || game::RoomScene::bPause || game::Item::bCleaning;
    if (!busy)
      for (Item* item : engine_.find_objects_of_type<Item>())
        if (item->bMovingBack) busy = true;
    if (!busy)
      for (auto* tool : engine_.find_objects_of_type<game::CleaningTool>())
        if (tool->bMovingBack) busy = true;
    if (!busy || game::GameData::CompletedTasks == game::GameData::TotalTasks) return;
    step_(1);
  }
}

bool Autoplay::act_on_tutorial() {
  const game::Tutorial* tut = game::Tutorial::Instance;
  if (!tut) return false;
  switch (game::Tutorial::TutorialPhase) {
    case 2:
      for (Item* dirt : engine_.find_objects_of_type<Item>()) {
        if (!is_live_item(dirt) || dirt->itemActionType != ItemActionType::clean) continue;
        if (engine_.layer_name(dirt->object().layer()) != "Tool1Interact") continue;
        for (auto* tool : engine_.find_objects_of_type<game::CleaningTool>())
          if (tool->ToolNo == 1) {
            drag(tool->object().world_position(), dirt->object().world_position());
            return true;
          }
      }
      return false;
    case 4:
      if (tut->F2Start && tut->F2Start->child(0)) tap(tut->F2Start->child(0)->world_position());
      return true;
    case 7:
      if (tut->F3Start && tut->F3Start->child(0))
        if (auto* item = tut->F3Start->child(0)->get_component<Item>(); item && item->EndPosition)
          drag(item->object().world_position(), item->EndPosition->world_position());
      return true;
    case 9:
      if (tut->btnHints) tap(tut->btnHints->object().world_position());
      return true;
    default:
      step_(10);  // the hand is still showing the way
      return true;
  }
}

bool Autoplay::act_on_next_task() {
  std::vector<Item*> items;
  for (Item* item : engine_.find_objects_of_type<Item>())
    if (is_live_item(item)) items.push_back(item);
  // Cleaning first, then what a tap finishes, then what is carried; holders once they are full.
  for (Item* dirt : items) {
    if (dirt->itemActionType != ItemActionType::clean) continue;
    const std::string layer = engine_.layer_name(dirt->object().layer());
    for (auto* tool : engine_.find_objects_of_type<game::CleaningTool>()) {
      if (layer != "Tool" + std::to_string(tool->ToolNo) + "Interact" || tool->bIskoriscen)
        continue;
      drag(tool->object().world_position(), dirt->object().world_position());
      return true;
    }
  }
  for (Item* item : items) {
    switch (item->itemActionType) {
      case ItemActionType::rotate:
        tap(item->object().world_position());
        return true;
      case ItemActionType::move:
      case ItemActionType::moveAndChangeSprite:
        if (!item->itemHolder.empty() && !engine_.find(item->itemHolder)) continue;
        if (engine::SceneObject* anchor = free_anchor_for(*item)) {
          drag(item->object().world_position(), anchor->world_position());
          return true;
        }
        continue;
      case ItemActionType::dispose:
        for (auto* collider : engine_.find_objects_of_type<engine::Collider2D>())
          if (engine_.layer_name(collider->object().layer()) == "Trash") {
            drag(item->object().world_position(), collider->object().world_position());
            return true;
          }
        continue;
      default:
        continue;
    }
  }
  for (Item* item : items) {
    const bool tap_task = item->itemActionType == ItemActionType::changeSprite ||
                          item->itemActionType == ItemActionType::eraseSprite;
    if (tap_task && holder_ready(*item)) {
      tap(item->object().world_position());
      return true;
    }
  }
  return false;
}

AutoplayResult Autoplay::play_room(int room) {
  game::RoomScene::selectedRoom = room;
  game::GameData::CurrentLevel = room;
  engine_.load_scene("Room");
  step_(1);
  step_(150);  // the room holds still for two seconds
  return finish_room();
}

AutoplayResult Autoplay::finish_room() {
  AutoplayResult r;
  r.room = game::RoomScene::selectedRoom;
  const float started = engine_.clock().time_s();
  std::string last_failure;
  for (attempts_ = 0; attempts_ < kMaxAttempts; ++attempts_) {
    if (game::GameData::CompletedTasks == game::GameData::TotalTasks || game::GameData::bOutOfTime)
      break;
    settle();
    if (game::GameData::CompletedTasks == game::GameData::TotalTasks) break;
    const bool acted = game::Tutorial::bTutorial ? act_on_tutorial() : act_on_next_task();
    if (!acted) {
      last_failure = "no task left that a finger could do";
      break;
    }
  }
  settle();
  r.seconds = engine_.clock().time_s() - started;
  r.done = game::GameData::CompletedTasks;
  r.total = game::GameData::TotalTasks;
  r.completed = r.total > 0 && r.done == r.total;
  if (!r.completed)
    r.stuck = game::GameData::bOutOfTime ? "time ran out"
              : last_failure.empty()     ? "too many attempts"
                                         : last_failure;
  step_(120);  // let the end popup open
  return r;
}

std::string describe(const AutoplayResult& r) {
  char line[160];
  std::snprintf(line, sizeof line, "room %d: %d/%d tasks in %.1f s", r.room, r.done, r.total,
                r.seconds);
  return r.completed ? line : std::string(line) + ", gave up: " + r.stuck;
}

}  // namespace app
