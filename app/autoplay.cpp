/*
 * Plays a room by pushing pointer events and letting the game run between them through step_.
 * finish_room resets the counters and calls play_tasks, whose loop on each pass first deals with a
 * cover over the room, then waits while the game is busy, and then tries one task. A task attempt
 * asks reach_ for screen points, counts itself in tries_ and makes its gesture. Results travel
 * back as text, where "" means acted or waited and anything else is the reason to stop. "" does
 * not prove that a task is finished: GameData's counters tell that, so a later pass may try the
 * same item again.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <vector>

#include "engine/ads/offline_ads.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/overlay_group.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/navigation/menu.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/grown_ups.h"

namespace app {
namespace {

using game::CleaningTool;
using game::GameData;
using game::Item;
using game::ItemActionType;

constexpr int kTriesPerTask = 3;
constexpr float kCoverLimitS = 8;    // an advert's video runs 4 s
constexpr float kBusyLimitS = 10;    // the start hold, a hint, the last effect take less
constexpr float kPopupLimitS = 4;    // the end popup opens 1 s after the last task
constexpr float kRoomLimitS = 600;   // longer than any room's countdown
constexpr float kToolSlack = 0.3f;   // a tool cleans within 0.5 of its head
constexpr float kCarrySlack = 0.5f;  // an item snaps within 1.13, the trash takes it within 0.5

// Filters out items that a finger has no business with: null, disabled, inactive, completed, or
// named with the prefix "HLP_". An item without a collider still counts as live; one whose
// collider is switched off does not.
bool is_live(const Item* item) {
  if (!item || !item->enabled() || !item->object().active_in_hierarchy() || item->bTaskCompleted)
    return false;
  if (item->object().name().rfind("HLP_", 0) == 0) return false;
  // Wiped dirt fades for a while with its collider already off.
  const auto* collider = item->object().get_component<engine::Collider2D>();
  return !collider || collider->enabled();
}

std::string task_name(const Item& item) {
  return item.object().name() + " (" + std::string(game::ToName(item.itemActionType)) + ")";
}

// A holder takes its tap only when every piece it depends on is there. A changeSprite holder needs
// each name, with its semicolon, in ContainingItemsList: if it depends on A and B and the list
// holds "A;", it is not ready. An empty dependency list is ready at once.
bool holder_ready(const Item& holder) {
  for (const auto& name : game::SplitList(holder.DepnedentItemsList, game::EmptyPieces::drop)) {
    if (holder.itemActionType == ItemActionType::changeSprite &&
        holder.ContainingItemsList.find(name + ";") == std::string::npos)
      return false;
    // Here a piece counts by being a child of the holder, not by being listed in its text.
    if (holder.itemActionType == ItemActionType::eraseSprite && !holder.object().find_child(name))
      return false;
  }
  return true;
}

// An end place with a child counts as taken. The main place is preferred, then the alternatives in
// their order; null means that each one is taken or unset.
engine::SceneObject* free_anchor_for(const Item& item) {
  if (engine::SceneObject* main = item.EndPosition.get(); main && main->child_count() == 0)
    return main;
  for (const auto& alt : item.alternativeEndPositions)
    if (alt && alt->child_count() == 0) return alt.get();
  return nullptr;
}

// Searches depth first and returns the first match: a child is compared before its own subtree,
// and that subtree before the next sibling. The name of `o` itself is not compared.
engine::SceneObject* find_below(engine::SceneObject& o, const std::string& name) {
  for (std::size_t i = 0; i < o.child_count(); ++i) {
    engine::SceneObject* c = o.child(i);
    if (c->name() == name) return c;
    if (engine::SceneObject* deeper = find_below(*c, name)) return deeper;
  }
  return nullptr;
}

// The layer name pairs dirt with its tool: dirt on "Tool2Interact" goes with the tool whose ToolNo
// is 2. Null when no tool fits the layer.
CleaningTool* tool_for(engine::Engine& e, const Item& dirt) {
  const std::string layer = e.layer_name(dirt.object().layer());
  for (CleaningTool* tool : e.find_objects_of_type<CleaningTool>())
    if (layer == "Tool" + std::to_string(tool->ToolNo) + "Interact") return tool;
  return nullptr;
}

}  // namespace

// The frame between down and up lets the game handle the press before the release arrives, so a
// tap costs two frames.
void Autoplay::tap(engine::Vec2 at) {
  engine::input().push({engine::PointerPhase::down, at, 0});
  step_(1);
  engine::input().push({engine::PointerPhase::up, at, 0});
  step_(1);
}

// A quarter of a second from the press to the lifting; what is carried keeps its offset from the
// finger.
void Autoplay::drag(engine::Vec2 from, engine::Vec2 to) {
  engine::input().push({engine::PointerPhase::down, from, 0});
  step_(1);
  // From x = 100 to x = 400 the finger moves 20 pixels a frame: 120, 140 and so on. The last step
  // has i / kSteps = 1, so the finger is already at `to` for a frame before it lifts there.
  constexpr int kSteps = 15;
  for (int i = 1; i <= kSteps; ++i) {
    engine::input().push(
        {engine::PointerPhase::move, from + (to - from) * (static_cast<float>(i) / kSteps), 0});
    step_(1);
  }
  engine::input().push({engine::PointerPhase::up, to, 0});
  step_(1);
}

// Only looks and changes nothing; play_tasks steps frame by frame while this is true.
bool Autoplay::busy() const {
  if (CleaningTool::activeToolNo != 0 || game::RoomScene::bPause || Item::runningEffects.any())
    return true;
  // While a popup opens or closes, the screen takes no presses.
  for (const char* path : {"Canvas/BlockAll", "Canvas/ForegroundBlockAll"})
    if (const engine::SceneObject* o = engine_.find(path))
      if (const auto* g = o->get_component<engine::OverlayGroup>();
          g && g->enabled() && g->blocks_input)
        return true;
  // While an item or tool is on its way back its position is not settled, so a point worked out
  // from it now could be stale by the press.
  for (const Item* item : engine_.find_objects_of_type<Item>())
    if (item->bMovingBack) return true;
  for (const CleaningTool* tool : engine_.find_objects_of_type<CleaningTool>())
    if (tool->bMovingBack) return true;
  return false;
}

// True tells play_tasks to start a new pass, because a frame or a tap was spent on the cover; if
// `why` is filled too, play stops. Adverts go before popups: the active menu is looked up only
// when no advert panel was chosen.
bool Autoplay::clear_cover(std::string& why) {
  engine::SceneObject* cover = nullptr;
  engine::SceneObject* button = nullptr;
  // Panels named "Banner" are passed over, and the last of the others in the list is the one dealt
  // with.
  for (engine::SceneObject* panel : engine::ads::offline().panels())
    if (panel->name() != "Banner") cover = panel, button = find_below(*panel, "BtnClose");
  // A popup a player closes to go on playing says which button does it.
  if (!cover && !game::MenuManager::activeMenu.empty())
    if (engine::SceneObject* open = engine_.find("Canvas/PopUps/" + game::MenuManager::activeMenu))
      if (const auto* menu = open->get_component<game::Menu>(); menu && menu->closeButton)
        cover = open, button = menu->closeButton.get();
  // -1 means no cover is being timed, so the next one gets the full limit.
  if (!cover) {
    cover_since_ = -1;
    return false;
  }
  // The clock starts on the first pass that sees a cover and runs until a pass sees none, so
  // covers that follow each other without a gap share the 8 s.
  if (cover_since_ < 0) cover_since_ = now();
  if (now() - cover_since_ > kCoverLimitS) {
    why = cover->name() + " stayed open: " + (button ? "its button takes no press" : "no button");
    return true;
  }
  // A video has no button and closes at its end; a panel's button takes presses once it is open.
  const FingerPoint at = button ? reach_.press(*button, true) : FingerPoint{};
  if (at.at)
    tap(*at.at);
  else
    step_(1);
  return true;
}

// Asking also counts the try, so call this once per attempt, and only when the gesture is about to
// follow. Calls 1 to 3 for an item return false; the fourth finds 4 > 3 and refuses.
bool Autoplay::tried_too_often(const Item& item, std::string& why) {
  if (++tries_[&item] <= kTriesPerTask) return false;
  why = std::to_string(kTriesPerTask) + " tries did not finish it";
  return true;
}

// The view is panned before the press point is sought, since panning moves the item on the screen.
// What look_at returns can be ignored: if the item is still out of reach, reach_.press gives the
// reason. An unreachable item does not use up a try.
std::string Autoplay::try_tap(Item& item) {
  look_at(item.object().world_position());
  const FingerPoint at = reach_.press(item.object(), false);
  if (!at.at) return "its place is " + at.why;
  std::string why;
  if (tried_too_often(item, why)) return why;
  tap(*at.at);
  return "";
}

// Ends in one of three gestures: two taps with easy moves, a plain drag when the goal is in reach,
// or a carry with panning when it is not. `cam` is dereferenced only after reach_.press found a
// point, which it cannot do without a camera.
std::string Autoplay::try_carry(Item& item, engine::Vec3 goal, float slack) {
  const engine::Camera* cam = engine::Camera::main();
  look_at(item.object().world_position());
  const FingerPoint from = reach_.press(item.object(), false);
  if (!from.at) return "its start place is " + from.why;
  if (game::GrownUps::EasyMoves()) return tap_then(item, *from.at, goal, slack);
  // The item keeps its offset from the finger, taken at the press.
  const engine::Vec2 item_at = cam->world_to_screen(item.object().world_position());
  // The shift is finger minus item in pixels. An item at (500, 300) pressed at (512, 300) gives
  // (12, 0), so the finger has to end 12 pixels to the right of the goal.
  const FingerPoint to = reach_.near(goal, slack, *from.at - item_at);
  // Only a zoomed view can be panned towards the goal; without zoom an unreachable goal is final.
  const bool far = !to.at && cam->zoom > 1;
  if (!to.at && !far) return "its end place is " + to.why;
  std::string why;
  if (tried_too_often(item, why)) return why;
  if (far) return carry_beyond_view(item, *from.at, goal, slack);
  drag(*from.at, *to.at);
  return "";
}

// With easy moves a tap takes the thing up and a tap near its goal sends it there.
std::string Autoplay::tap_then(Item& task, engine::Vec2 take, engine::Vec3 goal, float slack) {
  // The goal's point is found before the first tap, so nothing is taken up that could not be put
  // down. The shift is empty because nothing hangs from the finger between the two taps.
  const FingerPoint to = reach_.near(goal, slack, {});
  if (!to.at) return "its end place is " + to.why;
  std::string why;
  if (tried_too_often(task, why)) return why;
  tap(take);
  tap(*to.at);
  return "";
}

// Tries are counted against the dirt, not the tool, so one tool can clean many pieces without
// running into the limit.
std::string Autoplay::try_clean(Item& dirt, CleaningTool& tool) {
  if (tool.bIskoriscen) return "its tool is used up";
  // It is the dirt that has to come into view; the tool is pressed as a part of the UI, which
  // needs no clear room around it.
  look_at(dirt.object().world_position());
  const FingerPoint from = reach_.press(tool.object(), true);
  if (!from.at) return "its tool is " + from.why;
  if (game::GrownUps::EasyMoves())
    return tap_then(dirt, *from.at, dirt.object().world_position(), kToolSlack);
  // The tool cleans under its head, which rides beside the finger.
  const FingerPoint to =
      reach_.near(tool.FingerFor(dirt.object().world_position()), kToolSlack, {});
  if (!to.at) return "the dirt is " + to.why;
  std::string why;
  if (tried_too_often(dirt, why)) return why;
  drag(*from.at, *to.at);
  return "";
}

// Makes the one gesture that the current phase waits for, or lets some frames pass and returns ""
// so that play_tasks asks again.
std::string Autoplay::act_on_tutorial() {
  const game::Tutorial* tut = game::Tutorial::Instance;
  if (!tut) return "the tutorial runs without its guide";
  // The item shown is the anchor's first child; null when the anchor is unset or empty, or when
  // that child is no Item.
  auto first_child_item = [](const engine::ObjRef& anchor) -> Item* {
    engine::SceneObject* a = anchor.get();
    return a && a->child(0) ? a->child(0)->get_component<Item>() : nullptr;
  };
  std::string why;
  switch (game::Tutorial::TutorialPhase) {
    case game::TutorialStep::awaitTool:
      // Goes through the dirt that tool number 1 cleans until one attempt works. If none does,
      // `why` holds the failure of the last one tried.
      for (Item* dirt : engine_.find_objects_of_type<Item>()) {
        if (!is_live(dirt) || dirt->itemActionType != ItemActionType::clean) continue;
        CleaningTool* tool = tool_for(engine_, *dirt);
        if (!tool || tool->ToolNo != 1) continue;
        why = try_clean(*dirt, *tool);
        if (why.empty()) return "";
        why = task_name(*dirt) + ": " + why;
      }
      return why.empty() ? "the tutorial shows the duster, but no dirt of it is left" : why;
    case game::TutorialStep::awaitTap:
      if (Item* item = first_child_item(tut->F2Start)) {
        why = try_tap(*item);
        return why.empty() ? "" : task_name(*item) + ": " + why;
      }
      return "the tutorial shows a tap, but on nothing";
    case game::TutorialStep::awaitDrag:
      if (Item* item = first_child_item(tut->F3Start); item && item->EndPosition) {
        why = try_carry(*item, item->EndPosition->world_position(), kCarrySlack);
        return why.empty() ? "" : task_name(*item) + ": " + why;
      }
      return "the tutorial shows a drag, but of nothing";
    case game::TutorialStep::awaitHint:
      if (tut->btnHints)
        if (const FingerPoint at = reach_.press(tut->btnHints->object(), true); at.at) {
          tap(*at.at);
          return "";
        }
      // A button that is unset or out of reach is not an error here: ten frames pass and the next
      // pass looks again, within the limits that play_tasks sets.
      step_(10);  // the hint button comes alive
      return "";
    default:
      step_(10);  // the hand is still showing the way
      return "";
  }
}

// Makes at most one gesture per call, because the scene may have changed after it; play_tasks then
// gathers the items afresh.
std::string Autoplay::act_on_next_task() {
  std::vector<Item*> items;
  for (Item* item : engine_.find_objects_of_type<Item>())
    if (is_live(item)) items.push_back(item);
  // A failure is only remembered, since a later item may still work. The first one is reported if
  // no item could be acted on.
  std::string first_why;
  auto outcome = [&](const Item& item, const std::string& why) {
    if (!why.empty() && first_why.empty()) first_why = task_name(item) + ": " + why;
    return why.empty();
  };
  // Cleaning first, then what a tap finishes, then what is carried; holders once they are full.
  for (Item* dirt : items) {
    if (dirt->itemActionType != ItemActionType::clean) continue;
    CleaningTool* tool = tool_for(engine_, *dirt);
    if (outcome(*dirt, tool ? try_clean(*dirt, *tool) : "no tool cleans it")) return "";
  }
  for (Item* item : items) {
    switch (item->itemActionType) {
      case ItemActionType::rotate:
        if (outcome(*item, try_tap(*item))) return "";
        continue;
      case ItemActionType::move:
      case ItemActionType::moveAndChangeSprite: {
        if (!item->itemHolder.empty() && !engine_.find(item->itemHolder)) {
          // Called just to note the reason; with a reason given, the result is false and the loop
          // goes on.
          outcome(*item, "its holder " + item->itemHolder + " is gone");
          continue;
        }
        engine::SceneObject* anchor = free_anchor_for(*item);
        if (outcome(*item, anchor ? try_carry(*item, anchor->world_position(), kCarrySlack)
                                  : "no free end place"))
          return "";
        continue;
      }
      case ItemActionType::dispose: {
        // Stays "no trash" unless a collider lies on the "Trash" layer. Each such collider is
        // tried until one carry works; otherwise the last failure is kept.
        std::string why = "no trash";
        for (auto* collider : engine_.find_objects_of_type<engine::Collider2D>())
          if (engine_.layer_name(collider->object().layer()) == "Trash") {
            why = try_carry(*item, collider->object().world_position(), kCarrySlack);
            if (why.empty()) break;
          }
        if (outcome(*item, why)) return "";
        continue;
      }
      default:
        // Sprite-changing and erasing tasks wait for the loop below, and cleaning had its turn
        // above.
        continue;
    }
  }
  for (Item* item : items) {
    const bool tap_task = item->itemActionType == ItemActionType::changeSprite ||
                          item->itemActionType == ItemActionType::eraseSprite;
    // The order of the conditions matters: a holder that is not ready is not tapped, so it neither
    // uses up a try nor leaves a reason.
    if (tap_task && holder_ready(*item) && outcome(*item, try_tap(*item))) return "";
  }
  return first_why.empty() ? "no task left that a finger could do" : first_why;
}

std::string Autoplay::play_tasks() {
  const float started = now();
  int done = GameData::CompletedTasks;
  for (;;) {
    // Everything the bot looks at before its finger moves shares one look at the scene.
    const engine::PointerRouter::Survey survey(engine::pointer_router());
    // Without the test for a positive total, counters of 0 and 0 would read as a finished room.
    // This comes before the time check, so a last task done just as time runs out still counts.
    if (GameData::TotalTasks > 0 && GameData::CompletedTasks >= GameData::TotalTasks) return "";
    if (GameData::bOutOfTime) return "time ran out";
    if (now() - started > kRoomLimitS) return "the room went on for too long";
    std::string why;
    if (clear_cover(why)) {
      if (!why.empty()) return why;
      continue;
    }
    if (busy()) {
      // Only an unbroken busy spell is timed; a pass that finds the room free resets it below.
      if (busy_since_ < 0) busy_since_ = now();
      if (now() - busy_since_ > kBusyLimitS) return "the room stayed busy or paused";
      step_(1);
      continue;
    }
    busy_since_ = -1;
    // `done` lags behind the game's counter until the wait is made, so several tasks finished
    // together give one gap. A gap of 2.5 s is 150 frames at 60 a second.
    if (task_gap_s > 0 && GameData::CompletedTasks > done) {
      done = GameData::CompletedTasks;
      step_(static_cast<int>(task_gap_s * 60.0f));
      continue;  // the room may have moved on meanwhile
    }
    why = game::Tutorial::bTutorial ? act_on_tutorial() : act_on_next_task();
    if (!why.empty()) return why;
  }
}

// Looks once a frame and takes a button that can be pressed, not merely one that exists, as the
// sign that the popup is open. The button is not pressed here; press_next does that.
std::string Autoplay::await_end_popup(int room) {
  const bool last = room >= game::GameData::kLastRoom;
  const std::string popup = last ? "PopUpWIN" : "PopUpLevelCompleted";
  const std::string button =
      "Canvas/PopUps/" + popup + "/AnimationHolder/Body/" + (last ? "BtnHome" : "BtnNext");
  for (const float since = now(); now() - since < kPopupLimitS; step_(1))
    if (engine::SceneObject* b = engine_.find(button); b && reach_.press(*b, true).at) {
      // After room 3, LastLevel must be at least 4. The last room has no next one to unlock.
      if (!last && GameData::LastLevel < room + 1)
        return "room " + std::to_string(room + 1) + " did not unlock";
      return "";
    }
  return popup + " never opened";
}

AutoplayResult Autoplay::finish_room() {
  AutoplayResult r;
  r.room = game::RoomScene::selectedRoom;
  // The keys are addresses of items, and a later room's items could lie at the same ones and
  // inherit old counts.
  tries_.clear();
  cover_since_ = busy_since_ = -1;
  const float started = now();
  std::string why = play_tasks();
  // Taken before the wait for the popup, so that wait is not part of the room's time.
  r.seconds = now() - started;
  r.done = GameData::CompletedTasks;
  r.total = GameData::TotalTasks;
  if (why.empty()) why = await_end_popup(r.room);
  r.completed = why.empty();
  r.stuck = why;
  return r;
}

// Needs the completed popup to be open, as finish_room leaves it when a room other than the last
// is completed. The room number is read first because the tap changes it.
std::string Autoplay::press_next() {
  const int room = game::RoomScene::selectedRoom;
  engine::SceneObject* next =
      engine_.find("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/BtnNext");
  const FingerPoint at = next ? reach_.press(*next, true) : FingerPoint{{}, "not there"};
  if (!at.at) return "the Next button is " + at.why;
  tap(*at.at);
  step_(2);  // the next room loads at the end of the frame
  // All three must hold: the room scene is loaded, the number went up by exactly one, and no task
  // is done yet, which shows a fresh start.
  if (engine_.scene_name() != "Room" || game::RoomScene::selectedRoom != room + 1 ||
      GameData::CompletedTasks != 0)
    return "Next did not open room " + std::to_string(room + 1);
  return "";
}

std::string describe(const AutoplayResult& r) {
  char line[160];
  // snprintf cuts the line to the buffer; the reason, which can be of any length, is appended as a
  // string instead.
  std::snprintf(line, sizeof line, "room %d: %d/%d tasks in %.1f s", r.room, r.done, r.total,
                r.seconds);
  return r.completed ? line : std::string(line) + ", gave up: " + r.stuck;
}

}  // namespace app
